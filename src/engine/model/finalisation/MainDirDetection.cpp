// The program's main folder: authoritative sources first, then the program's
// own items, then folders named after it, and a repair of what was found.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/finalisation/NameKeyedTables.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

// Names of four characters or fewer are too weak to guess a folder from, so m5 skips them before
// it looks on disk.
constexpr int32_t kMinFolderNameLength = 5;
constexpr int32_t kMinShortestEntry = 5;
// Stops before the final "s", so the one prefix fits both "c:\program files\" and "c:\program
// files (x86)\".
constexpr TextView kProgramFilesPrefix = u"c:\\program file";

// Endings that AutoFix cuts from the executable's folder. They carry a backslash because the
// folder ends in one: "c:\program files\foo\bin\" becomes "c:\program files\foo\".
const Text kBinFolders[] = {u"bin\\", u"app\\", u"program\\", u"application\\"};
const Text kSharedFolderWords[] = {u"common", u"shared", u"programdata"};
const Text kPathBinaryEnds[] = {u".exe", u".dll", u".lnk"};

// A search that has not been built counts as no match, so callers may pass a member that is still
// null.
bool Matches(const std::unique_ptr<TFastStringSearch>& search, TextView text) { return search && search->HasMatch(text); }

// The folder of a path, with a trailing backslash; the path itself for a folder.
Text FolderOf(TextView path) { return ExpandPathDir(path); }

// Sorting puts a parent folder ahead of its subfolders, so a loop that stops at the first hit
// favours the upper one.
TStringList SortedUnique() {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  return list;
}

// The program's folders and the folders of its files, optionally only those under Program Files.
TStringList CandidateFolders(const TItemList& dirs, const TItemList& files, bool onlyProgramFiles) {
  TStringList list = SortedUnique();
  for (const Text& dir : dirs)
    if (!onlyProgramFiles || FastStartsText(kProgramFilesPrefix, dir)) list.Add(dir);
  for (const Text& file : files) {
    const Text folder = FolderOf(file);
    if (!onlyProgramFiles || FastStartsText(kProgramFilesPrefix, folder)) list.Add(folder);
  }
  return list;
}

// The text below "c:\program files\".
Text BelowRoot(TextView folder) { return GetTextAfterNthSep(folder, u"\\", 1, 1); }

}  // namespace

// The steps from m1 to FallBack return at once when FMainAppDir is set, so the first one that sets
// it wins and their order decides the result. The two blocks after them may still replace the
// folder: one when it looks shared, the other when it is missing on disk. A Steam game leaves
// before all this and depends on its executable alone.
void TApp::FinalizeData_DetectMainDir() {
  if (FAppType == TAppType::appSteamGame) return FinalizeData_DetectMainDir_SteamGame();
  FinalizeData_DetectMainDir_Primary();
  FinalizeData_DetectMainDir_m1();
  FinalizeData_DetectMainDir_m2();
  FinalizeData_DetectMainDir_m3();
  FinalizeData_DetectMainDir_m4();
  FinalizeData_DetectMainDir_m5();
  FinalizeData_DetectMainDir_FallBack();

  // The words are looked for in the whole path, so "c:\program files\common files\foo\" starts the
  // walk. There is no break: each fitting folder is offered to SetMainAppDir in turn.
  if (FastContainsAnyText(kSharedFolderWords, FMainAppDir)) {
    // Walking a copy keeps the loop steady even if SetMainAppDir changes FDirs.
    const std::vector<Text> dirs = FDirs.Strings();
    for (const Text& dir : dirs) {
      if (FastStartsText(kProgramFilesPrefix, dir) && !FastContainsText(u"common", dir) && !FastContainsText(u"shared", dir))
        SetMainAppDir(dir, u"FinalizeData_DetectMainDir-Switcharoo-1", true);
    }
  }
  // A folder that is not on disk gives way to a store package folder. For each package id the
  // windowsapps folder is tried before the AppRepository one, and the first that exists ends the
  // method.
  if (!FMainAppDir.empty() && !DirExistsCached(FMainAppDir)) {
    for (const Text& id : FAllAppxIDs_Main) {
      const Text store = u"C:\\program files\\windowsapps\\" + id + u"\\";
      if (DirExistsCached(store)) return SetMainAppDir(store, u"FinalizeData_DetectMainDir-Switcharoo-2", true);
      const Text repository = u"C:\\ProgramData\\Microsoft\\Windows\\AppRepository\\Packages\\" + id + u"\\";
      if (DirExistsCached(repository))
        return SetMainAppDir(repository, u"FinalizeData_DetectMainDir-Switcharoo-3", true);
    }
  }
}

