// Folder and file expansion: Program Files and profile twins, running
// executables, shortcuts into the program and their targets, compatibility
// traces, temporary items and the registry entries nobody claimed.
#include <algorithm>
#include <vector>

#include "data/GenericPathElements.h"
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/model/expansion/MachineShortcutIndex.h"
#include "engine/model/expansion/SiblingNamedItem.h"
#include "engine/model/finalisation/InstallerFileName.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/names/InvalidDataElem.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kFoldMaxRest = 255;
constexpr int32_t kFoldMinDir = 5;
constexpr int32_t kFoldMinTarget = 5;
constexpr int32_t kFoldMinStartName = 5;
constexpr int32_t kFoldMinContainedName = 7;
constexpr TextView kFoldProgramFiles = u"c:\\program files\\";
constexpr TextView kFoldProgramFilesX86 = u"c:\\program files (x86)\\";
constexpr TextView kFoldCompatStoreKey =
    u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store";
constexpr TextView kFoldCompatStoreItem =
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility "
    u"Assistant\\Store\\ : ";
const Text kFoldShellCompatKeys[] = {
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ShellCompatibility\\Applications\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\ShellCompatibility\\Applications\\"};
// Never a shortcut's path: the mark of a pass that weighed every shortcut.
constexpr TextView kFoldEveryShortcut = u"*";
const Text kFoldReservedProgramsRoots[] = {u"microsoft", u"share", u"common", u"windows"};

bool FoldInNormalScan() { return GLOB_ScanMode == TScanMode::smNormal; }

// The text after the k-th backslash of `item`; empty when it has fewer.
Text FoldAfterBackslash(TextView item, int32_t k) {
  // With k = 2, "c:\program files\Foo\bin\" gives "Foo\bin\": the search resumes one past each
  // backslash found, and the text after the second is returned.
  size_t pos = 0;
  for (int32_t i = 0; i < k; ++i) {
    const size_t slash = item.find(u'\\', pos);
    if (slash == TextView::npos) return Text();
    pos = slash + 1;
  }
  return Text(item.substr(pos));
}

Text FoldAfterText(TextView item, TextView marker) {
  const int32_t pos = FastPosText(marker, item);
  return pos > 0 ? CopyFrom(item, pos + Length(marker)) : Text();
}

Text FoldWithBackslash(TextView text) { return TrimIncludeTrailingBackslash(Copy(text, 1, kFoldMaxRest)); }

bool FoldUsableProgramsRest(TextView rest) {
  return !FastStartsWithAnyText(kFoldReservedProgramsRoots, rest) && !IsInvalidSearchElem(TrimTrailingBackslashes(rest));
}

// A twin the scan already found missing is never tested again.
bool FoldTwinExists(TextView candidate, bool folder) {
  // Only misses are remembered, and the memo is global, so a miss found for one program spares the
  // next the same test. Folders and files share it; folder candidates arrive with a trailing
  // backslash.
  if (GLOB_NoExpandExists->Exists(candidate)) return false;
  if (folder ? DirExistsCached(candidate) : FileExistsCached(candidate)) return true;
  GLOB_NoExpandExists->Add(candidate);
  return false;
}

}  // namespace

