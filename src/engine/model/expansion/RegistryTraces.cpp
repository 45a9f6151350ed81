// Registry traces of a program's executables and file types: value names the
// discovery collected from the whole registry that carry the program's
// identity, and the file extensions and ProgIDs it registered.
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/index/AppIndex.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kTraceClassesDot = u"HKEY_CLASSES_ROOT\\.";
constexpr TextView kTraceFileExts = u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Currentversion\\Explorer\\Fileexts\\";
// Copy counts from 1: the prefix above is 78 characters long, so the extension's dot stands at 79.
constexpr int32_t kTraceFileExtsDotPos = 79;
constexpr int32_t kTraceMinExeBase = 5;
constexpr int32_t kTraceMinClassId = 8;
// The dot counts too: ".html" has five characters and passes, ".xhtml" has six and is dropped.
constexpr int32_t kTraceMaxExtension = 5;
// An exclusive limit: a key with five values or five subkeys can still qualify, one with six
// cannot.
constexpr int32_t kTraceMaxOnlyAppItems = 6;
// "HKEY_CLASSES_ROOT\.abc\" has 23 characters and is too short; with "shell" below it the item has
// 28 and passes.
constexpr int32_t kTraceMinClassesItem = 25;
// The prefix's 78 characters plus ".abc\" make 83, one short of the limit; ".abcd\" makes 84 and
// passes.
constexpr int32_t kTraceMinFileExtsItem = 84;

bool TraceInNormalScan() { return GLOB_ScanMode == TScanMode::smNormal; }

// Leading dots are stripped before the lookup, so ".EXE" is looked up as "exe". Without the
// built-in list the answer is false, and callers then exclude no extension.
bool TraceIsExeExtension(TextView ext) {
  Text e = FastTrimLowerCase(ext);
  while (!e.empty() && e[0] == u'.') e.erase(0, 1);
  return GLOB_BuiltinExeExtensions != nullptr && GLOB_BuiltinExeExtensions->Exists(e);
}

// The item up to and including its n-th backslash; empty when it has fewer.
Text TraceUpToBackslash(TextView item, int32_t n) {
  size_t pos = 0;
  for (int32_t i = 0; i < n; ++i) {
    const size_t slash = item.find(u'\\', pos);
    if (slash == TextView::npos) return Text();
    pos = slash + 1;
  }
  return Text(item.substr(0, pos));
}

// Takes at most maxLength characters from the 1-based position `from`. With cutAtBackslash,
// ".abc\OpenWithList" gives ".abc"; without it, a backslash left inside after trimming means a
// deeper key and the result is empty. An extension that is too long also comes back empty, so
// callers need only test for that.
Text TraceExtensionOf(TextView item, int32_t from, int32_t maxLength, bool cutAtBackslash) {
  Text ext = Copy(item, from, maxLength);
  if (cutAtBackslash) {
    const size_t slash = ext.find(u'\\');
    if (slash != Text::npos) ext.resize(slash);
  }
  ext = FastLowerCase(TrimCharsFromEnds(ext, u"\\ ", false, false));
  return Length(ext) <= kTraceMaxExtension && ext.find(u'\\') == Text::npos ? ext : Text();
}

// Splits "<entry>|||<reduced>"; false without the reduced part.
bool TraceSplitTrace(TextView entry, Text& item, Text& reduced) {
  const size_t bar = entry.find(u"|||");
  if (bar == TextView::npos) return false;
  item = Text(entry.substr(0, bar));
  reduced = Text(entry.substr(bar + 3));
  return true;
}

}  // namespace

