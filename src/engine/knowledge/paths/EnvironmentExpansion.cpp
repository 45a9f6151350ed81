#include "engine/knowledge/paths/EnvironmentExpansion.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/paths/FolderPart.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"
#include "platform/Machine.h"

namespace {

constexpr int32_t kMaxRounds = 8;

// "notepad.exe %1" becomes "c:\windows\notepad.exe %1" when that file exists.
Text CompleteBareSystemExe(Text r) {
  if (Length(r) <= 3 || CharAt(r, 2) == u':' || !IsLetter(CharAt(r, 1)) || FastStartsText(u"hkey_", r)) return r;
  const int32_t p = FastPosText(u".exe", r);
  if (p <= 1 || r.find(u'|') != Text::npos) return r;
  // The name with ".exe" and the character after it; Windows ignores a
  // trailing blank in a file name, so the test does too.
  Text exe = Copy(r, 1, p + 4);
  while (!exe.empty() && exe.back() == u' ') exe.pop_back();
  if (FileExistsCached(u"c:\\windows\\" + exe)) return u"c:\\windows\\" + r;
  if (FileExistsCached(u"c:\\windows\\system32\\" + exe)) return u"c:\\windows\\system32\\" + r;
  return r;
}

// A folder may be named with a literal "%NAME%" (a legal name): a path that
// exists as written is that path, and expanding it would name another one.
bool NamesAPathAsWritten(const Text& text) {
  const Text path = ExtractPathFromText(text, false);
  if (path.find(u'%') == Text::npos || CharAt(path, 2) != u':') return false;
  return FileExistsCached(path) || DirExistsCached(path);
}

// As ExpandEnvVars, of a text with nothing to trim at its ends.
Text ExpandTrimmedEnvVars(Text r) {
  ProcessMessagesThrottled(u"ExpandEnvVars");
  // Most texts hold no variable: a block of units a step finds that.
  static constexpr TUnitSet<1> kPercent({u'%'});
  if (UnitScan::Next(kPercent, r) == TextView::npos) return CompleteBareSystemExe(std::move(r));
  if (NamesAPathAsWritten(r)) return CompleteBareSystemExe(std::move(r));
  for (int32_t round = 0; round < kMaxRounds; ++round) {
    const size_t open = r.find(u'%');
    if (open == Text::npos) break;
    const size_t close = r.find(u'%', open + 1);
    if (close == Text::npos) break;
    const Text name = r.substr(open + 1, close - open - 1);
    const Text value = GetEnvVar(name);
    // A round without a replacement ends the expansion; the length alone cannot
    // tell, since a value may be exactly as long as its "%NAME%".
    if (value.empty() || value == name || value == TextView(r).substr(open, close - open + 1)) break;
    r.replace(open, close - open + 1, value);
  }
  return CompleteBareSystemExe(std::move(r));
}

}  // namespace

Text GetEnvVar(TextView name) {
  const Text key = FastLowerCase(name);
  Text value;
  if (GLOB_EnvVars->Exists(key)) {
    GLOB_EnvVars->TryGetValue(key, value);
    return value;
  }
  if (auto read = platform::Current().environment().Get(name)) value = Trim(*read);
  GLOB_EnvVars->AddValue(key, value);
  return value;
}

Text ExpandEnvVars(TextView text) { return ExpandTrimmedEnvVars(Trim(text)); }

Text ExpandPath(TextView text) { return ExtractPathFromText(ExpandEnvVars(text), false); }

Text ExpandPathDir(TextView text) { return FolderPart(ExpandPath(text)); }

Text CleanRegValuePath(TextView text) {
  // Every step cuts the text and trims it: it is cut as a view, and copied once
  // for the expansion, which then has nothing left to trim.
  TextView r = TrimmedView(text);
  if (FastEndsText(u",0", r)) r = TrimmedView(r.substr(0, r.size() - 2));
  if (FastEndsText(u",0\"", r)) r = TrimmedView(r.substr(0, r.size() - 3));
  if (CharAt(r, 1) == u'"' && FastCountChar(u'"', r) <= 2) r = TrimmedView(TrimmedCharsFromEnds(r, u"\"", false, false));
  if (CharAt(r, 1) == u'"' && r.ends_with(u"\" \"%1\"") && FastCountChar(u'"', r) == 4)
    r = Length(r) > 7 ? TrimmedView(r.substr(1, r.size() - 7)) : TextView();
  return ExpandTrimmedEnvVars(Text(r));
}