void TApp::FinalizeData_DetectMainDir_SteamGame() {
  if (!FastStartsText(u"C:\\Program files", FMainExeFile) || !FastContainsText(u"\\Steam\\Steamapps\\", FMainExeFile))
    return;
  const Text folder = FolderOf(FMainExeFile);
  // "...\steamapps\common\foo\foo.exe" gives "...\common\foo\". An executable lying directly in
  // "common" would make the folder shared by all games the main folder.
  if (!FastSameText(ExtractLastPathElement(folder), u"common"))
    SetMainAppDir(folder, u"FinalizeData_DetectMainDir_SteamGame", true);
}

// Unlike the steps after it, this one may replace a folder that is already set: the store folder
// clears it, and a location listed under the full name clears it again, store folder included. The
// two shorter names are tried only while FMainAppDir is empty.
void TApp::FinalizeData_DetectMainDir_Primary() {
  const Text store = GetAppxModelIDData(u"GLOB_AppxModelIDToDir", PackageNameList());
  if (!store.empty()) {
    FMainAppDir.clear();
    SetMainAppDir(store, u"FinalizeData_DetectMainDir_Primary-1", false);
  }
  Text location;
  if (TryGetByName(*GLOB_WMIC_DATA_AppnameToLocation, FAppName, location)) {
    FMainAppDir.clear();
    SetMainAppDir(location, u"FinalizeData_DetectMainDir_Primary-2", false);
  }
  if (!FMainAppDir.empty()) return;
  if (TryGetByName(*GLOB_WMIC_DATA_AppnameToLocation, FAppNameNoVer, location))
    SetMainAppDir(location, u"FinalizeData_DetectMainDir_Primary-3", false);
  if (FMainAppDir.empty() && TryGetByName(*GLOB_WMIC_DATA_AppnameToLocation, FAppNameNoVerEx, location))
    SetMainAppDir(location, u"FinalizeData_DetectMainDir_Primary-4", false);
}

// Tries the store table, the registry, the uninstaller and then the program's own folders.
// FMainAppDir is tested again after SetMainAppDir instead of taking success for granted, so the
// search goes on when a folder was not accepted.
void TApp::FinalizeData_DetectMainDir_m1() {
  if (!FMainAppDir.empty()) return;
  const Text store = GetAppxModelIDData(u"GLOB_AppxModelIDToDir", PackageNameList());
  if (!store.empty()) SetMainAppDir(store, u"TApp.FinalizeData_DetectMainDir_m1 x1", false);

  // Uninstall keys get a full pass before the other software keys, so their folder wins wherever
  // the key stands in the list.
  for (const bool uninstallKeys : {true, false}) {
    for (int32_t i = 0; i < FRegKeys.Count() && FMainAppDir.empty(); ++i) {
      const Text key = FRegKeys[i];
      if (!FastContainsText(u"\\Software\\", key) || FastContainsText(u"\\uninstal", key) != uninstallKeys) continue;
      const Text folder = ReadRegDataEx(key, 0);
      // Data containing ".exe" is a file or a command rather than a folder. Windows, shared and
      // package folders do not identify one program's own place.
      if (folder.empty() || !IsValidFilePath(folder, false, false) || FastContainsText(u".exe", folder) ||
          FastStartsText(u"c:\\windows\\", folder) || IsCommonSharedDataPath(folder) ||
          FastContainsText(u"\\package", folder))
        continue;
      SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m1 x2", false);
    }
  }
  // The uninstaller's folder counts here only if the fuzzy search finds the name in it; FallBack
  // later takes the same folder without that test. The search is built on first need, since
  // Matches answers false for a null one.
  if (FMainAppDir.empty() && FastStartsText(kProgramFilesPrefix, FUninstallerExe)) {
    const Text folder = FolderOf(FUninstallerExe);
    if (!FFuzziestFSS) SetupFuzzyAppNameData();
    if (!IsCommonSharedDataPath(folder) && !IsPathOrParentAdded(folder) && Matches(FFuzziestFSS, folder))
      SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m1 x3", false);
  }
  if (!FMainAppDir.empty()) return;

  // Only the text below the root is searched for the name, so the words "program files" cannot
  // cause a match by themselves.
  for (const Text& folder : CandidateFolders(FDirs, FFiles, true)) {
    if (IsCommonSharedDataPath(folder) || !Matches(FOwnNameFSS, BelowRoot(folder))) continue;
    SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m1 x5", false);
    if (!FMainAppDir.empty()) return;
  }
  // This pass takes folders from anywhere but asks more of the name, which must begin the text
  // instead of just occurring in it. Start menu and desktop folders hold shortcuts, not the
  // program.
  for (const Text& folder : CandidateFolders(FDirs, FFiles, false)) {
    if (IsCommonSharedDataPath(folder) || FastContainsText(u"\\start menu\\", folder) ||
        FastContainsText(u"\\desktop\\", folder))
      continue;
    const Text below = BelowRoot(folder);
    const Text last = ExtractLastPathElement(folder);
    const Text names[] = {FAppName, FAppNameNoVer, FAppNameNoVerEx};
    auto startsWithName = [&](const Text& text) {
      // An empty name would begin any text and so accept the first folder.
      for (const Text& name : names)
        if (!name.empty() && FastStartsText(name, text)) return true;
      return false;
    };
    // For a program "foo", "c:\program files\foo 2\bin\" fits by the text below the root, and
    // "c:\program files\vendor\foo 2\" by its last element.
    if (startsWithName(below)) SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m1 x7", false);
    if (FMainAppDir.empty() && startsWithName(last)) SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m1 x8", false);
    if (!FMainAppDir.empty()) return;
  }
}

