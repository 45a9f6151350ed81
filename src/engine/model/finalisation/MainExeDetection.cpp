// The program's main shortcut and main executable.
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/knowledge/facts/AppPathsTable.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/expansion/NameElemMatch.h"
#include "engine/model/finalisation/InstallerFileName.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/FolderListing.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinNameLength = 3;
// With more name variants than this, m4 skips its partial matching, where chance hits would be too
// likely.
constexpr int32_t kMaxPartialNames = 19;
constexpr int32_t kMaxWordTails = 32;
// Leaves at least one character before the four of "_exe", and keeps the index size() - 4 in m2
// from going below zero.
constexpr int32_t kMinIconName = 5;
constexpr int32_t kMinShortestExe = 5;

const Text kExeFolders[] = {u"", u"app\\", u"program\\", u"bin\\", u"application\\"};
// Words cut from either end of a file name, so that "startfoo" can be found as "foo".
const Text kLauncherWords[] = {u"start", u"launch", u"launcher", u"client"};
// Endings that follow a program's path in some registry entries. m3 cuts them off and treats such
// a path as stronger evidence.
const Text kRecordedEnds[] = {u".ApplicationCompany", u".ApplicationName"};

// A view of `path`: the last element without its extension.
TextView BaseName(TextView path) {
  // The result points into the caller's characters, so the text behind `path` must outlive it.
  const TextView name = ExtractLastPathElementView(path);
  // Without a dot rfind gives npos and the whole name is kept; "foo.bar.exe" gives "foo.bar".
  return name.substr(0, name.rfind(u'.'));
}

TStringList SortedSet() {
  TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(TDuplicates::dupIgnore);
  return list;
}

// Entries of at least 3 characters, trimmed and lower case, unique and sorted.
TStringList Normalised(const TStringList& list) {
  TStringList out = SortedSet();
  for (const Text& entry : list) {
    // AddExeNameVariants lowers and trims its base names in the same way, which lets m4 look these
    // entries up among the variants.
    const Text e = FastTrimLowerCase(entry);
    if (Length(e) >= kMinNameLength) out.Add(e);
  }
  return out;
}

}  // namespace

// Without a loaded word search the answer is false, so callers then filter nothing out. The folder
// has no say: in "c:\setup\foo.exe" only "foo.exe" is tested.
bool IsInstallerOrHelperFileName(TextView path) {
  return GLOB_UninstallerFileWords != nullptr && GLOB_UninstallerFileWords->HasMatch(ExtractLastPathElement(path));
}

