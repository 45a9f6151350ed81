/*
 * Holds the scan's steps as one ordered constant array and answers, for a scan mode, whether a
 * row's gates are open. RunScanRows walks the rows front to back: group 0 rows run without a
 * handler, while adjacent rows sharing another group number run inside one try block. RunRow asks
 * DriverGateOpen only where the gate differs from the previous row's, calls the row's function and
 * then makes a progress step if the row is marked for it. Row order is therefore behaviour: moving
 * a row can split an error group or change when a gate is tested.
 */
#include "engine/discovery/scan/ScanPassTable.h"

#include "engine/discovery/browser/BrowserPasses.h"
#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/installer/InstallerPasses.h"
#include "engine/discovery/muicache/MuiCachePass.h"
#include "engine/discovery/passes/builtin/BuiltinApps.h"
#include "engine/discovery/passes/platforms/PlatformFinders.h"
#include "engine/discovery/passes/portable/PortableFinders.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"
#include "engine/discovery/passes/shortcuts/ShortcutPasses.h"
#include "engine/discovery/passes/traces/TracePasses.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/discovery/scan/ScanRowSteps.h"
#include "engine/discovery/shell/ShellPasses.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/discovery/vendors/SoftwareKeyPasses.h"

namespace {

using enum TOwnGate;
using enum TDriverGate;

// RunRow makes the step after the row's function has returned, so a row behind a closed driver
// gate, or one that throws, adds nothing to the bar. A pass that returns early at its own gate
// still counts, since the driver sees only that it returned. Marking one more row kStep can raise
// GLOB_ProgressVal by 1 in smNormal and, if the row's gate is open, by 3 in smFaster; a total past
// kProgressScale is reported as a diagnostic.
constexpr bool kStep = true;
// Used for the opening running-apps step, the eight platform and app rows of group 2, the
// known-name rebuild in group 4 and the clean-up in group 14. InstalledApps_Init_RunningApps
// stands in the table twice, kNoStep as a context step and kStep as group 12, so the mark belongs
// to the row and not to the function.
constexpr bool kNoStep = false;

// clang-format off
const TScanRow kRows[] = {
    // Context steps, outside any error group.
    {u"InstalledApps_Init_RunningApps",                   ogNone,      dgNone,         0, kNoStep, InstalledApps_Init_RunningApps},
    {u"InstalledApps_Init_AllUserDirs",                   ogNone,      dgNone,         0, kStep,   InstalledApps_Init_AllUserDirs},
    {u"InstalledApps_Init_GLOB_DynBadSearchElems",        ogNone,      dgNone,         0, kStep,   InstalledApps_Init_GLOB_DynBadSearchElems},
    {u"InstalledApps_Init_AllUserRootkeys",               ogNone,      dgNone,         0, kStep,   InstalledApps_Init_AllUserRootkeys},
    {u"InstalledApps_Init_PackageDirs",                   ogNone,      dgNone,         0, kStep,   InstalledApps_Init_PackageDirs},
    {u"InstalledApps_Init_DangerousDirs",                 ogNone,      dgNone,         0, kStep,   InstalledApps_Init_DangerousDirs},
    {u"InstalledApps_Init_AllShortcuts",                  ogNone,      dgNone,         0, kStep,   InstalledApps_Init_AllShortcuts},
    {u"InstalledApps_Init_Path",                          ogNone,      dgNone,         0, kStep,   InstalledApps_Init_Path},
    {u"InstalledApps_Init_GLOB_AllAppMainDirs",           ogNone,      dgNone,         0, kStep,   InstalledApps_Init_GLOB_AllAppMainDirs},
    {u"InstalledApps_Init_GLOB_AllPotPortableAppDirs",    ogNone,      dgNone,         0, kStep,   InstalledApps_Init_GLOB_AllPotPortableAppDirs},
    {u"InstalledApps_Init_AllUserDirFiles",               ogNone,      dgNone,         0, kStep,   InstalledApps_Init_AllUserDirFiles},
    {u"InstalledApps_Init_GLOB_RiskyElements",            ogNone,      dgNone,         0, kStep,   InstalledApps_Init_GLOB_RiskyElements},
    {u"InstalledApps_Init_AllPotentialSoftwareDirsAll",   ogNone,      dgCandidates,   0, kStep,   InstalledApps_Init_AllPotentialSoftwareDirsAll},
    {u"InstalledApps_Init_AllPotentialSoftwareKeysAll",   ogNone,      dgCandidates,   0, kStep,   InstalledApps_Init_AllPotentialSoftwareKeysAll},
    // Finder passes in their error groups.
    {u"FindOther_Installed_Windows_BuiltinApps_m1",       ogNormal,    dgNone,         1, kStep,   FindOther_Installed_Windows_BuiltinApps_m1},
    {u"FindOther_Installed_Windows_BuiltinApps_m2",       ogNormal,    dgNone,         1, kStep,   FindOther_Installed_Windows_BuiltinApps_m2},
    {u"FindApps_Special_Chocolatey_Platform",             ogAll,       dgNone,         2, kNoStep, FindApps_Special_Chocolatey_Platform},
    {u"FindApps_Special_Chocolatey_Apps",                 ogAll,       dgNone,         2, kNoStep, FindApps_Special_Chocolatey_Apps},
    {u"FindApps_Special_Steam_Platform",                  ogAll,       dgNone,         2, kNoStep, FindApps_Special_Steam_Platform},
    {u"FindApps_Special_Steam_Games",                     ogAll,       dgNone,         2, kNoStep, FindApps_Special_Steam_Games},
    {u"FindApps_Special_PortableApps_Platform",           ogAll,       dgNone,         2, kNoStep, FindApps_Special_PortableApps_Platform},
    {u"FindApps_Special_PortableApps_Apps",               ogAll,       dgNone,         2, kNoStep, FindApps_Special_PortableApps_Apps},
    {u"FindApps_Special_BigFish_Platform",                ogAll,       dgNone,         2, kNoStep, FindApps_Special_BigFish_Platform},
    {u"FindApps_Special_BigFish_Games",                   ogAll,       dgNone,         2, kNoStep, FindApps_Special_BigFish_Games},
    {u"FindApps_Registry_Uninstall",                      ogAll,       dgNone,         3, kStep,   FindApps_Registry_Uninstall},
    {u"FindApps_PortableApps",                            ogAll,       dgNone,         3, kStep,   FindApps_PortableApps},
    {u"FindApps_Files_From_Shortcuts_m1",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Files_From_Shortcuts_m1},
    {u"FindApps_Files_From_Shortcuts_m2",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Files_From_Shortcuts_m2},
    {u"FindApps_Files_From_Shortcuts_m3",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Files_From_Shortcuts_m3},
    {u"FindApps_Files_From_Shortcuts_m4",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Files_From_Shortcuts_m4},
    {u"FindApps_Registry_Explorer_FileExts",              ogAll,       dgDeepPasses,   4, kStep,   FindApps_Registry_Explorer_FileExts},
    {u"FindApps_Registry_MuiCache",                       ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_MuiCache_FirstRun},
    {u"FindApps_Registry_Installer_Components_Products",  ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Installer_Components_Products},
    {u"FindApps_Registry_IE_ElevationPolicy",             ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_IE_ElevationPolicy},
    {u"FindApps_Files_From_ProgramFiles",                 ogAll,       dgDeepPasses,   4, kStep,   FindApps_Files_From_ProgramFiles},
    {u"HasKnownAppName",                                  ogNone,      dgDeepPasses,   4, kNoStep, RebuildKnownNameSearches},
    {u"FindApps_Registry_Classes_Special",                ogAll,       dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_Special},
    {u"FindApps_Registry_Classes_CLSID",                  ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_CLSID},
    {u"FindApps_Registry_Classes_AppID",                  ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_AppID},
    {u"FindApps_Registry_Classes_Typelib",                ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_Typelib},
    {u"FindApps_Registry_Classes_Interface",              ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_Interface},
    {u"FindApps_Registry_Classes_Generic",                ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_Generic},
    {u"FindApps_Registry_Classes_Generic_Mime",           ogNotFaster, dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_Generic_Mime},
    {u"FindApps_Registry_Classes_PackageRepo",            ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Classes_PackageRepo},
    {u"FindApps_Registry_Installer_Products",             ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Installer_Products},
    {u"FindApps_Registry_Installer_Features",             ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Installer_Features},
    {u"FindApps_Registry_Installer_Dependencies",         ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Installer_Dependencies},
    {u"FindApps_Registry_Software_Clients",               ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Software_Clients},
    {u"FindApps_Registry_UFH_SHC",                        ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_UFH_SHC},
    {u"FindApps_Registry_Installer_Components",           ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Installer_Components},
    {u"FindApps_Registry_AutoplayHandlers",               ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_AutoplayHandlers},
    {u"FindApps_Registry_Mime",                           ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Mime},
    {u"FindApps_Registry_Tracing",                        ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Tracing},
    {u"FindApps_Registry_NotifyIconSettings",             ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_NotifyIconSettings},
    {u"FindApps_Registry_SuggestedApps",                  ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_SuggestedApps},
    {u"FindApps_Registry_EventHandlersWPD",               ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_EventHandlersWPD},
    {u"FindApps_Registry_FeatureControl",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_FeatureControl},
    {u"FindApps_Registry_IE_MenuExt",                     ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_IE_MenuExt},
    {u"FindApps_Registry_IE_AudioPolicy",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_IE_AudioPolicy},
    {u"FindApps_Registry_IE_FeatureControl",              ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_IE_FeatureControl},
    {u"FindApps_Registry_IE_ProtocolExecute",             ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_IE_ProtocolExecute},
    {u"FindApps_Registry_ShellAssociations",              ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_ShellAssociations},
    {u"FindApps_Registry_FirewallPolicy",                 ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_FirewallPolicy},
    {u"FindApps_Registry_Applistbackup",                  ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Applistbackup},
    {u"FindApps_Registry_Services",                       ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Services},
    {u"FindApps_Registry_Chrome_Extensions",              ogNormal,    dgDeepPasses,   4, kStep,   FindApps_Registry_Chrome_Extensions},
    {u"FindApps_Special_Nuget_Platform",                  ogAll,       dgNone,         4, kStep,   FindApps_Special_Nuget_Platform},
    {u"FindApps_Special_Nuget_Apps",                      ogAll,       dgNone,         4, kStep,   FindApps_Special_Nuget_Apps},
    {u"FindApps_From_AppX",                               ogAll,       dgNone,         5, kStep,   FindApps_From_AppX_Pass},
    {u"FindApps_From_AppX_Failsafe",                      ogNormal,    dgNone,         6, kStep,   FindApps_From_AppX_Failsafe},
    {u"FindApps_Registry_BAM",                            ogNormal,    dgNone,         7, kStep,   FindApps_Registry_BAM},
    {u"FindApps_Registry_DiskSnapshot",                   ogNormal,    dgNone,         7, kStep,   FindApps_Registry_DiskSnapshot},
    {u"FindApps_Registry_Classes_AppX",                   ogNormal,    dgNone,         8, kStep,   FindApps_Registry_Classes_AppX},
    {u"FindApps_Registry_CategoryCache",                  ogNormal,    dgNone,         8, kStep,   FindApps_Registry_CategoryCache},
    {u"FindApps_Registry_StateRepository",                ogNormal,    dgNone,         8, kStep,   FindApps_Registry_StateRepository},
    {u"FindApps_Registry_Cloudstore",                     ogNormal,    dgNone,         8, kStep,   FindApps_Registry_Cloudstore},
    {u"FindApps_Registry_BackgroundCapability",           ogNormal,    dgNone,         8, kStep,   FindApps_Registry_BackgroundCapability},
    {u"FindApps_Registry_SoftwareKeys",                   ogAll,       dgNone,         9, kStep,   FindApps_Registry_SoftwareKeys},
    {u"FindApps_Registry_By_EntryNames",                  ogNormal,    dgNone,         9, kStep,   FindApps_Registry_By_EntryNames},
    {u"FindApps_Registry_By_EntryValues",                 ogNormal,    dgNone,         9, kStep,   FindApps_Registry_By_EntryValues},
    {u"FindApps_Registry_By_TopKey",                      ogNormal,    dgNone,         9, kStep,   FindApps_Registry_By_TopKey},
    {u"FindApps_Registry_Policies",                       ogNormal,    dgNone,         9, kStep,   FindApps_Registry_Policies},
    {u"FindApps_Registry_MuiCache",                       ogNormal,    dgNone,         9, kStep,   FindApps_Registry_MuiCache},
    {u"FindApps_Dirs_From_AllPotentialKeys",              ogNormal,    dgNone,         9, kStep,   FindApps_Dirs_From_AllPotentialKeys},
    {u"FindApps_Registry_Classes_FullSubKeys",            ogNormal,    dgClassContent, 10, kStep,  FindApps_Registry_Classes_FullSubKeys},
    {u"FindApps_Registry_By_FullSubKeyContent",           ogNormal,    dgClassContent, 10, kStep,  FindApps_Registry_By_FullSubKeyContent},
    {u"FindApps_Dirs_From_WER",                           ogNormal,    dgLatePasses,   11, kStep,  FindApps_Dirs_From_WER},
    {u"FindApps_Files_From_Temp",                         ogAll,       dgLatePasses,   11, kStep,  FindApps_Files_From_Temp},
    {u"FindApps_Dirs_From_Temp",                          ogAll,       dgLatePasses,   11, kStep,  FindApps_Dirs_From_Temp},
    {u"FindApps_FilesAndDirs_From_Temp",                  ogAll,       dgLatePasses,   11, kStep,  FindApps_FilesAndDirs_From_Temp},
    {u"FindApps_Files_From_Windows",                      ogNormal,    dgLatePasses,   11, kStep,  FindApps_Files_From_Windows},
    {u"FindApps_Files_From_Windows_Installer",            ogNormal,    dgLatePasses,   11, kStep,  FindApps_Files_From_Windows_Installer},
    {u"FindApps_Files_From_AppIconCache",                 ogNormal,    dgLatePasses,   11, kStep,  FindApps_Files_From_AppIconCache},
    {u"FindApps_Files_From_PathVar",                      ogAll,       dgLatePasses,   11, kStep,  FindApps_Files_From_PathVar},
    {u"InstalledApps_Init_RunningApps",                   ogAll,       dgLatePasses,   12, kStep,  InstalledApps_Init_RunningApps},
    {u"FindOther_Installed_Windows_Updates",              ogAll,       dgLatePasses,   13, kStep,  FindOther_Installed_Windows_Updates},
    {u"InstalledApps_Init_AllPotentialSoftwareDirsSafe",  ogAll,       dgLatePasses,   14, kStep,  InstalledApps_Init_AllPotentialSoftwareDirsSafe},
    {u"InstalledApps_Init_AllPotentialSoftwareFilesSafe", ogAll,       dgLatePasses,   14, kStep,  InstalledApps_Init_AllPotentialSoftwareFilesSafe},
    {u"InstalledApps_Init_AllPotentialSoftwareKeysSafe",  ogAll,       dgLatePasses,   14, kStep,  InstalledApps_Init_AllPotentialSoftwareKeysSafe},
    {u"(list clean-up)",                                  ogNone,      dgLatePasses,   14, kNoStep, EmptyAllCandidateLists},
    {u"FindApps_Paths_From_AllSafePaths_ByPub",           ogNormal,    dgLatePasses,   15, kStep,  FindApps_Paths_From_AllSafePaths_ByPub},
    {u"FindApps_Paths_From_AllSafePaths_ByName",          ogNormal,    dgLatePasses,   15, kStep,  FindApps_Paths_From_AllSafePaths_ByName},
    {u"FindApps_Leftovers_From_ProgDirs",                 ogAll,       dgLatePasses,   15, kStep,  FindApps_Leftovers_From_ProgDirs},
    {u"FindApps_Files_From_AppIconCache",                 ogNormal,    dgLatePasses,   15, kStep,  FindApps_Files_From_AppIconCache},
};
// clang-format on

}  // namespace