// Looks for the same folder in other places where a program may keep it and returns those that
// exist; the caller adds them to the program's data. The source of each find goes to FAllDataEx
// under a record number from 1 to 8, which tells the rule that produced it.
void TApp::ExpandData_Dirs(const TStringList& items, TStringList& result) {
  if (!FoldInNormalScan()) return;
  auto accept = [&](const Text& candidate, int32_t record, TextView source) {
    result.Add(candidate);
    FAllDataEx.AddValue(FastLowerCase(candidate), u"TApp.ExpandData_Dirs-" + IntToStr(record) + u": " + Text(source));
  };
  const TStringList& appData = *GLOB_AllUserAppDataDirs;
  const TStringList& userDirs = *GLOB_AllUserDirs;

  for (const Text& item : items) {
    // From "...\Programs\Foo\" in a profile the rest "Foo\" is tried directly below each
    // application data folder. The mark comes last in the condition, so only items that pass the
    // other tests are marked.
    if (!FastStartsText(u"c:\\users\\", item) || !FastContainsText(u"\\Programs\\", item) ||
        FastContainsText(u"\\Microsoft", item) || FastContainsText(u"Start Menu", item) || !ExpandMark(u"edd1", item))
      continue;
    const Text rest = FoldWithBackslash(FoldAfterText(item, u"\\Programs\\"));
    if (rest.empty() || !FoldUsableProgramsRest(rest)) continue;
    for (const Text& a : appData) {
      const Text c = a + rest;
      if (!IsOwnItem(c) && DirExistsCached(c)) accept(c, 1, item);
    }
  }
  for (const Text& item : items) {
    if (!FastStartsText(u"c:\\users\\", item) || !FastContainsText(u"\\appdata\\", item) ||
        FastContainsText(u"\\Programs\\", item) || FastContainsText(u"\\Package", item) || !ExpandMark(u"edd2", item))
      continue;
    const Text rest = FoldWithBackslash(FoldAfterBackslash(FoldAfterText(item, u"\\appdata\\"), 1));
    if (rest.empty() || !FoldUsableProgramsRest(rest)) continue;
    for (const Text& a : appData) {
      const Text c = a + u"Programs\\" + rest;
      if (!IsOwnItem(c) && DirExistsCached(c)) accept(c, 2, item);
    }
  }
  if (!FMainAppDir.empty()) {
    const Text below = GetPathBelowCommonSharedDir(FMainAppDir);
    if (Length(below) > 4 && ExpandMark(u"edd3", below)) {
      for (const Text& a : appData) {
        // The root loses its trailing backslash before the join, so `below` has to bring its own
        // leading one.
        const Text c = TrimTrailingBackslashes(a) + TrimIncludeTrailingBackslash(below);
        if (!IsOwnItem(c) && DirExistsCached(c)) accept(c, 3, FMainAppDir);
      }
    }
  }
  for (const Text& item : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastStartsText(u"c:\\program file", item) || !ExpandMark(u"edd4", item)) continue;
    // Both roots have two backslashes, so the rest is cut the same way for either: "c:\program
    // files\Foo\" is tried as "c:\program files (x86)\Foo\". An item under neither root keeps
    // record 0 and is dropped.
    const Text rest = FoldAfterBackslash(item, 2);
    Text c;
    int32_t record = 0;
    if (FastStartsText(kFoldProgramFiles, item)) {
      c = Text(kFoldProgramFilesX86) + rest;
      record = 4;
    } else if (FastStartsText(kFoldProgramFilesX86, item)) {
      c = Text(kFoldProgramFiles) + rest;
      record = 5;
    }
    if (record == 0 || rest.empty()) continue;
    c = TrimIncludeTrailingBackslash(c);
    if (!FastSameText(c, item) && FoldTwinExists(c, true)) accept(c, record, item);
  }
  // Profile twins: the same folder under every profile.
  auto profileTwins = [&](TextView tag, bool (*source)(TextView), const TStringList& roots, int32_t skip,
                          int32_t record, bool testCandidate) {
    for (const Text& item : items) {
      if (!ExpandData_HasTimeLeft()) return;
      if (!source(item) || !ExpandMark(tag, item)) continue;
      const Text rest = FoldAfterBackslash(item, skip);
      if (Length(rest) <= 1) continue;
      for (const Text& root : roots) {
        const Text c = TrimIncludeTrailingBackslash(root + rest);
        // The source itself turns up among the candidates when its own profile's root is tried,
        // and is passed over here.
        if (FastSameText(c, item) || !FoldTwinExists(c, true)) continue;
        // Ownership is asked of the source item for records 6 and 7, but of the candidate itself
        // for record 8.
        if (IsPathOfApp(testCandidate ? TextView(c) : TextView(item))) accept(c, record, item);
      }
    }
  };
  profileTwins(u"edd5", [](TextView i) { return FastStartsText(u"c:\\programdata\\", i); }, userDirs, 2, 6, false);
  profileTwins(u"edd6", [](TextView i) { return FastStartsText(u"c:\\users\\", i); }, userDirs, 3, 7, false);
  profileTwins(
      u"edd7",
      [](TextView i) { return FastStartsText(u"c:\\users\\", i) && FastContainsText(u"\\appdata\\", i); },
      appData, 5, 8, true);
}