// Goes from direct evidence to looser evidence and stops once a shortcut is set: the table for the
// main folder, the program's own shortcuts by name, then by target, and last the tables of all
// shortcuts. The target steps need FMainExeFile or FMainAppDir, so they do nothing before one of
// these is known.
void TApp::FinalizeData_DetectMainShortcut() {
  if (!FMainShortcut.empty()) return;
  Text mapped;
  if (!FMainAppDir.empty() && GLOB_AppMainDirToMainShortcut->TryGetValue(FMainAppDir, mapped)) {
    SetMainShortcut(mapped, u"TApp.FinalizeData_DetectMainShortcut x1");
    if (!FMainShortcut.empty()) return;
  }
  // Shortcuts with "http" in their path are taken for web links and left out, unless the program's
  // own name contains it.
  const bool nameHasHttp = FastContainsText(u"http", FAppName);
  std::vector<Text> candidates;
  for (const Text& file : FFiles) {
    if (FastEndsText(u".lnk", file) && !FastContainsText(u"\\windows\\recent\\", file) &&
        (nameHasHttp || !FastContainsText(u"http", file)))
      candidates.push_back(file);
  }
  // A single candidate is taken without any look at its name.
  if (candidates.size() == 1) {
    SetMainShortcut(candidates[0], u"TApp.FinalizeData_DetectMainShortcut x2");
  } else if (candidates.size() > 1) {
    const Text trimmed = TrimToLetters(FAppName, true);
    const Text names[] = {FAppName, FAppNameNoVer, FAppNameNoVerEx};
    for (const Text& c : candidates) {
      const TextView base = BaseName(c);
      // A base name must have at least four characters to be compared with the three names. The
      // letters-only form of the name has no such limit.
      const bool named = Length(base) > 3 && FastSameTextAny(base, names);
      if (named || FastSameText(base, trimmed)) SetMainShortcut(c, u"TApp.FinalizeData_DetectMainShortcut x3");
      if (!FMainShortcut.empty()) break;
    }
    // The looser comparison gets its own pass, so an exact name later in the list still beats an
    // approximate one earlier.
    for (size_t i = 0; i < candidates.size() && FMainShortcut.empty(); ++i) {
      const TextView base = BaseName(candidates[i]);
      if (Length(base) <= 3 || !IsSameNameElem(base, FAppName)) continue;
      SetMainShortcut(candidates[i], u"TApp.FinalizeData_DetectMainShortcut x4");
      break;
    }
  }
  // Read through one iterator's buffer rather than a copy per look. Only the
  // shortcut set last changes what the walks test, and each stops there.
  if (FMainShortcut.empty() && !FMainExeFile.empty()) {
    for (const Text& file : FFiles) {
      if (!FastEndsText(u".lnk", file)) continue;
      // The shortcut's name plays no part here: pointing at the known main executable is proof
      // enough.
      const Text target = ResolveShortcut(file);
      if (Length(target) <= 3 || !FastSameText(target, FMainExeFile)) continue;
      SetMainShortcut(file, u"TApp.FinalizeData_DetectMainShortcut x5");
      break;
    }
  }
  if (FMainShortcut.empty() && !FMainAppDir.empty()) {
    for (const Text& file : FFiles) {
      if (!FastEndsText(u".lnk", file)) continue;
      // Any program below the main folder will do, but installers and helpers are passed over, or
      // an uninstall shortcut could become the main one. Both folders are compared in their
      // generic form.
      const Text target = ResolveShortcut(file);
      if (!FastEndsText(u".exe", target) || IsInstallerOrHelperFileName(target) ||
          !FastStartsText(GetGenericPath(FMainAppDir), GetGenericPath(ExpandPathDir(target))))
        continue;
      SetMainShortcut(file, u"TApp.FinalizeData_DetectMainShortcut x6");
      break;
    }
  }
  // The table runs from target to shortcut and is looked up by the lower-case path. The ending is
  // checked because the value found need not be a ".lnk" file.
  if (FMainShortcut.empty() && !FMainExeFile.empty() &&
      GLOB_AllShortcutsRev->TryGetValue(FastLowerCase(FMainExeFile), mapped) && FastEndsText(u".lnk", mapped))
    SetMainShortcut(mapped, u"TApp.FinalizeData_DetectMainShortcut x7");
  if (!FMainShortcut.empty()) return;
  Text shortcut;
  // The break keeps the first hit, and clearing after a miss makes sure that `shortcut` is empty
  // when no name was found.
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) {
    if (!name->empty() && GLOB_AllShortcuts2->TryGetValue(FastTrimLowerCase(*name), shortcut)) break;
    shortcut.clear();
  }
  if (shortcut.empty()) return;
  const Text target = ResolveShortcut(shortcut);
  // This shortcut was found by name among all shortcuts, not among the program's own files, so one
  // that leads into Windows or a shared folder is refused.
  if (IsCommonSharedDataPath(target) || FastStartsText(u"c:\\windows\\", target)) return;
  // Noted before SetMainShortcut runs, and so whether or not that call accepts the shortcut.
  GLOB_AllShortcuts_DoneAD->Add(shortcut);
  SetMainShortcut(shortcut, u"TApp.FinalizeData_DetectMainShortcut x8");
}

