/*
 * Cuts the raw names of Windows traces down to terms that can be looked up, and finds which known
 * names stand in a path. The functions share only constant tables and report an unusable name by
 * an empty result, which callers must test. The icon-cache functions form a chain: IconCacheName
 * cleans the file name, its result goes to IconCacheEncodedPath and IconCacheExeStem, and the stem
 * goes to IconCacheWords. FastPosText counts from 1 and returns 0 for no match, while text indexes
 * count from 0, hence the corrections by one.
 */
#include "engine/discovery/passes/traces/TraceNames.h"

#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kIconStrip = u" ;-_";
constexpr size_t kEncodedExtensionLength = 4;  // "_exe"
constexpr int32_t kShortestIconName = 4;
constexpr size_t kMaxIconWords = 1024;

const Text kReportKinds[] = {u"apphang_", u"appcrash_", u"critical_"};
const Text kWindowsTraceStarts[] = {u"microsoft", u"windows", u"powershell"};
const Text kWebPrefixes[] = {u"_", u"-", u"http_", u"https_", u"www_"};
const Text kWebSuffixes[] = {u"_com", u"_net", u"_org", u"_co"};
const Text kTaskSuffixes[] = {u"_", u"Shortcut", u"startmenu", u"desktop"};

Text StripIconChars(TextView text) { return TrimCharsFromEnds(text, kIconStrip, false, false); }

// Where a name stands in a path: 0-based, end exclusive.
struct TSpan {
  size_t FStart;
  size_t FEnd;
};

// Whether the character at `at` ends an element (a backslash or the path's end).
bool IsElementEdge(TextView path, size_t at) { return at >= path.size() || path[at] == u'\\'; }
// The edge test runs first and covers the end of the path, so path[at] is read only inside it.
bool IsBreak(TextView path, size_t at) { return IsElementEdge(path, at) || !IsLetterOrDigit(path[at]); }

// The places of the name in the path that begin or end an element.
std::vector<TSpan> BoundaryPlaces(TextView path, TextView name) {
  // For "foo", the path "c:\foo tools\" has a place at 3 to 6: a backslash stands before it and a
  // blank after. "c:\foobar\" has none, because a letter follows, and "c:\my foo tools\" has none,
  // because the name neither begins nor ends the element. The name must not be empty.
  std::vector<TSpan> places;
  for (int32_t pos = FastPosText(name, path); pos > 0; pos = FastPosText(name, path, pos + 1)) {
    const size_t start = static_cast<size_t>(pos) - 1;
    const size_t end = start + name.size();
    const bool startsElement = start == 0 || path[start - 1] == u'\\';
    const bool endsElement = IsElementEdge(path, end);
    const bool breakBefore = start == 0 || IsBreak(path, start - 1);
    const bool breakAfter = IsBreak(path, end);
    if ((startsElement && breakAfter) || (endsElement && breakBefore)) places.push_back({start, end});
  }
  return places;
}

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

}  // namespace

TWerReportTerms WerReportTerms(TextView folderName) {
  TWerReportTerms terms;
  const int32_t exe = FastPosText(u".exe", folderName);
  // Covers both no ".exe" at all (0) and fewer than two characters before it.
  if (exe < 3) return terms;
  // In "AppCrash_foo.exe_1a2b" the match is at 13, so 16 characters are kept, through the final
  // "e". Removing the report kind then leaves "foo.exe".
  const Text name = TrimCharsFromEnds(RemovePrefixes(Trim(folderName.substr(0, static_cast<size_t>(exe) + 3)), kReportKinds),
                                      u" _-.,", false, false);
  terms.FExeName = name;
  Text current = name;
  // "acme_tool.exe" gives "tool.exe" here, and FAppName is then made from that shorter text,
  // becoming "tool" and not "acme_tool".
  const size_t underscore = name.find(u'_');
  if (underscore != Text::npos) {
    terms.FAfterFirstUnderscore = Trim(TextView(name).substr(underscore + 1));
    current = terms.FAfterFirstUnderscore;
  }
  terms.FAppName = TrimToLettersPlus(TrimToAlphaNumPlus(RemoveSuffix(current, u".exe"), false), true);
  return terms;
}

TTempFileTerms TempFileTerms(TextView fileNameNoExt) {
  TTempFileTerms terms;
  // "Setup[1]" first loses its closing bracket and becomes "Setup[1"; the cut at the remaining
  // bracket then gives "Setup".
  terms.FName = TrimToAlphaNum(fileNameNoExt, false);
  const size_t bracket = terms.FName.find(u'[', 1);
  terms.FNameBeforeBracket =
      bracket == Text::npos ? terms.FName : TrimToAlphaNum(TextView(terms.FName).substr(0, bracket), false);
  return terms;
}

Text TempFolderTerm(TextView folder) { return TrimToAlphaNum(ExtractLastPathElement(folder), false); }

