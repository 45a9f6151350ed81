/*
 * Decides whether a path lies in a temp folder, and cuts a path or registry key down to what
 * stands below its shared root. Both functions work by prefix tests on the text alone and never
 * touch the disk or registry.
 */
#include "engine/knowledge/paths/PathRoots.h"

#include "engine/knowledge/paths/EnvironmentText.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"

namespace {

constexpr int32_t kTempWindowStart = 4;  // after "c:\"
constexpr int32_t kTempWindowLength = 64;

const Text kTempRoots[] = {u"temp\\", u"tmp\\", u"temporary\\", u"windows\\temp\\", u"windows\\tmp\\"};
const Text kRootTempFolders[] = {u"\\temp\\", u"\\tmp\\", u"\\temporary"};

Text AfterNthBackslash(TextView text, int32_t n) { return GetTextAfterNth(u"\\", text, n); }

// An argument after a module path ("x.exe,0", "x.dll,-101") is no part of the path.
Text CutModuleArguments(Text s) {
  for (const TextView ext : {TextView(u".exe,"), TextView(u".dll,")}) {
    const int32_t p = FastPosText(ext, s);
    // In "x.exe,0" the extension is found at 2, so five units are kept: "x.exe".
    if (p > 0) s = Copy(s, 1, p + 3);
  }
  return s;
}

}  // namespace

bool IsTempPath(TextView path) {
  const Text t = FastTrimLowerCase(Copy(path, kTempWindowStart, kTempWindowLength));
  if (FastStartsWithAnyText(kTempRoots, t)) return true;
  if (!FastStartsText(u"users\\", t)) return false;
  const int32_t appData = FastPosText(u"\\appdata\\", t);
  if (appData == 0) return false;
  // The search starts at "\appdata\", so a profile that is itself named "temp" does not count.
  for (const Text& folder : kRootTempFolders) {
    if (FastPosText(folder, t, appData) > 0) return true;
  }
  return false;
}

Text StripGenericPathRoot(TextView path) {
  Text s = CutModuleArguments(StripToFirstWordChar(path, false));
  if (FastStartsText(u"c:\\program file", s) || FastStartsText(u"c:\\programdata", s)) return AfterNthBackslash(s, 2);
  if (FastStartsText(u"c:\\users", s)) {
    s = AfterNthBackslash(s, 3);
    return FastStartsText(u"appdata\\", s) ? AfterNthBackslash(s, 2) : s;
  }
  if (FastStartsText(u"c:\\windows\\", s)) return Text();
  if (FastStartsText(u"hkey_", s)) {
    s = AfterNthBackslash(s, 1);
    // Each cut brings the next prefix to the front, so these three tests must keep their order.
    if (FastStartsText(u"software\\", s)) s = CopyFrom(s, 10);
    if (FastStartsText(u"wow6432node\\", s)) s = CopyFrom(s, 13);
    if (FastStartsText(u"microsoft\\windows", s)) s = AfterNthBackslash(s, 3);
  }
  return s;
}
