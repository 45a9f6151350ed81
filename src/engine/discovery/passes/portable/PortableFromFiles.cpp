// Portable programs from shortcuts and from candidate program files whose
// names say "portable".
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/helpers/Shortcuts.h"
#include "engine/discovery/passes/portable/PortableCommon.h"
#include "engine/discovery/passes/portable/PortableFinders.h"
#include "engine/discovery/passes/portable/PortableNames.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// Paths under five characters, such as "c:\" or "c:\a", are passed over.
constexpr int32_t kShortestPortablePath = 5;

}  // namespace

void FindApps_PortableApps_From_Shortcuts() {
  constexpr TextView caller = u"FindApps_PortableApps_From_Shortcuts";
  for (const Text& shortcut : GLOB_AllShortcuts->GetKeys()) {
    // The shortcut's own name is judged before its target, so only shortcuts with a usable
    // portable name are resolved.
    const Text name = CleanPortableAppName(ExtractFileNameNoExt(shortcut));
    if (name.empty() || !IsValidAppName(name)) continue;
    const Text target = ResolveShortcut(shortcut);
    if (Length(target) < kShortestPortablePath || IsCommonSharedDataPath(target) || IsInPortablePlatform(target)) continue;
    if (GLOB_PortableAppsSkip->Exists(target)) continue;
    // Entered before anything is decided: FindApps_PortableApps_From_AllPotentialFiles looks up
    // the same parent path and leaves the folder alone, even when this shortcut makes no program.
    GLOB_PortableAppsSkip->Add(ExtractParentPath(target));
    // The folder index knows held folders only: a held executable answers
    // through the owner of its path.
    if (IsDataAdded(target) || FindApp_ByDataPath(target) != nullptr) {
      FindApp_AddDataToAppIfExists_Entry(target, target, shortcut, TPathType::ptFile, TDataType::dtFile, caller, true,
                                         false);
      continue;
    }
    Text publisher;
    // Targets that are not executables end here, before the publisher lookup.
    if (!FastEndsText(u".exe", target) || !IsNewPortableName(name, publisher)) continue;
    TStringList paths;
    paths.Add(shortcut);
    paths.Add(target);
    if (TApp* app = CreatePortableProgram(name, publisher, paths, caller)) app->SetMainExeFile(target, caller, false);
  }
}

void FindApps_PortableApps_From_AllPotentialFiles() {
  constexpr TextView caller = u"FindApps_PortableApps_From_AllPotentialFiles";
  // The list as earlier scans of the run left it: the step that fills it comes later in the scan.
  for (const Text& file : GLOB_AllPotentialSoftwareFilesSafe->Strings()) {
    const Text folder = ExtractParentPath(file);
    if (Length(folder) < kShortestPortablePath || IsCommonSharedDataPath(folder) ||
        GLOB_PortableAppsSkip->Exists(folder) || IsDataAdded(folder))
      continue;
    if (IsInPortablePlatform(file) || !FastEndsText(u".exe", file)) continue;
    const Text name = CleanPortableAppName(ExtractFileNameNoExt(file));
    // One executable without a known portable name rules out its folder: files of that folder
    // later in the list stop at the skip test above.
    if (name.empty()) {
      GLOB_PortableAppsSkip->Add(folder);
      continue;
    }
    Text publisher;
    if (IsNewPortableName(name, publisher)) CreatePortableFromExe(name, publisher, file, caller);
  }
}

// The order matters. The first two finders and m1 fill GLOB_PortableAppsSkip, which m1 and m2a
// read, and programs made by one finder make names and paths count as taken for the next. m3 does
// not read the skip list and relies on ownership and name tests alone.
void FindApps_PortableApps() {
  FindApps_PortableApps_From_Shortcuts();
  FindApps_PortableApps_From_AllPotentialFiles();
  FindApps_PortableApps_From_ProgDirs_m1();
  FindApps_PortableApps_From_ProgDirs_m2a();
  FindApps_PortableApps_From_ProgDirs_m3();
}