void TApp::ExpandData_Reg_ByMainExe() {
  if (FAppType_Special_MS || !TraceInNormalScan()) return;
  Text exeName;
  const Text base = ExtractFileNameNoExt(FMainExeFile);
  // The base name counts: 'tool.exe' is too short to claim anything by itself.
  if (Length(base) >= kTraceMinExeBase && !IsInvalidSearchElem(base)) exeName = FastLowerCase(base) + u".exe";
  // An empty dirG switches the folder test below off. That happens without a main folder, and also
  // for a shared data folder, where a value's location says nothing about which program it belongs
  // to.
  const Text dirG =
      FMainAppDir.empty() || IsCommonSharedDataPath(FMainAppDir) ? Text() : GetGenericPath(FastLowerCase(FMainAppDir));

  if (!FPackageName4.empty()) {
    TStringList& list = *GLOB_RegValueNames_Appx;
    // The index moves on only when nothing was deleted, because Delete shifts the next entry into
    // slot i. The scan mode is asked again on each turn, so leaving normal mode ends the loop
    // early.
    for (int32_t i = 0; i < list.Count() && TraceInNormalScan();) {
      Text v = GetEntryNameFromRegEntry(list[i]);
      // Only the part before the first dot is compared: "PhotoTool.Viewer" is cut to "PhotoTool",
      // which at nine characters passes the minimum of eight and must then equal the package name.
      const size_t dot = v.find(u'.');
      if (dot != Text::npos) v.resize(dot);
      v = TrimToAlphaNum(v, false);
      if (Length(v) >= kTraceMinClassId && FastSameText(v, FPackageName4)) {
        if (!IsOwnItem(list[i])) AddDataNoBypass(list[i], TPathType::ptRegEntry, u"ExpandData_Reg_ByMainExe-1");
        // The entry leaves the shared list even if the program already owned it, so programs
        // expanded later no longer see it.
        list.Delete(i);
      } else {
        ++i;
      }
    }
  }
  // Tries the stronger evidence first: a match in the own-name search makes the item the program's
  // data, a match only in the name-and-publisher search makes it potential data. Both match on the
  // reduced text but record the full item, and both need IsPathOfApp. True tells the caller to
  // drop the entry from its list, also when the item was already owned.
  auto claimByName = [&](const Text& item, const Text& reduced, TextView dataCaller, TextView potCaller) {
    if (FOwnNameFSS && FOwnNameFSS->HasMatch(reduced) && IsPathOfApp(item)) {
      if (!IsOwnItem(item)) AddDataNoBypass(item, TPathType::ptRegEntry, dataCaller);
      return true;
    }
    if (FOwnNamePubFSS && FOwnNamePubFSS->HasMatch(reduced) && IsPathOfApp(item)) {
      AddPotData(item, TPathType::ptRegEntry, potCaller);
      return true;
    }
    return false;
  };
  {
    TStringList& list = *GLOB_RegValueNames_Names;
    for (int32_t i = 0; i < list.Count() && TraceInNormalScan();) {
      Text item, reduced;
      if (TraceSplitTrace(list[i], item, reduced) &&
          claimByName(item, reduced, u"ExpandData_Reg_ByMainExe-3", u"ExpandData_Reg_ByMainExe-4")) {
        list.Delete(i);
      } else {
        ++i;
      }
    }
  }
  TStringList& list = *GLOB_RegValueNames_Paths;
  for (int32_t i = 0; i < list.Count() && TraceInNormalScan();) {
    Text item, reduced;
    bool hit = false;
    if (TraceSplitTrace(list[i], item, reduced)) {
      // The tests run from name to executable to folder, and the first hit ends the search, so an
      // entry is recorded at most once. An entry without the "|||" part skips them all and stays
      // in the list.
      hit = claimByName(item, reduced, u"ExpandData_Reg_ByMainExe-5", u"ExpandData_Reg_ByMainExe-6");
      if (!hit && !exeName.empty() && FastEndsText(u".exe", reduced) && FastEndsText(exeName, reduced) &&
          IsPathOfApp(item)) {
        AddDataNoBypass(item, TPathType::ptRegEntry, u"ExpandData_Reg_ByMainExe-7");
        hit = true;
      }
      if (!hit && !dirG.empty() && FastStartsText(dirG, reduced) && IsPathOfApp(item)) {
        AddDataNoBypass(item, TPathType::ptRegEntry, u"ExpandData_Reg_ByMainExe-8");
        hit = true;
      }
    }
    if (hit) {
      list.Delete(i);
    } else {
      ++i;
    }
  }
}

// m2 reads FRegKeys only after m1 has finished, so keys that m1 put there are considered as well.
void TApp::ExpandData_Reg_FileExts() {
  ExpandData_Reg_FileExts_m1();
  ExpandData_Reg_FileExts_m2();
}

void TApp::ExpandData_Reg_FileExts_m1() {
  if (FAppType_Special_MS || !ExpandData_HasTimeLeft()) return;
  // Extensions are first gathered into these two lists, and keys are added only after both loops,
  // so FRegKeys and FRegEntries are not walked while data is being added.
  TStringList fromClasses = SortedUniqueList();
  TStringList fromExplorer = SortedUniqueList();
  for (const Text& key : FRegKeys) {
    if (FastStartsText(kTraceClassesDot, key)) {
      const Text ext = TraceExtensionOf(key, 19, 32, false);
      if (!ext.empty()) fromClasses.Add(ext);
    }
    if (FastStartsText(kTraceFileExts, key)) {
      const Text ext = TraceExtensionOf(key, kTraceFileExtsDotPos, 100, true);
      if (!ext.empty()) fromExplorer.Add(ext);
    }
  }
  for (const Text& value : FRegEntries) {
    if (!FastStartsText(kTraceFileExts, value)) continue;
    const Text ext = TraceExtensionOf(TrimCharsFromEnds(value, u"\\ ", false, false), kTraceFileExtsDotPos, 100, true);
    if (!ext.empty()) fromExplorer.Add(ext);
  }
  // The keys passed in are built from names and extensions, not found in the registry, so each
  // must be shown to exist before it is claimed.
  auto addKey = [&](const Text& key, TextView caller) {
    if (!IsOwnItem(key) && IsPathOfApp(key) && RegPathExistsCached(key))
      AddDataNoBypass(key, TPathType::ptRegKey, caller);
  };
  // An extension seen in both places is strong enough to claim its class key and its Explorer key.
  // One seen in a single place serves only for the ProgID guesses below.
  for (const Text& ext : fromClasses) {
    if (fromExplorer.IndexOf(ext) < 0 || TraceIsExeExtension(ext)) continue;
    addKey(u"HKEY_CLASSES_ROOT\\" + ext + u"\\", u"ExpandData_Reg_FileExts_m1-1");
    addKey(Text(kTraceFileExts) + ext + u"\\", u"ExpandData_Reg_FileExts_m1-2");
  }
  TStringList all = SortedUniqueList();
  all.AddStrings(fromClasses);
  all.AddStrings(fromExplorer);
  for (const Text& ext : all) {
    // The extension is joined straight to the program's name, so it must bring its own dot:
    // "PhotoTool" and ".abc" give "HKEY_CLASSES_ROOT\PhotoTool.abc\". Text gathered below Fileexts
    // need not start with one.
    if (ext.empty() || ext[0] != u'.' || TraceIsExeExtension(ext)) continue;
    if (!FAppNameNoVer.empty()) addKey(u"HKEY_CLASSES_ROOT\\" + FAppNameNoVer + ext + u"\\", u"ExpandData_Reg_FileExts_m1-3");
    if (!FAppNameNoVerEx.empty())
      addKey(u"HKEY_CLASSES_ROOT\\" + FAppNameNoVerEx + ext + u"\\", u"ExpandData_Reg_FileExts_m1-4");
  }
}