// Digs Program Files paths out of the registry entries' text. Folders found on disk are kept apart
// from the rest, so a missing folder is used only when no existing one could be set.
void TApp::FinalizeData_DetectMainDir_m2() {
  if (!FMainAppDir.empty()) return;
  TStringList existing = SortedUnique();
  TStringList missing = SortedUnique();
  for (const Text& entry : FRegEntries) {
    const int32_t at = FastPosText(u"c:\\program files", entry);
    // Positions count from 1 and 0 means not found. The limit also drops entries whose path starts
    // within the first four characters.
    if (at < 5) continue;
    Text folder = TrimToAlphaNumPlus(Trim(CopyFrom(entry, at)), false);
    // "c:\program files\foo\foo.exe" is cut to its parent. If a binary ending still remains, the
    // text is no plain path to one file and is dropped.
    if (FastContainsAnyText(kPathBinaryEnds, folder)) {
      folder = ExtractParentPath(folder);
      if (FastContainsAnyText(kPathBinaryEnds, folder)) continue;
    }
    // With the same ending on every folder, the sorted lists can recognise duplicates.
    folder = TrimIncludeTrailingBackslash(folder);
    if (!IsValidFilePath(folder, false, false) || IsCommonSharedDataPath(folder)) continue;
    if (!NamesProgram(RemoveGenericWords(folder, this))) continue;
    (DirExistsCached(folder) ? existing : missing).Add(folder);
  }
  // The shortest entry is the likeliest top folder: "c:\program files\foo\" goes before
  // "c:\program files\foo\plugins\".
  const Text first = GetShortestEntry(existing.Strings(), kMinShortestEntry);
  if (!first.empty()) SetMainAppDir(first, u"TApp.FinalizeData_DetectMainDir_m2-1", false);
  const Text second = GetShortestEntry(missing.Strings(), kMinShortestEntry);
  if (FMainAppDir.empty() && !second.empty()) SetMainAppDir(second, u"TApp.FinalizeData_DetectMainDir_m2-2", false);
}

