// The closing potential-data passes, the Store package data of a program and
// the uninstall facts read once more from its keys.
#include <exception>

#include "engine/discovery/helpers/RegistryProperties.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/packages/PackageNameComparison.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/RegistryNotation.h"
#include "engine/model/expansion/ExpansionSteps.h"
#include "engine/model/expansion/NameElemMatch.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kPotMaxParents = 5;
constexpr int32_t kPotMinParent = 5;
constexpr int32_t kPotMaxCycles = 32;
constexpr int32_t kPotMinStoreId = 8;
constexpr int32_t kPotMinPackageFolder = 9;
constexpr TextView kPotWindowsApps = u"c:\\program files\\windowsapps\\";
constexpr TextView kPotUninstallEntries = u"\\CurrentVersion\\Uninstall\\";
const Text kPotStoreSettingsKeys[] = {
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\UserData\\UninstallTimes\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\RegisteredApplications\\",
    u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ContentDeliveryManager\\SuggestedApps\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\UserData\\UninstallTimes\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\RegisteredApplications\\",
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\ContentDeliveryManager\\SuggestedApps\\"};

bool PotInNormalScan() { return GLOB_ScanMode == TScanMode::smNormal; }

int64_t PotTotal(const TItemList& a, const TItemList& b, const TItemList& c, const TItemList& d) {
  // The first count is widened, so the sum of the four is formed in 64 bits.
  return int64_t{a.Count()} + b.Count() + c.Count() + d.Count();
}

// The n-th "\"-separated element of a path (1-based).
Text PotPathElement(TextView path, int32_t n) {
  size_t start = 0;
  for (int32_t i = 1; i < n; ++i) {
    const size_t slash = path.find(u'\\', start);
    if (slash == TextView::npos) return Text();
    start = slash + 1;
  }
  const size_t end = path.find(u'\\', start);
  return Text(path.substr(start, end == TextView::npos ? TextView::npos : end - start));
}

}  // namespace

// Climbs from each known item towards its root, at most five parents, and adds the nearest one
// named after the publisher as potential data. From "c:\data\acme\tool\bin\" the first parent is
// "...\tool\" and the second "...\acme\", which fits the publisher "Acme". Folders and keys must
// also pass IsPathOfApp; parents found through files and values are added without it.
void TApp::ExpandData_PotData_m1() {
  if (FAppType_Special_MS || !PotInNormalScan()) return;
  struct TSource {
    const TItemList* FList;
    TextView FTag;
    TPathType FKind;
    TextView FCallerID;
    bool FOwnTest;
  };
  const TSource sources[] = {
      {&FRegKeys, u"edpm11", TPathType::ptRegKey, u"ExpandData_PotData_m1-1", true},
      {&FDirs, u"edpm12", TPathType::ptDir, u"ExpandData_PotData_m1-2", true},
      {&FRegEntries, u"edpm13", TPathType::ptRegKey, u"ExpandData_PotData_m1-3", false},
      {&FFiles, u"edpm14", TPathType::ptDir, u"ExpandData_PotData_m1-4", false},
  };
  for (const TSource& source : sources) {
    // A copy, so the loop stays valid whatever the adding calls do to the member lists.
    const std::vector<Text> items = source.FList->Strings();
    for (const Text& item : items) {
      if (!ExpandData_HasTimeLeft()) return;
      if (!ExpandMark(source.FTag, item)) continue;
      // Value items go through ExpandPath; the others are only lowered. A file's parents are
      // folders, hence its kind ptDir above.
      Text p = source.FKind == TPathType::ptRegKey && !source.FOwnTest ? ExpandPath(item) : FastLowerCase(item);
      for (int32_t i = 0; i < kPotMaxParents; ++i) {
        p = ExtractParentPath(p);
        // Parents only get shorter, so the climb ends here, whereas a shared folder or a foreign
        // name only moves it one level up.
        if (Length(p) < kPotMinParent) break;
        if (IsCommonSharedDataPath(p)) continue;
        const Text e = ExtractLastPathElement(p);
        if (IsInvalidSearchElem(e) || !(IsSameNameElem(e, FAppPublisher) || IsSameNameElem(e, FAppPublisherEx)))
          continue;
        if (source.FOwnTest) {
          // A refusal moves on to the next parent, not to the next item.
          if (!IsPathOfApp(p)) continue;
          FAllDataEx.AddValue(p, u"TApp.ExpandData_PotData_m1: " + item);
        }
        AddPotData(p, source.FKind, source.FCallerID);
        // Only the nearest fitting parent is added for an item.
        break;
      }
    }
  }
}