// Works in two parts: files under one Program Files root are tried under the other, then running
// executables are matched by folder. Both return their finds through `result` and note the source
// in FAllDataEx.
void TApp::ExpandData_Files(const TStringList& items, TStringList& result) {
  if (!FoldInNormalScan()) return;
  for (const Text& item : items) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!ExpandMark(u"edf1", item)) continue;
    Text c;
    TextView record;
    if (FastStartsText(kFoldProgramFiles, item)) {
      c = Text(kFoldProgramFilesX86) + FoldAfterBackslash(item, 2);
      record = u"TApp.ExpandData_Files-1: ";
    } else if (FastStartsText(kFoldProgramFilesX86, item)) {
      c = Text(kFoldProgramFiles) + FoldAfterBackslash(item, 2);
      record = u"TApp.ExpandData_Files-2: ";
    } else {
      continue;
    }
    if (!FoldTwinExists(c, false)) continue;
    result.Add(c);
    FAllDataEx.AddValue(FastLowerCase(c), Text(record) + item);
  }
  // A running executable counts only in a folder that is itself data of the
  // program, its parent or grandparent; a folder that merely lies inside the
  // program's data would let one shared parent claim every program below it.
  const TStringList running = *GLOB_RunningExes;
  // The list is a copy, so the loop stays steady if messages processed by ExpandData_HasTimeLeft
  // lead to a change of the global one.
  for (const Text& exe : running) {
    if (!ExpandData_HasTimeLeft()) return;
    if (exe.empty() || exe.back() == u'\\') continue;
    Text dir = ExpandPathDir(exe);
    if (Length(dir) <= 4 || IsCommonSharedDataPath(dir) || IsOwnItem(exe)) continue;
    TextView record;
    // The record tells how far up the match was: 3 for the executable's folder, 4 for its parent,
    // 5 for its grandparent. With "c:\apps\foo\" as data, "c:\apps\foo\bin\x\a.exe" matches as
    // record 5; one folder deeper would not match. Reaching a shared folder ends the climb without
    // a match.
    for (TextView r : {u"TApp.ExpandData_Files-3: ", u"TApp.ExpandData_Files-4: ", u"TApp.ExpandData_Files-5: "}) {
      if (Length(dir) <= 4 || IsCommonSharedDataPath(dir)) break;
      if (IsOwnItem(dir)) {
        record = r;
        break;
      }
      dir = ExtractParentPath(dir);
    }
    if (record.empty()) continue;
    result.Add(exe);
    FAllDataEx.AddValue(FastLowerCase(exe), Text(record) + exe);
  }
}

