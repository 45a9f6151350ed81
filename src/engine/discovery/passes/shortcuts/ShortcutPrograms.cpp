// Programs from the shortcuts into a program root whose folder names a
// common program.
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/CommonProgramName.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/passes/shortcuts/ShortcutNames.h"
#include "engine/discovery/passes/shortcuts/ShortcutPasses.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/PlatformUninstallString.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr int32_t kShortestProgramPath = 5;
constexpr TextView kShortcutProgramCaller = u"FindApps_Files_From_Shortcuts_m4";

// The program root the target lies in; empty when none.
Text ProgramRootOf(TextView target) {
  for (const platform::KnownFolder folder : {platform::KnownFolder::ProgramFilesX86, platform::KnownFolder::ProgramFiles}) {
    // A known folder that gives no path is passed over.
    const Text root = KnownDir(folder);
    if (!root.empty() && FastStartsText(root, target)) return root;
  }
  return Text();
}

}  // namespace

// Makes a program from a shortcut's target when the folders just below the program root carry a
// common program name. It reads the marks of the three earlier shortcut passes, so it has to run
// after them to see what they left without an owner.
void FindApps_Files_From_Shortcuts_m4() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  for (const Text& shortcut : GLOB_AllShortcuts->GetKeys()) {
    if (GLOB_AllShortcuts_DoneAD->Exists(shortcut)) continue;
    const Text target = ResolveShortcut(shortcut);
    // Just an executable counts as evidence of a program; a shortcut to a document or a web page
    // is dropped here.
    if (Length(target) < kShortestProgramPath || !FastEndsText(u".exe", target) || !IsValidFilePath(target, false, false))
      continue;
    const Text root = ProgramRootOf(target);
    // The marker list may be absent, and then the Windows test is left out.
    if (root.empty() || (GLOB_MSWindowsMarkers != nullptr && GLOB_MSWindowsMarkers->HasMatch(target))) continue;
    // The folder that holds the executable, which can lie deeper than the two names read from it
    // below. One that already has an owner founds no second program.
    const Text folder = ExtractParentPath(target);
    if (Length(folder) < kShortestProgramPath || !IsValidFilePath(folder, false, false) ||
        IsCommonSharedDataPath(folder) || IsDataAdded(folder) || IsPlatformUninstallString(folder))
      continue;
    // An executable directly in the root names no program folder.
    const TProgramFolderNames parts = ProgramFolderNames(folder, root);
    if (parts.FFirst.empty()) continue;
    const Text pair = parts.FSecond.empty() ? Text() : parts.FFirst + u" " + parts.FSecond;
    // The longer name is preferred: for "acme\writer\bin\" the pair "acme writer" is used if it is
    // a common program name, else "acme" alone, which the next line then has to confirm.
    const Text name = IsCommonProgramName(pair) ? pair : parts.FFirst;
    if (!IsCommonProgramName(name)) continue;
    const Text publisher = GetPublisherForAppName(name);
    // A program already listed under this name and publisher is left as it is, and the shortcut is
    // not added to it here.
    if (IsAppNameAdded(name, publisher)) continue;
    TStringList paths;
    paths.Add(folder);
    paths.Add(shortcut);
    TApp* app = FindApp_AddOrGetApp(name, publisher, kKindOrdinary, paths, u"FindApps_Files_From_Shortcuts_m4-1",
                                    TAppType::appNotSet);
    if (app == nullptr) continue;
    app->AddData(shortcut, TPathType::ptFile, u"FindApps_Files_From_Shortcuts_m4-2", false);
    // The executable's own folder is recorded, not the top folder that gave the name:
    // "...\acme\writer\bin\" in the example above.
    app->AddData(folder, TPathType::ptNotSet, u"FindApps_Files_From_Shortcuts_m4-3", false);
    // Fills an empty detection source and leaves an existing one alone.
    if (app->DetectionSource().empty()) app->SetDetectionSource(kShortcutProgramCaller);
  }
}