// Asks the ready-made tables first, by folder, by store package and by name, then lets m1 to m5
// search, and reads the AppxManifest.xml files last. Each of m1 to m5 returns at once when
// FMainExeFile is set, so the first success wins.
void TApp::FinalizeData_DetectMainExe() {
  if (!FMainExeFile.empty()) return;
  if (!FMainAppDir.empty()) {
    const Text exe = GetMainExeForDir(FMainAppDir);
    if (!exe.empty() && IsFileOrRegistryPath(exe)) SetMainExeFile(exe, u"FinalizeData_DetectMainExe-1", true);
    if (!FMainExeFile.empty()) return;
  }
  Text store = GetAppxModelIDData(u"GLOB_AppxModelIDToExe", PackageNameList());
  if (!store.empty()) {
    // The store may give a bare file name, which is completed with the main folder. If that folder
    // is unknown the name stays incomplete, and the test on the next line rejects it.
    if (!IsFileOrRegistryPath(store)) store = FMainAppDir + store;
    if (IsFileOrRegistryPath(store)) SetMainExeFile(store, u"FinalizeData_DetectMainExe-2", true);
    if (!FMainExeFile.empty()) return;
  }
  const std::pair<const Text*, TextView> names[] = {{&FAppName, u"FinalizeData_DetectMainExe-3"},
                                                    {&FAppNameNoVer, u"FinalizeData_DetectMainExe-4"},
                                                    {&FAppNameNoVerEx, u"FinalizeData_DetectMainExe-5"}};
  for (size_t i = 0; i < std::size(names); ++i) {
    const Text& name = *names[i].first;
    // A shorter name that equals an earlier one would only repeat the same lookup.
    if (name.empty() || (i >= 1 && FastSameText(name, FAppName)) || (i == 2 && FastSameText(name, FAppNameNoVer)))
      continue;
    Text exe;
    if (GLOB_AppNameToMainExe->TryGetValue(TFoldedKey(name).View(), exe) && IsFileOrRegistryPath(exe))
      SetMainExeFile(exe, names[i].second, true);
    if (!FMainExeFile.empty()) return;
  }
  FinalizeData_DetectMainExe_m1();
  FinalizeData_DetectMainExe_m2();
  FinalizeData_DetectMainExe_m3();
  FinalizeData_DetectMainExe_m4();
  FinalizeData_DetectMainExe_m5();
  if (!FMainExeFile.empty()) return;
  if (!FMainAppDir.empty()) {
    // FMainAppDir ends in a backslash, so the file name can follow directly. The main folder's
    // manifest comes before those of the other folders.
    FinalizeData_DetectData_FromAppxManifest(FMainAppDir + u"AppxManifest.xml");
    if (!FMainExeFile.empty()) return;
  }
  // A copy, so the loop does not depend on what reading a manifest does to FDirs.
  const std::vector<Text> dirs = FDirs.Strings();
  for (const Text& dir : dirs) {
    FinalizeData_DetectData_FromAppxManifest(dir + u"AppxManifest.xml");
    if (!FMainExeFile.empty()) return;
  }
}

// Takes the main shortcut's target if it is a real program, then guesses file names in the main
// folder. Running FinalizeData_DetectMainShortcut beforehand gives the first step something to
// work with.
void TApp::FinalizeData_DetectMainExe_m1() {
  if (!FMainExeFile.empty()) return;
  if (!FMainShortcut.empty()) {
    const Text target = ResolveShortcut(FMainShortcut);
    if (FastEndsText(u".exe", target) && !IsInstallerOrHelperFileName(target))
      SetMainExeFile(target, u"FinalizeData_DetectMainExe_m1 x1", false);
  }
  // Tries the name as it stands and then without blanks: "foo bar" leads to "foo bar.exe" and
  // "foobar.exe". A name with no blank stops after the first, as the second would be the same
  // file.
  auto tryNamed = [this](const Text& name, TextView plain, TextView joined) {
    if (!FMainExeFile.empty() || FMainAppDir.empty() || name.empty()) return;
    const Text exe = FMainAppDir + name + u".exe";
    if (FileExistsCached(exe)) return SetMainExeFile(exe, plain, false);
    if (name.find(u' ') == Text::npos) return;
    const Text compact = FMainAppDir + ReplaceTextIgnoreCase(name, u" ", u"") + u".exe";
    if (FileExistsCached(compact)) SetMainExeFile(compact, joined, false);
  };
  tryNamed(FAppNameNoVer, u"FinalizeData_DetectMainExe_m1 x2", u"FinalizeData_DetectMainExe_m1 x3");
  if (FAppNameNoVerEx != FAppNameNoVer)
    tryNamed(FAppNameNoVerEx, u"FinalizeData_DetectMainExe_m1 x4", u"FinalizeData_DetectMainExe_m1 x5");
  if (!FMainExeFile.empty() || FMainAppDir.empty()) return;
  const Text last = ExtractLastPathElement(FMainAppDir);
  // A folder named like one of the two names has been tried above already.
  if (last.empty() || FastSameText(last, FAppNameNoVer) || FastSameText(last, FAppNameNoVerEx)) return;
  const Text exe = FMainAppDir + last + u".exe";
  if (FileExistsCached(exe)) SetMainExeFile(exe, u"FinalizeData_DetectMainExe_m1 x4", false);
}