// Three stages: shortcuts with a target, shortcuts without one, and copies of the program's own
// .lnk files in other shortcut folders. When the pass runs again under the same marks only the
// last stage has work, for .lnk files added in the meantime.
void TApp::ExpandData_Files_Shortcuts() {
  if (!FoldInNormalScan()) return;
  const TMachineShortcutIndex& index = MachineShortcutIndex();
  const TStringList& shortcuts = index.Shortcuts();
  constexpr TextView kCaller = u"TApp.ExpandData_Files_Shortcuts";
  const Text* names[] = {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx};
  // The machine's shortcuts are weighed once per expansion, when the first of
  // its two shortcut passes runs; the second finds them all weighed.
  if (ExpandMark(u"edfs1", kFoldEveryShortcut)) {
    // A shortcut can be this program's only by its name or by its target, or
    // the target's folder, lying in the program's data or main folder.
    auto candidates = [&] {
      // The index only narrows the field; the loop below decides. The keys are lower-cased because
      // the index compares exactly. The same position may come back from several keys, and the
      // sorted, duplicate-free result is what the upper_bound below relies on.
      std::vector<int32_t> found;
      FAllData.ForEachKey([&](TextView key) { index.AddTargetsFrom(FastLowerCase(key), found); });
      index.AddTargetsFrom(FastLowerCase(FMainAppDir), found);
      for (const Text* n : names)
        if (!n->empty()) index.AddNamed(FastLowerCase(*n), found);
      std::sort(found.begin(), found.end());
      found.erase(std::unique(found.begin(), found.end()), found.end());
      return found;
    };
    std::vector<int32_t> open = candidates();
    for (size_t next = 0; next < open.size();) {
      const int32_t at = open[next++];
      if (!ExpandData_HasTimeLeft()) return;
      const Text& s = shortcuts[at];
      if (GLOB_AllShortcuts_DoneAD->Exists(s) || IsDataAdded(s)) continue;
      Text target;
      GLOB_AllShortcuts->TryGetValue(s, target);
      // Applies to both ways in: a shortcut whose target fails this check is not taken for its
      // name either.
      if (target.empty() || !BCP_IsValidDetectionForApp(target, this)) continue;
      bool add = HasParentData(target);
      // The disk is asked last: its name rules a shortcut out for nothing.
      if (!add) {
        const Text base = ExtractFileNameNoExt(s);
        bool named = false;
        if (!IsInvalidDataElem(base))
          for (const Text* n : names) named = named || (!n->empty() && FastSameText(base, *n));
        // A matching name is enough only when the target is gone, as with a shortcut left behind.
        // If the target exists outside the program's folders, the shortcut stays out.
        add = named && !FileOrDirExists(target);
      }
      if (!add) continue;
      AddDataNoBypass(s, TPathType::ptFile, kCaller);
      // What it added may make later shortcuts this program's.
      open = candidates();
      // Continues after the current shortcut in the new list. If {2, 5, 9} becomes {2, 3, 5, 7, 9}
      // while 5 is handled, the next is 7; position 3 lies behind and is not visited, so one pass
      // over the shortcuts always ends.
      next = static_cast<size_t>(std::upper_bound(open.begin(), open.end(), at) - open.begin());
    }
  }
  if (ExpandMark(u"edfs2", kFoldEveryShortcut)) {
    for (const int32_t at : index.WithoutTarget()) {
      if (!ExpandData_HasTimeLeft()) return;
      const Text& s = shortcuts[at];
      if (IsDataAdded(s)) continue;
      Text target;
      // The target is read again, because the map may have gained one since the index noted the
      // shortcut as having none.
      GLOB_AllShortcuts->TryGetValue(s, target);
      if (!target.empty()) continue;
      const Text file = ExtractLastPathElement(s);
      bool qualifies = false;
      for (const Text* n : names) {
        // Without a target only the file name is left to judge by, so short names need a stricter
        // match. "Vault", with 5 letters, qualifies "Vault Help.lnk" but not "My Vault.lnk"; a
        // name of 7 letters or more may stand anywhere. Shorter names than 5 qualify nothing.
        qualifies = qualifies || (Length(*n) >= kFoldMinStartName && FastStartsText(*n, file)) ||
                    (Length(*n) >= kFoldMinContainedName && FastContainsText(*n, file));
      }
      if (qualifies && IsPathOfApp(s)) AddDataNoBypass(s, TPathType::ptFile, kCaller);
    }
  }
  // A copy, since AddDataNoBypass may grow FFiles during the loop.
  const std::vector<Text> files = FFiles.Strings();
  for (const Text& own : files) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastEndsText(u".lnk", own) || !ExpandMark(u"edfs3", own)) continue;
    const Text name = ExtractLastPathElement(own);
    // Only a folder whose listing held that name can hold it.
    for (const int32_t at : index.FoldersThatMayHold(name)) {
      const Text c = TrimIncludeTrailingBackslash((*GLOB_AllShortcutDirs)[at]) + name;
      if (FastSameText(c, own) || IsOwnItem(c)) continue;
      // A file of the same name elsewhere may belong to another program, so its own target must
      // lead back to this one. The cached existence test comes first and spares resolving
      // shortcuts that are not there.
      if (FileExistsCached(c) && IsPathOfApp(own) && HasParentData(ResolveShortcut(c)))
        AddDataNoBypass(c, TPathType::ptFile, kCaller);
    }
  }
}

