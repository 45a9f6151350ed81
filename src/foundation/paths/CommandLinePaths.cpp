#include "foundation/paths/CommandLinePaths.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

// 0-based start of the first argument marker in `text`, npos when none. A
// double quote, wildcard, pipe, " /", " \" or ".\" starts the arguments,
// compared exactly: one walk that looks only at the units a marker begins with.
size_t FirstArgumentMarker(TextView text) {
  static constexpr TUnitSet<6> kMarkerStarts({u'*', u'?', u'|', u'"', u' ', u'.'});
  return UnitScan::FirstWhere(kMarkerStarts, text, 0, [&](size_t i) {
    const char16_t c = text[i];
    if (c != u' ' && c != u'.') return true;
    const char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
    return next == u'\\' || (c == u' ' && next == u'/');
  });
}

inline bool IsPathStop(char16_t c) { return c == u'"' || c == u'*' || c == u'?' || c == u'/' || c == u'|'; }

// 1-based position of `sub` in `text` at or after `from`, exact; 0 when absent.
int32_t PosExact(TextView sub, TextView text, int32_t from = 1) {
  const size_t p = text.find(sub, static_cast<size_t>(from - 1));
  return p == TextView::npos ? 0 : static_cast<int32_t>(p) + 1;
}

void CutBefore(Text& r, int32_t pos) {
  if (pos > 0) r.resize(static_cast<size_t>(pos - 1));
}

// A file path that begins `text`: cut at its arguments, at a "\;" list
// separator, and after the ".exe" of its last element.
// Cut as views of `text`: only the path is copied.
Text FilePathFrom(TextView text) {
  TextView r = CutPathAtArgumentsView(TrimmedView(text));
  const int32_t listSep = PosExact(u"\\;", r);
  if (listSep > 0) r = r.substr(0, static_cast<size_t>(listSep));
  const size_t lastSlash = r.rfind(u'\\');
  if (lastSlash != TextView::npos) {
    const int32_t exe = FastPosText(u".exe", r, static_cast<int32_t>(lastSlash) + 1, 0);
    if (exe > 0) r = r.substr(0, static_cast<size_t>(exe + 3));
  }
  return Text(r);
}

Text RegistryKeyFrom(TextView text) {
  Text r = Trim(text);
  const int32_t valueMark = PosExact(u"\\ :", r);
  if (valueMark > 0) r = Trim(TextView(r).substr(0, static_cast<size_t>(valueMark)));
  const size_t quote = r.find(u'"');
  if (quote != Text::npos) r = TrimIncludeTrailingBackslash(TextView(r).substr(0, quote));
  const size_t lastSlash = r.rfind(u'\\');
  if (lastSlash != Text::npos) r = Trim(TextView(r).substr(0, lastSlash + 1));
  return TrimIncludeTrailingBackslash(r);
}

// A bare program name such as "app.exe /S": the text around the first ".exe",
// from just after the nearest quote, wildcard, slash or pipe before it.
Text BareExeFrom(TextView text) {
  const int32_t e = FastPosText(u".exe", text, 1, 0);
  if (e <= 0) return Text();
  int32_t from = 1;
  for (int32_t k = e - 1; k >= 1; --k)
    if (IsPathStop(text[static_cast<size_t>(k - 1)])) {
      from = k + 1;
      break;
    }
  Text r = Trim(CopyFrom(text, from));
  r = TrimCharsFromEnds(r, u" \"*?/|", false, false);
  r = CutPathAtArguments(r);
  const int32_t exe = FastPosText(u".exe", r, 1, 0);
  if (exe >= 2) r.resize(static_cast<size_t>(exe + 3));
  return r;
}

}  // namespace

TextView CutPathAtArgumentsView(TextView text) {
  TextView r = TrimmedView(text.substr(0, FirstArgumentMarker(text)));
  // A colon past the drive's ends the path.
  static constexpr TUnitSet<1> kColon({u':'});
  const size_t colon = UnitScan::Next(kColon, r, 2);
  if (colon != TextView::npos) r = TrimmedView(r.substr(0, colon));
  return r;
}

Text CutPathAtArguments(TextView text) { return Text(CutPathAtArgumentsView(text)); }

Text ExtractExePathFromCommandLine(TextView text) {
  const int32_t p = PosExact(u":\\", text);
  if (p <= 0) return Text();
  Text r = p > 1 ? CopyFrom(text, p - 1) : Text(text);
  CutBefore(r, PosExact(u"|", r));
  CutBefore(r, PosExact(u"\"", r));
  CutBefore(r, PosExact(u":", r, 3));
  const int32_t exe = FastPosText(u".exe", r, 1, 0);
  if (exe > 0) r.resize(static_cast<size_t>(exe + 3));
  return TrimCharsFromEnds(r, u"\" ,.", false, false);
}

Text ExtractPathFromText(TextView text, bool allowEnvVars) {
  if (text.size() < 3) return Text();
  const int32_t d = PosExact(u":\\", text);
  int32_t v = allowEnvVars ? PosExact(u"%", text) : 0;
  if (d == 0 && v > 1 && PosExact(u"%", text, v + 1) == 0) v = 0;
  const int32_t h = FastPosText(u"hkey_", text, 1, 0);

  if (d > 0 && (h == 0 || h > d)) return FilePathFrom(ViewFrom(text, d - 1));
  if (v > 0 && (h == 0 || h > v)) return FilePathFrom(ViewFrom(text, v));
  if (h > 0) return RegistryKeyFrom(ViewFrom(text, h));
  return BareExeFrom(text);
}
