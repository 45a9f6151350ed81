// The profiles' shortcuts given to the programs of their targets, working
// folders and names.
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/discovery/passes/shortcuts/ShortcutNames.h"
#include "engine/discovery/passes/shortcuts/ShortcutPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// In UTF-16 units: "c:\a" is too short, "c:\ab" is long enough.
constexpr int32_t kShortestShortcutPath = 5;
// The starting folder counts as the first, so the climb reaches at most four levels above it.
constexpr int32_t kFoldersTried = 5;

bool IsNormalScanForShortcuts() { return GLOB_ScanMode == TScanMode::smNormal; }

// The shortcuts no earlier pass has handled.
TStringList OpenShortcuts() {
  // A copy, so the passes can mark shortcuts as done while they walk it. A shortcut marked by one
  // pass is absent from the list the next pass builds.
  TStringList open;
  GLOB_AllShortcuts->ForEachKey([&open](TextView shortcut) {
    if (!GLOB_AllShortcuts_DoneAD->Exists(shortcut)) open.Add(Text(shortcut));
  });
  return open;
}

bool IsUsablePath(TextView path) {
  return Length(path) >= kShortestShortcutPath && IsValidFilePath(path, false, false);
}

bool GiveShortcut(TextView found, TextView term, TDataType termType, TextView shortcut, TextView callerID) {
  return FindApp_AddDataToAppIfExists_Entry(found, term, shortcut, TPathType::ptFile, termType, callerID, false, false);
}

// Gives the shortcut to the program of its name; true when one took it.
bool GiveShortcutByName(TextView name, TextView shortcut, TextView callerID) {
  if (name.empty() || IsInvalidSearchElem(name)) return false;
  TApp* app = FindApp_ByName(name, u"");
  // A program that already holds the shortcut does not count as taking it, so the caller goes on
  // to its next form of the name.
  if (app == nullptr || app->HasData(shortcut, 0)) return false;
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, shortcut, TPathType::ptFile, callerID);
  return true;
}

}  // namespace

// Goes from the surest evidence to the weakest: the target itself, then its folder, then the
// folders above. A shortcut that finds no owner is left unmarked for the later passes, except one
// into the icon cache.
void FindApps_Files_From_Shortcuts_m1() {
  if (!IsNormalScanForShortcuts()) return;
  for (const Text& shortcut : OpenShortcuts()) {
    // Done before the target is tested, so a shortcut without a usable target still contributes
    // its folder. FindApps_Files_From_ProgramFiles reads this list for its roots.
    GLOB_AllShortcutDirs->Add(ExpandPathDir(shortcut));
    const Text target = ResolveShortcut(shortcut);
    if (!IsUsablePath(target)) continue;
    // A target in the icon cache lies in no program's folder, so the name it carries is used
    // instead. The shortcut is marked done whether or not a program took it, which keeps the
    // folder search below and the later passes away from it.
    if (FastContainsText(u"\\appiconcache\\", target)) {
      const Text name = IconCacheTargetName(target);
      if (!name.empty())
        GiveShortcut(target, name, TDataType::dtAppName, shortcut, u"FindApps_Files_From_Shortcuts_m1-0");
      GLOB_AllShortcuts_DoneAD->Add(shortcut);
      GLOB_AllShortcuts_DoneAD->Add(target);
      continue;
    }
    // A shared path is not offered as a whole, but its folders are still tried below.
    if (!IsCommonSharedDataPath(target) &&
        GiveShortcut(target, target, TDataType::dtDirOrFile, shortcut, u"FindApps_Files_From_Shortcuts_m1-1")) {
      GLOB_AllShortcuts_DoneAD->Add(shortcut);
      GLOB_AllShortcuts_DoneAD->Add(target);
      continue;
    }
    const Text targetDir = ExpandPathDir(target);
    if (!IsUsablePath(targetDir)) continue;
    Text folder = targetDir;
    // For "c:\program files\acme\writer\bin\writer.exe" the climb starts at "bin" and goes on to
    // "writer" and "acme". The nearest folder with an owner wins.
    for (int32_t i = 0; i < kFoldersTried && !folder.empty(); ++i, folder = ExtractParentPath(folder)) {
      // A shared folder is passed over, yet uses up one of the five tries.
      if (IsCommonSharedDataPath(folder)) continue;
      if (GiveShortcut(targetDir, folder, TDataType::dtDir, shortcut, u"FindApps_Files_From_Shortcuts_m1-2")) {
        // The folder that led to the owner is marked too, not just the shortcut and its target.
        for (const Text& done : {shortcut, target, folder}) GLOB_AllShortcuts_DoneAD->Add(done);
        break;
      }
    }
  }
}

void FindApps_Files_From_Shortcuts_m2() {
  if (!IsNormalScanForShortcuts()) return;
  for (const Text& shortcut : OpenShortcuts()) {
    const Text workDir = ResolveShortcut2(shortcut);
    if (!IsUsablePath(workDir)) continue;
    Text folder = workDir;
    // The length test also ends the climb at the drive: "c:\" has three units and is not asked
    // for.
    for (int32_t i = 0; i < kFoldersTried && Length(folder) >= kShortestShortcutPath;
         ++i, folder = ExtractParentPath(folder)) {
      if (IsCommonSharedDataPath(folder)) continue;
      // Here the folder being tried is both the path found and the term; the first pass keeps the
      // target's folder as the path found throughout its climb.
      if (GiveShortcut(folder, folder, TDataType::dtDir, shortcut, u"FindApps_Files_From_Shortcuts_m2")) {
        GLOB_AllShortcuts_DoneAD->Add(shortcut);
        GLOB_AllShortcuts_DoneAD->Add(folder);
        break;
      }
    }
  }
}

void FindApps_Files_From_Shortcuts_m3() {
  if (!IsNormalScanForShortcuts()) return;
  for (const Text& shortcut : OpenShortcuts()) {
    // The full name goes first, so a program really called "Start Something" is matched before the
    // cleaned name "Something" is tried.
    const Text name = ExtractFileNameNoExt(shortcut);
    if (GiveShortcutByName(name, shortcut, u"FindApps_Files_From_Shortcuts_m3-1")) {
      GLOB_AllShortcuts_DoneAD->Add(shortcut);
      continue;
    }
    const Text clean = CleanShortcutName(name);
    // Cleaning only removes units, so an equal length means the same name, which has just failed.
    if (Length(clean) < Length(name) && GiveShortcutByName(clean, shortcut, u"FindApps_Files_From_Shortcuts_m3-2"))
      GLOB_AllShortcuts_DoneAD->Add(shortcut);
  }
}