void TApp::FinalizeData_DetectMainDir_m3() {
  if (!FMainAppDir.empty() || FAppType_Special_MS) return;
  for (const Text& folder : *GLOB_AllPotentialSoftwareDirsSafe) {
    if (!FastStartsText(kProgramFilesPrefix, folder)) continue;
    const Text last = RemoveGenericWords(ExtractLastPathElement(folder), this);
    // The name may fit in either direction: folder "Foo" fits program "Foo Editor", and program
    // "Foo" fits folder "Foo Tools". A rest of one or two characters would begin too many names.
    if (Length(last) <= 2 || !(FastStartsText(last, FAppName) || (!FAppNameNoVer.empty() && FastStartsText(FAppNameNoVer, last))))
      continue;
    if (!IsPathOrParentAdded(folder) && !IsCommonSharedDataPath(folder))
      SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m3", false);
    // The first folder whose name fits ends the search, even if the tests above kept it from being
    // set.
    return;
  }
}

// Reaches the folder through the icon of a registered class, which often lies in the program's own
// executable. Class keys come from FRegKeys and from the keys of the registry entries.
void TApp::FinalizeData_DetectMainDir_m4() {
  if (!FMainAppDir.empty() || (FRegKeys.Empty() && FRegEntries.Empty())) return;
  TStringList keys = FRegKeys.ToStringList();
  for (const Text& entry : FRegEntries) keys.Add(GetKeyFromRegEntry(entry));
  const TRegistryReader reader;
  for (const Text& key : keys) {
    // "HKEY_CLASSES_ROOT\foo.document\" has two backslashes and passes;
    // "HKEY_CLASSES_ROOT\foo.document\shell\open" has three and does not.
    if (!FastStartsText(u"HKEY_CLASSES_ROOT\\", key) || FastCountChar(u'\\', key) > 2) continue;
    const Text classKey = TrimTrailingBackslashes(CopyFrom(key, Length(u"HKEY_CLASSES_ROOT\\") + 1));
    platform::RegValue value;
    if (reader.ReadValue(platform::RegRoot::ClassesRoot, classKey + u"\\DefaultIcon", u"", value) != platform::Status::Ok)
      continue;
    Text icon = CleanRegValuePath(RegValueTextView(value));
    const int32_t comma = FastPosText(u",", icon);
    // Drops the icon index, or the ".exe" test below would fail: "C:\Program Files\Foo\foo.exe,0"
    // becomes "C:\Program Files\Foo\foo.exe".
    if (comma > 1) icon = Copy(icon, 1, comma - 1);
    icon = Trim(icon);
    if (!FastEndsText(u".exe", icon) || !FastStartsText(u"C:\\Program File", icon) ||
        !IsValidFilePath(icon, false, false) || IsCommonSharedDataPath(icon))
      continue;
    const Text folder = FolderOf(icon);
    if (IsCommonSharedDataPath(folder)) continue;
    if (HasElem(FastLowerCase(GetSplitPart(u'\\', folder, 2)))) SetMainAppDir(folder, u"FinalizeData_DetectMainDir_m4", false);
    if (!FMainAppDir.empty()) return;
  }
}

void TApp::FinalizeData_DetectMainDir_m5() {
  if (!FMainAppDir.empty()) return;
  TStringList names = SortedUnique();
  // Names that are equal after trimming are looked up once.
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) names.Add(Trim(*name));
  for (const Text& name : names) {
    if (Length(name) < kMinFolderNameLength || IsInvalidDataElem(name) || IsInvalidSearchElem(name)) continue;
    const Text native = u"c:\\program files\\" + name + u"\\";
    const Text x86 = u"c:\\program files (x86)\\" + name + u"\\";
    // When both folders exist, the one without "(x86)" wins. The first that exists ends the
    // search.
    if (DirExistsCached(native)) {
      SetMainAppDir(native, u"FinalizeData_DetectMainDir_m5-1", false);
      return;
    }
    if (DirExistsCached(x86)) {
      SetMainAppDir(x86, u"FinalizeData_DetectMainDir_m5-2", false);
      return;
    }
  }
}