// The array has static storage, so the span stays valid for the whole run and the caller frees
// nothing. FName does not identify a row: FindApps_Registry_MuiCache names a first-run function in
// group 4 and a different function in group 9, and FindApps_Files_From_AppIconCache runs in both
// group 11 and group 15. A lookup by name must expect more than one match.
std::span<const TScanRow> ScanPassTable() { return kRows; }

// Depends on nothing but its arguments. RunRow passes GLOB_ScanMode as it stands when the gate
// value changes and keeps the answer for the rows that follow. RunScanRows starts with dgNone
// taken as open, so the first twelve context rows run without a call here. In smInstant the two
// candidate rows are then skipped, and group 1 runs because its dgNone differs from dgCandidates
// and is asked anew.
bool DriverGateOpen(TDriverGate gate, TScanMode mode) {
  switch (gate) {
    // RunRow asks this only on the way back from another gate. Group 4 shows it: in smFaster its
    // dgDeepPasses rows are skipped, then the two Nuget rows at its end switch the gate to dgNone
    // and run.
    case dgNone: return true;
    // smInstant is shut out here but not by the gates below, so an instant scan skips both
    // candidate rows and still reaches the deep and late rows. Both candidate rows are marked
    // kStep, so the closed gate also withholds two progress steps: 2 times 5 in smInstant, 2 times
    // 3 in smFaster.
    case dgCandidates: return mode != TScanMode::smFaster && mode != TScanMode::smInstant;
    // These three gates share one answer yet stay separate values, because RunRow tests again only
    // when the value changes. Group 11 (dgLatePasses) directly follows group 10 (dgClassContent),
    // so the mode is read afresh between them; with a single value, the answer obtained at group
    // 10 would hold to the end of the table.
    case dgDeepPasses:
    case dgClassContent:
    // In smFaster nothing from group 11 to group 15 is called, which leaves out the second
    // running-apps step, the three Safe list builders and the clean-up row together.
    case dgLatePasses: return mode != TScanMode::smFaster;
  }
  // Reached only by a value that is no enumerator, such as a cast integer, which then counts as
  // open.
  return true;
}

