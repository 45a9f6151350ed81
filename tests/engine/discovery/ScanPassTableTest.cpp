// Every row of the pass table runs a pass, apart from the rows whose passes
// are still being built.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/discovery/scan/ScanPassTable.h"

namespace {

// Rows whose passes are built elsewhere and wired when they are ready.
const Text kRowsAwaitingTheirPasses[] = {
    u"FindApps_Files_From_Shortcuts_m1",        u"FindApps_Files_From_Shortcuts_m2",
    u"FindApps_Files_From_Shortcuts_m3",        u"FindApps_Files_From_Shortcuts_m4",
    u"FindApps_Files_From_ProgramFiles",        u"FindApps_Dirs_From_AllPotentialKeys",
    u"FindApps_Paths_From_AllSafePaths_ByPub",  u"FindApps_Paths_From_AllSafePaths_ByName",
    u"FindApps_Leftovers_From_ProgDirs",        u"FindApps_Registry_Explorer_FileExts",
    u"FindApps_Registry_IE_ElevationPolicy",    u"FindApps_Registry_UFH_SHC",
    u"FindApps_Registry_Mime",                  u"FindApps_Registry_Tracing",
    u"FindApps_Registry_NotifyIconSettings",    u"FindApps_Registry_SuggestedApps",
    u"FindApps_Registry_EventHandlersWPD",      u"FindApps_Registry_FeatureControl",
    u"FindApps_Registry_IE_MenuExt",            u"FindApps_Registry_IE_AudioPolicy",
    u"FindApps_Registry_IE_FeatureControl",     u"FindApps_Registry_IE_ProtocolExecute",
    u"FindApps_Registry_ShellAssociations",     u"FindApps_Registry_Applistbackup",
    u"FindApps_Registry_Chrome_Extensions",     u"FindApps_Registry_SoftwareKeys",
    u"FindApps_Registry_Policies",
};

TEST(ScanPassTable, EveryRowRunsAPass) {
  for (const TScanRow& row : ScanPassTable()) {
    if (std::find(std::begin(kRowsAwaitingTheirPasses), std::end(kRowsAwaitingTheirPasses), Text(row.FName)) != std::end(kRowsAwaitingTheirPasses)) continue;
    EXPECT_NE(row.FRun, nullptr) << TextToUtf8(row.FName);
  }
}

}  // namespace