void TApp::FinalizeData_DetectMainDir_FallBack() {
  if (!FMainAppDir.empty()) return;
  // Here the uninstaller's folder is accepted without the name match that m1 asked for, because
  // all better evidence has failed by now.
  if (FastStartsText(kProgramFilesPrefix, FUninstallerExe)) {
    const Text folder = FolderOf(FUninstallerExe);
    if (!IsCommonSharedDataPath(folder) && !IsPathOrParentAdded(folder))
      SetMainAppDir(folder, u"TApp.FinalizeData_DetectMainDir_m1 x3", false);
    if (!FMainAppDir.empty()) return;
  }
  // The first executable in the Package Cache settles the folder. It also becomes the main
  // executable, but only if none was found before.
  for (const Text& file : FFiles) {
    if (!FastEndsText(u".exe", file) || !FastContainsText(u"\\AppData\\Local\\Package Cache\\", file)) continue;
    SetMainAppDir(FolderOf(file), u"FinalizeData_DetectMainDir_FallBack", false);
    if (FMainExeFile.empty()) SetMainExeFile(file, u"FinalizeData_DetectMainDir_FallBack", false);
    return;
  }
}

// Repairs a folder that is already set. It first tries to move up to the executable's folder, then
// weighs the current folder against one candidate and changes it only for a better fit to the
// name.
void TApp::FinalizeData_DetectMainDir_AutoFix() {
  if (FMainAppDir.empty()) return;
  if (!FMainExeFile.empty()) {
    const Text exeDir = FolderOf(FMainExeFile);
    // True when the main folder equals the executable's folder or lies below it. With "c:\program
    // files\foo\foo.exe" and main folder "c:\program files\foo\plugins\", the result is
    // "c:\program files\foo\".
    if (FastStartsText(GetGenericPath(exeDir), GetGenericPath(FMainAppDir))) {
      const Text folder = RemoveSuffixes(exeDir, kBinFolders);
      if (!IsCommonSharedDataPath(folder)) {
        SetMainAppDir(folder, u"FinalizeData_DetectMainDir_AutoFix x1", false);
        return;
      }
    }
  }
  Text candidate;
  // The order is the ranking: the loop stops at the first usable folder, so the shortcut's target
  // counts only if the executable and the uninstaller gave none.
  const Text sources[] = {FMainExeFile.empty() ? Text() : FolderOf(FMainExeFile),
                          FUninstallerExe.empty() ? Text() : FolderOf(FUninstallerExe),
                          FMainShortcut.empty() ? Text() : FolderOf(ResolveShortcut(FMainShortcut))};
  for (const Text& folder : sources) {
    if (folder.empty() || FastSameText(folder, FMainAppDir) || !IsValidFilePath(folder, false, false) ||
        IsCommonSharedDataPath(folder))
      continue;
    // A candidate must lie below the current folder or match the name and publisher search;
    // anything else is unrelated.
    if (FastStartsText(FMainAppDir, folder) || Matches(FOwnNamePubFSS, folder)) {
      candidate = folder;
      break;
    }
  }
  if (candidate.empty()) return;
  if (!Matches(FOwnNameFSS, FMainAppDir) && Matches(FOwnNameFSS, candidate))
    return SetMainAppDir(candidate, u"FinalizeData_DetectMainDir_AutoFix x2", false);
  if (!Matches(FOwnNamePubFSS, FMainAppDir) && Matches(FOwnNamePubFSS, candidate))
    return SetMainAppDir(candidate, u"FinalizeData_DetectMainDir_AutoFix x3", false);
  const Text mainLast = ExtractLastPathElement(FMainAppDir);
  const Text candidateLast = ExtractLastPathElement(candidate);
  // With equal last elements the names cannot decide, so the longer path wins: "c:\program
  // files\foo\" over "c:\foo\".
  if (FastSameText(mainLast, candidateLast)) {
    if (Length(candidate) > Length(FMainAppDir)) SetMainAppDir(candidate, u"FinalizeData_DetectMainDir_AutoFix x4", false);
    return;
  }
  auto fits = [&](const Text& last) { return !IsInvalidSearchElem(last) && FastContainsText(last, FAppName); };
  const bool mainFits = fits(mainLast);
  const bool candidateFits = fits(candidateLast);
  if (candidateFits && !mainFits) return SetMainAppDir(candidate, u"FinalizeData_DetectMainDir_AutoFix x5", false);
  // Both names fit, so the more specific one wins: for "Foo", the folder "Foo Studio" replaces
  // "Foo".
  if (candidateFits && mainFits && Length(candidateLast) > Length(mainLast))
    SetMainAppDir(candidate, u"FinalizeData_DetectMainDir_AutoFix x6", false);
}