// Answers the test a pass makes for itself. RunRow does not consult it: it checks FDriverGate and
// calls FRun whatever FOwnGate says, so editing that column alone does not change which rows the
// driver calls. A pass does its work only when both gates are open.
// FindApps_Registry_Classes_CLSID, ogNormal behind dgDeepPasses, is not called in smFaster, is
// called in smFast with its own gate closed, and does its work in smNormal.
bool OwnGateOpen(TOwnGate gate, TScanMode mode) {
  switch (gate) {
    case ogNone:
    // ogNone and ogAll give the same answer and differ only as a note in the table: ogNone stands
    // on the context steps, the known-name rebuild and the clean-up, ogAll on passes meant for
    // every mode. InstalledApps_Init_RunningApps carries ogNone in its first row and ogAll in
    // group 12.
    case ogAll: return true;
    // For ogNormal rows behind dgNone, such as the two BuiltinApps rows or FindApps_Registry_BAM,
    // this is the test that tells the modes apart, since the driver calls them in smFast, smFaster
    // and smInstant too.
    case ogNormal: return mode == TScanMode::smNormal;
    // One row carries this gate, FindApps_Registry_Classes_Generic_Mime. Its driver gate closes in
    // the same mode, so the two agree during a scan. Unlike its ogNormal neighbour
    // FindApps_Registry_Classes_Generic, it is also open in smFast and smInstant.
    case ogNotFaster: return mode != TScanMode::smFaster;
  }
  return true;
}