// Runs the potential data through the four expansions until a whole cycle adds nothing, since what
// one cycle adds is there for the next to expand. The time limit and the cycle limit can stop it
// earlier, and an exception ends it with the data added so far still in the lists.
void TApp::ExpandData_PotData_m2() {
  if (!PotInNormalScan()) return;
  try {
    for (int32_t cycle = 1; cycle <= kPotMaxCycles; ++cycle) {
      if (!ExpandData_HasTimeLeft()) return;
      const int64_t before = PotTotal(FPotData_DIR, FPotData_FILE, FPotData_KEY, FPotData_ENTRY);
      const TExpansionStep steps[] = {
          {&TApp::ExpandData_Dirs, &FPotData_DIR, TPathType::ptDir, u"TApp.ExpandData_PotData_m2-1"},
          {&TApp::ExpandData_Files, &FPotData_FILE, TPathType::ptFile, u"TApp.ExpandData_PotData_m2-2"},
          {&TApp::ExpandData_RegKeys, &FPotData_KEY, TPathType::ptRegKey, u"TApp.ExpandData_PotData_m2-3"},
          {&TApp::ExpandData_RegEntries, &FPotData_ENTRY, TPathType::ptRegEntry, u"TApp.ExpandData_PotData_m2-4"},
      };
      RunExpansionSteps(*this, steps, true);
      if (PotTotal(FPotData_DIR, FPotData_FILE, FPotData_KEY, FPotData_ENTRY) == before) return;
    }
  } catch (const std::exception&) {
  }
}

// Takes the package names from data already collected: FPackageName4 from the first "appx" class
// key, FPackageName1 and the uninstall command from the first folder under WindowsApps.
void TApp::DetectAppxPackage() {
  if (FPackageName4.empty()) {
    for (const Text& key : FRegKeys) {
      if (!ExpandData_HasTimeLeft()) break;
      if (!FastStartsText(u"HKEY_CLASSES_ROOT\\appx", key)) continue;
      SetPackageNameDo4(TrimTrailingBackslashes(PotPathElement(key, 2)));
      break;
    }
  }
  if (!FUninstalStringAppx.empty()) return;
  for (const Text& dir : FDirs) {
    if (!ExpandData_HasTimeLeft()) return;
    if (!FastStartsText(kPotWindowsApps, dir)) continue;
    // "c:", "program files" and "windowsapps" are elements 1 to 3, so the package folder is the
    // fourth.
    const Text full = TrimCharsFromEnds(PotPathElement(dir, 4), u" \\", false, false);
    const size_t underscore = full.find(u'_');
    // At least eight characters must stand before the underscore: "Acme.App_1.0" has it at index 8
    // and gives "Acme.App". The first WindowsApps folder decides; if it does not fit, no other is
    // tried.
    if (Length(full) < kPotMinPackageFolder || underscore == Text::npos || underscore < 8) return;
    if (FPackageName1.empty()) SetPackageNameDo1(full);
    // The folder name comes from the machine: only a name of the package
    // character set reaches the command, and then quoted.
    SetAppxUninst(MakeAppxUninstallCommand(Trim(TextView(full).substr(0, underscore))));
    return;
  }
}

void TApp::ExpandData_via_AppX() {
  // FPackageName3 alone does not start these passes.
  if (!PotInNormalScan() || (FPackageName1.empty() && FPackageName2.empty() && FPackageName4.empty())) return;
  ExpandData_via_AppX_m1();
  ExpandData_via_AppX_m2();
  ExpandData_via_AppX_m3();
}

void TApp::ExpandData_via_AppX_m1() {
  const TStringList storage = *GLOB_AppxStorageKeys;
  for (const Text& key : storage) {
    if (!ExpandData_HasTimeLeft()) return;
    if (Length(ExtractLastPathElement(key)) >= kPotMinStoreId && HasAppxModelIDMatch(ExtractLastPathElement(key)) &&
        !IsOwnItem(key))
      AddDataNoBypass(key, TPathType::ptRegKey, u"ExpandData_via_AppX-1-1");
  }
  if (!FPackageName4.empty()) {
    // AddDataNoBypass gets only a key seen to exist here; the values below leave that test to
    // AddDataIfExists.
    const Text key = u"hkey_classes_root\\" + FPackageName4 + u"\\";
    if (!IsOwnItem(key) && RegPathExistsCached(key))
      AddDataNoBypass(key, TPathType::ptRegKey, u"ExpandData_via_AppX-1-2");
  }
  for (const Text& settings : kPotStoreSettingsKeys) {
    if (!ExpandData_HasTimeLeft()) return;
    for (const Text& id : FAllAppxIDs_Main) {
      const Text value = settings + u" : " + id;
      if (!IsOwnItem(value)) AddDataIfExists(value, TPathType::ptRegEntry, u"ExpandData_via_AppX-1-3");
    }
  }
}