// Follows the program's .lnk files to what they open and adds it. It keeps no marks, so a later
// call resolves every .lnk file again.
void TApp::ExpandData_Files_Shortcut_Targets() {
  if (!FoldInNormalScan()) return;
  const std::vector<Text> files = FFiles.Strings();
  for (const Text& own : files) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastEndsText(u".lnk", own)) continue;
    const Text target = ResolveShortcut(own);
    // Targets in the Windows folder, in shared places or directly inside a shared folder are
    // dropped, because a shortcut to them says nothing about whose they are.
    if (Length(target) < kFoldMinTarget || FastStartsText(u"c:\\windows\\", target) ||
        !IsValidFilePath(target, false, false) || IsCommonSharedDataPath(target) ||
        IsCommonSharedDataPath(ExpandPathDir(target)) || !IsPathOfApp(target))
      continue;
    constexpr TextView kCaller = u"TApp.ExpandData_Files_Shortcut_Targets";
    // The disk decides the kind: a folder is stored with its trailing backslash, and a target that
    // is neither file nor folder adds nothing.
    if (FileExistsCached(target)) {
      AddDataNoBypass(target, TPathType::ptFile, kCaller);
    } else if (DirExistsCached(target)) {
      AddDataNoBypass(TrimIncludeTrailingBackslash(target), TPathType::ptDir, kCaller);
    }
  }
}

// Collects the program's executables first, checking each against the compatibility store, and
// then looks up their names under the ShellCompatibility keys. A main executable under
// "c:\Windows" turns the pass off.
void TApp::ExpandData_via_ExeFiles() {
  if (!FoldInNormalScan() || FAppType_Special_MS || FastStartsText(u"c:\\Windows", FMainExeFile) || FFiles.Empty())
    return;
  constexpr TextView kCaller = u"TApp.ExpandData_via_ExeFiles";
  TStringList names;
  const std::vector<Text> files = FFiles.Strings();
  for (const Text& file : files) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastEndsText(u".exe", file) || !ExpandMark(u"edvef1", file) || !IsPathOfApp(file)) continue;
    const Text n = ExtractLastPathElement(file);
    const Text b = ExtractFileNameNoExt(file);
    // A generic file name would match the keys of unrelated programs, so it is not looked up by
    // name. The store below is still checked for it, since that goes by full path.
    if (!GenericPathElements_Exists(b) && !GenericPathElements_Exists(TrimToLettersPlus(b, false))) {
      names.Add(n);
      // The other bitness may have left its own key: "foo32.exe" also queues "foo64.exe", and the
      // reverse.
      if (FastContainsText(u"32", n)) names.Add(ReplaceTextIgnoreCase(n, u"32", u"64"));
      if (FastContainsText(u"64", n)) names.Add(ReplaceTextIgnoreCase(n, u"64", u"32"));
    }
    platform::RegValue value;
    // The store names its values after the full path of the executable, so the file itself serves
    // as the value name and only its presence matters.
    if (GLOB_Registry->ReadValue(platform::RegRoot::CurrentUser, kFoldCompatStoreKey, file, value) !=
        platform::Status::Ok)
      continue;
    const Text entry = Text(kFoldCompatStoreItem) + file;
    if (IsPathOfApp(entry)) AddDataNoBypass(entry, TPathType::ptRegEntry, kCaller);
    // Reached only by executables found in the store. The first one that is no installer or helper
    // becomes the main executable, and only while none is known.
    if (FMainExeFile.empty() && !IsInstallerOrHelperFileName(file)) SetMainExeFile(file, kCaller, false);
  }
  for (const Text& n : names) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!ExpandMark(u"edvef2", n)) continue;
    for (const Text& prefix : kFoldShellCompatKeys) {
      const Text key = prefix + n + u"\\";
      // The key is noted before it is tested, so it is looked at once whatever the outcome.
      if (!ExpansionMemos().pathDoesNotExist.TryAdd(FastLowerCase(key))) continue;
      if (IsPathOfApp(key) && RegPathExistsCached(key)) AddDataNoBypass(key, TPathType::ptRegKey, kCaller);
    }
  }
}