// Derives the executable's name from cached taskbar or menu icons, whose file names end in "_exe".
// What it derives must exist in the main folder to count.
void TApp::FinalizeData_DetectMainExe_m2() {
  if (!FMainExeFile.empty() || FMainAppDir.empty()) return;
  for (const Text& file : FFiles) {
    if (!FastStartsText(u"c:\\users\\", file) || !FastEndsText(u"_exe", file) ||
        !FastContainsText(u"Appiconcache", file))
      continue;
    Text name = ExtractLastPathElement(file);
    // Everything up to the first closing brace goes. "{id}_foo_exe" leaves "_foo_exe", and
    // trimming makes it "foo_exe".
    const size_t brace = name.find(u'}');
    if (brace != Text::npos) name = name.substr(brace + 1);
    name = TrimCharsFromEnds(name, u" _", false, false);
    if (Length(name) < kMinIconName) continue;
    // Turns the underscore before "exe" into a dot: "foo_exe" has seven characters, index 3 is
    // replaced, and the result is "foo.exe".
    name[name.size() - 4] = u'.';
    const Text exe = FMainAppDir + name;
    if (FileExistsCached(exe)) return SetMainExeFile(exe, u"FinalizeData_DetectMainExe_m2 x1", false);
    // Underscores may stand for parts in front of the file name, so the text after the last one is
    // tried too: "vendor_foo.exe" gives "foo.exe".
    const size_t underscore = name.rfind(u'_');
    if (underscore == Text::npos) continue;
    const Text tail = FMainAppDir + Trim(TextView(name).substr(underscore + 1));
    if (FileExistsCached(tail)) return SetMainExeFile(tail, u"FinalizeData_DetectMainExe_m2 x2", false);
  }
}