void TApp::ExpandData_Reg_FileExts_m2() {
  if (FAppType_Special_MS || !ExpandData_HasTimeLeft()) return;
  // A separate list is walked because AddDataNoBypass in the loop adds to the program's data.
  TStringList items = FRegKeys.ToStringList();
  for (const Text& value : FRegEntries) items.Add(ExpandPath(value));
  for (const Text& item : items) {
    Text key;
    TextView caller;
    if (FastStartsText(kTraceClassesDot, item) && Length(item) >= kTraceMinClassesItem) {
      // The second backslash closes the extension's key: "HKEY_CLASSES_ROOT\.abc\shell\" becomes
      // "HKEY_CLASSES_ROOT\.abc\".
      key = TraceUpToBackslash(item, 2);
      caller = u"ExpandData_Reg_FileExts_m2-1";
    } else if (FastStartsText(kTraceFileExts, item) && Length(item) >= kTraceMinFileExtsItem) {
      // Seven backslashes belong to the prefix, so the eighth closes the extension's key.
      key = TraceUpToBackslash(item, 8);
      caller = u"ExpandData_Reg_FileExts_m2-2";
    }
    // The key is empty when the item matched neither prefix or had too few backslashes. These
    // cheap tests come before RegKeyMentionsOnlyApp, which reads the registry.
    if (key.empty() || TraceIsExeExtension(ExtractLastPathElement(key)) || IsOwnItem(key)) continue;
    if (IsPathOfApp(key) && RegKeyMentionsOnlyApp(key)) AddDataNoBypass(key, TPathType::ptRegKey, caller);
  }
}

// Walks the key and, by recursion, its subkeys, and answers true only if no value points to
// Windows, an appx package or another known program. A key that cannot be split or read, or that
// holds too many items, counts as shared and gives false; a readable key with no values and no
// subkeys gives true.
bool TApp::RegKeyMentionsOnlyApp(TextView key) {
  platform::RegRoot root;
  Text subKey, valueName;
  if (!SplitRegistryItem(TrimIncludeTrailingBackslash(key), root, subKey, valueName)) return false;
  subKey = TrimTrailingBackslashes(subKey);
  std::vector<platform::RegValue> values;
  if (GLOB_Registry->EnumValues(root, subKey, values) != platform::Status::Ok) return false;
  if (static_cast<int32_t>(values.size()) >= kTraceMaxOnlyAppItems) return false;
  for (const platform::RegValue& value : values) {
    Text rest = RegValueText(value);
    // The program's own names are cut out first, or HasKnownAppName could find this very program:
    // with the name "PhotoTool", the value "PhotoTool.abc" leaves only ".abc" to be judged.
    for (const Text* name : {&FAppNameNoVer, &FAppNameNoVerEx})
      if (!name->empty()) rest = ReplaceTextIgnoreCase(rest, *name, u"");
    rest = ReplaceTextIgnoreCase(rest, u"microsoft.autogenerated", u"");
    if ((GLOB_MSWindowsMarkers != nullptr && GLOB_MSWindowsMarkers->HasMatch(rest)) ||
        FastContainsText(u"appx", rest) || FastContainsText(u"appx", value.name) || HasKnownAppName(rest, false, false))
      return false;
  }
  std::vector<std::u16string> subKeys;
  if (GLOB_Registry->EnumSubKeys(root, subKey, subKeys) != platform::Status::Ok) return false;
  if (static_cast<int32_t>(subKeys.size()) >= kTraceMaxOnlyAppItems) return false;
  for (const Text& sub : subKeys)
    if (!RegKeyMentionsOnlyApp(TrimIncludeTrailingBackslash(key) + sub + u"\\")) return false;
  return true;
}