// "{id}_acme tools_exe" becomes "_acme tools_exe" after the brace, "acme tools_exe" after
// stripping and "acme tools" without its extension. The order matters: ids go first, since they
// hide the prefixes behind them.
Text IconCacheName(TextView fileNameNoExt) {
  if (FastStartsWithAnyText(kWindowsTraceStarts, fileNameNoExt) || FastEndsText(u"_msc", fileNameNoExt)) return Text();
  Text name(fileNameNoExt);
  const size_t brace = name.find(u'}');
  if (brace != Text::npos) name = Trim(TextView(name).substr(brace + 1));
  const size_t semicolon = name.find(u';');
  // Text before a semicolon is dropped only when it is hexadecimal: "1A2B;Acme" gives "Acme",
  // while "Acme;Tools" stays whole.
  if (semicolon != Text::npos && IsHexString(TextView(name).substr(0, semicolon), false))
    name = Trim(TextView(name).substr(semicolon + 1));
  name = StripIconChars(name);
  if (Length(name) < kShortestIconName) return Text();
  name = StripIconChars(RemoveSuffixes(StripIconChars(RemovePrefixes(name, kWebPrefixes)), kWebSuffixes));
  // Tested again because the removals can shorten the name or bring a hidden "_msc" to its end.
  if (Length(name) < kShortestIconName || FastEndsText(u"_msc", name)) return Text();
  // Any three characters after an underscore count as an extension, "_lnk" as well as "_exe". The
  // length is not tested afterwards, so "app_exe" gives the three-letter "app".
  if (name.size() >= kEncodedExtensionLength && name[name.size() - kEncodedExtensionLength] == u'_')
    name = StripIconChars(TextView(name).substr(0, name.size() - kEncodedExtensionLength));
  // The Windows names are tested a second time because an id in front may have hidden one from the
  // first test.
  if (name.empty() || IsHexString(name, false) || FastStartsWithAnyText(kWindowsTraceStarts, name)) return Text();
  return name;
}

// Only drive C is recognised. Each later underscore becomes a backslash, so a folder whose real
// name holds an underscore comes out as two elements.
Text IconCacheEncodedPath(TextView name) {
  if (!FastStartsText(u"c__", name)) return Text();
  Text path = Text(name.substr(0, 1)) + u":\\";
  for (char16_t c : name.substr(3)) path += c == u'_' ? u'\\' : c;
  return path;
}

// The suffix is matched without its dot, so "foo.exe" first becomes "foo." and the trim then
// removes the dot.
Text IconCacheExeStem(TextView name) { return TrimCharsFromEnds(RemoveSuffix(name, u"exe"), u" -_.", false, false); }

std::vector<Text> IconCacheWords(TextView stem) {
  std::vector<Text> words;
  Text word;
  for (char16_t c : ReplaceNonLettersDigitsPlusMinus(stem, u' ')) {
    if (c != u' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::move(word));
      word.clear();
    }
    // Bounds the list, and so the number of look-ups a caller makes for one file.
    if (words.size() == kMaxIconWords) return words;
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

Text WindowsTraceName(TextView fileNameNoExt) {
  Text name = RemoveSuffixes(fileNameNoExt, kTaskSuffixes);
  // A prefetch name ("FOO.EXE-1A2B3C4D") and a task named after its
  // executable both name the program by what comes before the ".exe".
  const int32_t exe = FastPosText(u".exe", name);
  // For "FOO.EXE-1A2B3C4D" the match is at 4, so three characters stay. A name that starts with
  // ".exe" becomes empty.
  if (exe > 0) name.resize(static_cast<size_t>(exe) - 1);
  name = TrimCharsFromEnds(name, u" ./", false, false);
  if (FastEndsText(u".mkd", name)) return Text();
  return name;
}

// {12345678-ABCD-EF01-2345-6789ABCDEF01} gives 87654321DCBA10FE32547698BADCFE10.
Text PackedProductCode(TextView guid) {
  constexpr size_t kGuidLength = 38;
  if (guid.size() != kGuidLength || guid.front() != u'{' || guid.back() != u'}') return Text();
  const TextView inner = guid.substr(1, kGuidLength - 2);
  // Checking every position here keeps dashes and other characters out of the result, whose fixed
  // indexes below rely on this layout.
  for (size_t i = 0; i < inner.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? inner[i] != u'-' : !IsHexDigit(inner[i])) return Text();
  }
  Text packed;
  for (const auto& [start, length] : {std::pair<size_t, size_t>{0, 8}, {9, 4}, {14, 4}})
    for (size_t i = start + length; i > start; --i) packed += inner[i - 1];
  // These are the starts of the two-digit bytes in the last two groups; 23 is skipped because a
  // dash stands there. Each pair is swapped: "2345" becomes "3254".
  for (size_t i : {19u, 21u, 24u, 26u, 28u, 30u, 32u, 34u}) {
    packed += inner[i + 1];
    packed += inner[i];
  }
  return FastUpperCase(packed);
}

// All places are collected before any name is judged, since a name can be covered by one that
// comes later in the list. One uncovered place is enough: "\Foo Tools\Foo\" carries both "Foo
// Tools" and "Foo".
std::vector<Text> NamesInPath(TextView path, const std::vector<Text>& names) {
  std::vector<std::vector<TSpan>> places;
  places.reserve(names.size());
  for (const Text& name : names) places.push_back(name.empty() ? std::vector<TSpan>() : BoundaryPlaces(path, name));
  // The covering place must be strictly longer, so a place does not cover itself and a name listed
  // twice is not lost.
  auto insideLonger = [&](const TSpan& span) {
    for (const std::vector<TSpan>& other : places)
      for (const TSpan& o : other)
        if (o.FStart <= span.FStart && span.FEnd <= o.FEnd && o.FEnd - o.FStart > span.FEnd - span.FStart) return true;
    return false;
  };
  std::vector<Text> found;
  for (size_t i = 0; i < names.size(); ++i)
    for (const TSpan& span : places[i])
      if (!insideLonger(span)) {
        found.push_back(names[i]);
        break;
      }
  return found;
}