// Collects executables named in the registry entries and ranks them. `first` holds existing files
// with a recorded ending or the program's name, `second` the other existing files, and `broken` a
// recorded path that is not on disk.
void TApp::FinalizeData_DetectMainExe_m3() {
  if (!FMainExeFile.empty() || FRegEntries.Empty()) return;
  TStringList first = SortedSet();
  TStringList second = SortedSet();
  Text broken;
  // If the program's own name looks like an installer's or helper's, the filter below would throw
  // out its real executable, so it is switched off.
  const bool ownNameIsHelper = IsInstallerOrHelperFileName(FAppName);
  const Text mainGen = FMainAppDir.empty() ? Text() : GetGenericPath(FMainAppDir);
  for (const Text& entry : FRegEntries) {
    const int32_t at = FastPosText(u"c:\\program files", entry);
    if (at < 5) continue;
    Text path = CutPathAtArguments(TrimToAlphaNumPlus(Trim(CopyFrom(entry, at)), false));
    bool recorded = false;
    for (const Text& end : kRecordedEnds) {
      if (!FastEndsText(end, path)) continue;
      // "foo.exe.ApplicationName" has 23 characters and the ending 16, which leaves the 7 of
      // "foo.exe".
      path = Copy(path, 1, Length(path) - Length(end));
      recorded = true;
    }
    if (!FastEndsText(u".exe", path) || !IsValidFilePath(path, false, false) ||
        IsCommonSharedDataPath(ExpandPathDir(path)))
      continue;
    if (!ownNameIsHelper && IsInstallerOrHelperFileName(path)) continue;
    const Text gen = GetGenericPath(path);
    // Once the main folder is known, the executable must lie below it, in plain or generic form.
    // Without a main folder there is no such limit.
    if (!FMainAppDir.empty() && !FastStartsText(FMainAppDir, path) && !FastStartsText(mainGen, path) &&
        !FastStartsText(mainGen, gen))
      continue;
    const bool named = NamesProgram(RemoveGenericWords(path, this));
    if (FileExistsCached(path)) {
      (recorded || named ? first : second).Add(path);
    } else if (recorded) {
      // Later entries overwrite earlier ones, so the last missing path is kept.
      broken = path;
    }
  }
  const Text best = GetShortestEntry(first.Strings(), kMinShortestExe);
  if (!best.empty()) SetMainExeFile(best, u"FinalizeData_DetectMainExe_m3 x1", false);
  // These files have no tie to the name, so one is used only if it is the sole one. A path missing
  // on disk comes last of all.
  if (FMainExeFile.empty() && second.Count() == 1) SetMainExeFile(second[0], u"FinalizeData_DetectMainExe_m3 x2", false);
  if (FMainExeFile.empty() && !broken.empty()) SetMainExeFile(broken, u"FinalizeData_DetectMainExe_m3 x3 [BrokenPath]", false);
}

// Files `exe` under several spellings of its base name. `names` and `nameToExe` are filled
// together, so a variant found in the one can be looked up in the other.
void TApp::AddExeNameVariants(TextView exe, TStringList& names, TFastStringStringDictionary& nameToExe) {
  const Text base = FastTrimLowerCase(BaseName(exe));
  // A base name that is already known is skipped with all its variants, which favours the
  // executables passed in earlier.
  if (Length(base) <= 2 || names.IndexOf(base) >= 0) return;
  if (IsInstallerOrHelperFileName(base) && !IsInstallerOrHelperFileName(FAppName)) return;
  auto add = [&](const Text& variant) {
    if (variant.empty()) return;
    names.Add(variant);
    nameToExe.AddValue(variant, exe);
  };
  add(base);
  const Text variants[] = {RemovePrefixes(RemoveSuffixes(base, kLauncherWords), kLauncherWords),
                           TrimToLettersPlus(TrimToAlphaNumPlus(base, false), true), KeepLettersAndPlus(base)};
  for (const Text& v : variants)
    if (v != base) add(v);
  Text words = ReplaceNonLettersPlus(base, u' ');
  if (words.find(u' ') == Text::npos) return;
  const Text firstWord = Trim(TextView(words).substr(0, words.find(u' ')));
  // For "foo-pro-edit" the words are "foo pro edit". The first word "foo" is added here, and the
  // loop below adds the tails "pro edit" and "edit".
  if (!IsInvalidSearchElem(firstWord)) add(firstWord);
  for (int32_t i = 0; i < kMaxWordTails; ++i) {
    const size_t blank = words.find(u' ');
    if (blank == Text::npos) break;
    words = TrimCharsFromEnds(TextView(words).substr(blank + 1), u" _", false, false);
    if (!words.empty() && !IsInvalidSearchElem(words)) add(words);
  }
}