void TApp::ExpandData_via_TempPaths() {
  if (!FoldInNormalScan() || FAppType_Special_MS) return;
  // Without name elements there is nothing to recognise an item by, so the pass ends here.
  const TStringList elems = GetFuzzyNameSearchElems(false);
  if (elems.Empty()) return;
  TFastStringSearch search(elems);
  const TStringList items = *GLOB_TempItems;
  for (const Text& item : items) {
    if ((GLOB_SystemAppPathMarkers != nullptr && GLOB_SystemAppPathMarkers->HasMatch(item)) || IsDataAdded(item))
      continue;
    // The item is cut down to its telling part and rid of generic words before the search, so a
    // common word in the path cannot produce a match. IsPathOfApp has the last word on a match.
    const Text part = RemoveGenericWords(ReduceItemToAppPart(item), this);
    if (!search.HasMatch(part) || !IsPathOfApp(item)) continue;
    // "Foomark Tools.log" is not Foomark's because it begins with its name.
    if (IsNamedAfterALongerNamedSibling(item, *this)) continue;
    // The trailing backslash alone tells a folder from a file here; the disk is not asked.
    if (!item.empty() && item.back() == u'\\')
      AddDataNoBypass(item, TPathType::ptDir, u"TApp.ExpandData_via_TempPaths-1");
    else
      AddDataNoBypass(item, TPathType::ptFile, u"TApp.ExpandData_via_TempPaths-2");
  }
}

// Goes through the registry entries and keys no program has claimed. Each must match the broad
// name and publisher search and, with generic words removed, the narrower name search, before
// IsPathOfApp is asked.
void TApp::ExpandData_via_PotentiallyMissedData() {
  if (!FoldInNormalScan() || FAppType_Special_MS || !FAllFuzzyNameAndPubElems_FSS) return;
  const TStringList elems = GetFuzzyNameSearchElems(false);
  if (elems.Empty()) return;
  TFastStringSearch search(elems);
  const TStringList entries = *GLOB_PotentiallyMissedEntries;
  for (const Text& e : entries) {
    const int32_t sep = FastPosText(u"\\ :", e);
    if (sep <= 0) continue;
    const Text value = Trim(CopyFrom(e, sep + 3));
    if (FAllFuzzyNameAndPubElems_FSS->HasMatch(e) && !IsDataAdded(e) &&
        search.HasMatch(RemoveGenericWords(value, this)) && IsPathOfApp(e))
      AddDataNoBypass(e, TPathType::ptRegEntry, u"TApp.ExpandData_via_PotentiallyMissedData-1");
  }
  const TStringList keys = *GLOB_PotentiallyMissedKeys;
  for (const Text& k : keys) {
    // A key is judged by its last two elements: "...\Software\Foo\Bar" gives "Foo\Bar". Names
    // further up the path therefore cannot cause a match.
    const Text pair = ExtractLastPathElement(ExtractParentPath(k)) + u'\\' + ExtractLastPathElement(k);
    if (FAllFuzzyNameAndPubElems_FSS->HasMatch(pair) && !IsDataAdded(k) &&
        search.HasMatch(RemoveGenericWords(pair, this)) && IsPathOfApp(k))
      AddDataNoBypass(k, TPathType::ptRegKey, u"TApp.ExpandData_via_PotentiallyMissedData-2");
  }
}