// Builds the folders where Windows keeps a package's user data, program files and repository entry
// from each known id. The id itself ties the first and the last to the program; the WindowsApps
// folder must also pass IsPathOfApp.
void TApp::ExpandData_via_AppX_m2() {
  for (const Text& id : FAllAppxIDs_Main) {
    if (Length(id) < kPotMinStoreId) continue;
    for (const Text& appData : *GLOB_AllUserAppDataDirs) {
      const Text folder = TrimIncludeTrailingBackslash(appData) + u"Packages\\" + id + u"\\";
      if (!IsOwnItem(folder)) AddDataIfExists(folder, TPathType::ptDir, u"ExpandData_via_AppX-2-1");
    }
    const Text installed = u"C:\\Program Files\\WindowsApps\\" + id + u"\\";
    if (!IsOwnItem(installed) && IsPathOfApp(installed))
      AddDataIfExists(installed, TPathType::ptDir, u"ExpandData_via_AppX-2-2");
    const Text repository = u"C:\\ProgramData\\Microsoft\\Windows\\AppRepository\\" + id + u"\\";
    if (!IsOwnItem(repository)) AddDataIfExists(repository, TPathType::ptDir, u"ExpandData_via_AppX-2-3");
  }
}

// Goes the other way from ExpandData_via_AppX_m2: it starts from the folder names listed under
// WindowsApps, so that folders whose full name is not among the ids can still be matched by
// package name.
void TApp::ExpandData_via_AppX_m3() {
  if (GLOB_WindowsAppsDirNames->Empty()) return;
  for (const Text& name : *GLOB_WindowsAppsDirNames) {
    const Text folder = u"C:\\Program Files\\WindowsApps\\" + name + u"\\";
    if (IsOwnItem(folder)) continue;
    TextView caller;
    if (FAllAppxIDs_Main.IndexOf(name) >= 0) {
      caller = u"ExpandData_via_AppX-3-1";
    } else if (!FPackageName1.empty()) {
      // FPackageName2 is consulted only when FPackageName1 is empty, not when FPackageName1 fails
      // to match.
      if (IsSamePackageName(FPackageName1, name)) caller = u"ExpandData_via_AppX-3-2";
    } else if (!FPackageName2.empty() && IsSamePackageName(FPackageName2, name)) {
      caller = u"ExpandData_via_AppX-3-3";
    }
    if (!caller.empty()) AddDataIfExists(folder, TPathType::ptDir, caller);
  }
}

void TApp::ExpandData_Misc() {
  constexpr TextView kCaller = u"TApp.ExpandData_Misc";
  const std::vector<Text> keys = FRegKeys.Strings();
  for (const Text& key : keys) {
    // Leaves the loop, not the method, so the publisher can still be filled in when time is up.
    if (!ExpandData_HasTimeLeft()) break;
    if (!FastContainsText(u"\\Software\\", key)) continue;
    const Text exe = ReadRegDataEx(key, 2);
    // A key may name a file that is not the program's, so the path must be an .exe outside Windows
    // and the shared folders, and must pass IsPathOfApp last.
    if (IsValidFilePath(exe, false, false) && FastEndsText(u".exe", exe) && !FastStartsText(u"c:\\windows\\", exe) &&
        !IsCommonSharedDataPath(exe) && !FastContainsText(u"\\package", exe) && IsPathOfApp(exe))
      AddDataNoBypass(exe, TPathType::ptFile, kCaller);
    // The command a removal runs comes only from an uninstall entry, never
    // from another key the program happens to own.
    if (FUninstallString.empty() && FastContainsText(kPotUninstallEntries, key)) {
      const Text command = ReadRegDataEx(key, 4);
      const std::optional<platform::RegRoot> root = GetRootKeyFromStr(key);
      // A root that cannot be recognised is treated as a per-user one.
      if (!command.empty()) SetUninstallString(command, kCaller, !root || IsPerUserRoot(*root));
    }
    // Uses the command just set or one known before; only a path ending in ".exe" is kept.
    if (!FUninstallString.empty() && FUninstallerExe.empty()) {
      const Text uninstaller = ExtractExePathFromCommandLine(FUninstallString);
      if (FastEndsText(u".exe", uninstaller)) FUninstallerExe = uninstaller;
    }
    // The first key that yields a version wins.
    if (FVersion.empty()) FVersion = ReadRegDataEx(key, 7);
  }
  // The blank belongs to the test: "Microsofty" would not count.
  if (FAppPublisher.empty() && FastStartsText(u"microsoft ", FAppName))
    SetPublisher(u"Microsoft Corporation", kCaller);
}