// Lists the executables near the main folder and matches their name variants with the program's
// names. The done flag is set only after a full run, whatever it found; a call that leaves early,
// say for lack of a main folder, can be repeated later.
void TApp::FinalizeData_DetectMainExe_m4() {
  if (!FMainExeFile.empty() || FFinalizeDone_DMEM3 || FAppType_Special_MS ||
      !FastStartsText(u"c:\\program file", FMainAppDir))
    return;
  TStringList names = SortedSet();
  TFastStringStringDictionary nameToExe(u"FilesEx", 200);
  TStringList exes;
  // The listing order matters, as AddExeNameVariants favours what comes first: the fixed folders,
  // then subfolders that carry the program's name, then its own files.
  for (const Text& sub : kExeFolders) AddDirFilesToList(FMainAppDir + sub, exes, u"*.exe", false);
  for (const Text& sub : ListSubDirs(FMainAppDir, false))
    if (FOwnNameFSS && FOwnNameFSS->HasMatch(ExtractLastPathElement(sub))) AddDirFilesToList(sub, exes, u"*.exe", false);
  for (const Text& file : FFiles)
    if (FastEndsText(u".exe", file)) exes.Add(file);
  for (const Text& exe : exes) AddExeNameVariants(exe, names, nameToExe);

  TStringList own;
  for (const Text* name : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx}) own.Add(*name);
  const TStringList ownNames = Normalised(own);
  const TStringList fuzzy = Normalised(GetFuzzyNameSearchElems(false));
  // The program's own names are tried in full before the fuzzy ones.
  for (const TStringList* list : {&ownNames, &fuzzy}) {
    for (const Text& name : *list) {
      Text exe;
      if (names.IndexOf(name) < 0 || !nameToExe.TryGetValue(name, exe) || !FileExistsCached(exe)) continue;
      SetMainExeFile(exe, u"FinalizeData_DetectMainExe_m4 x1", false);
      if (!FMainExeFile.empty()) break;
    }
    if (!FMainExeFile.empty()) break;
  }
  // Partial matching accepts one text inside the other, either way round. It is loose, so it runs
  // on few variants and counts only if all hits lead to one executable; with two, none is chosen.
  if (FMainExeFile.empty() && names.Count() >= 1 && names.Count() <= kMaxPartialNames) {
    TStringList elems = fuzzy;
    elems.AddStrings(ownNames);
    TStringList found = SortedSet();
    for (const Text& variant : names) {
      Text exe;
      if (!nameToExe.TryGetValue(variant, exe) || !FileExistsCached(exe)) continue;
      for (const Text& e : elems)
        if (FastContainsText(e, variant) || FastContainsText(variant, e)) found.Add(exe);
    }
    if (found.Count() == 1) SetMainExeFile(found[0], u"FinalizeData_DetectMainExe_m4 x2", false);
  }
  FFinalizeDone_DMEM3 = true;
}

// Goes through the executables in the main folder's subfolders, once per program. The first whose
// name passes HasElem is offered, after built-in Windows programs, helpers and invalid names are
// ruled out.
void TApp::FinalizeData_DetectMainExe_m5() {
  if (!FMainExeFile.empty() || FFinalizeDone_DMEM4 || FAppType_Special_MS ||
      !FastStartsText(u"c:\\program file", FMainAppDir))
    return;
  // Must come before the loop, which looks names up in one of these trees.
  InitBuiltinStringTrees();
  TStringList exes;
  for (const Text& sub : ListSubDirs(FMainAppDir, false)) AddDirFilesToList(sub, exes, u"*.exe", false);
  for (const Text& exe : exes) {
    const TextView base = BaseName(exe);
    if (IsInvalidSearchElem(base) || IsInstallerOrHelperFileName(exe) ||
        TreeHolds(GLOB_BuiltinWindowsAppsAndGames, base) || !HasElem(FastLowerCase(base)))
      continue;
    SetMainExeFile(exe, u"FinalizeData_DetectMainExe_m4", false);
    break;
  }
  // If no name fitted, a file ending in "win32.exe" is accepted without a name test.
  for (const Text& exe : exes) {
    if (!FMainExeFile.empty() || !FastEndsText(u"win32.exe", exe)) continue;
    SetMainExeFile(exe, u"FinalizeData_DetectMainExe_m5", false);
    break;
  }
  FFinalizeDone_DMEM4 = true;
}
