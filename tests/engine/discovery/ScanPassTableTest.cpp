// Every row of the pass table runs a pass, apart from the rows whose passes
// are still being built.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/discovery/scan/ScanPassTable.h"

namespace {

// Rows whose passes are built but kept off the table until they stop giving
// one program a sibling program's files.
const Text kRowsAwaitingTheirPasses[] = {
    u"FindApps_Files_From_Shortcuts_m1",       u"FindApps_Files_From_Shortcuts_m2",
    u"FindApps_Files_From_Shortcuts_m3",       u"FindApps_Files_From_Shortcuts_m4",
    u"FindApps_Files_From_ProgramFiles",       u"FindApps_Dirs_From_AllPotentialKeys",
    u"FindApps_Paths_From_AllSafePaths_ByPub", u"FindApps_Paths_From_AllSafePaths_ByName",
    u"FindApps_Leftovers_From_ProgDirs",
};

TEST(ScanPassTable, EveryRowRunsAPass) {
  for (const TScanRow& row : ScanPassTable()) {
    if (std::find(std::begin(kRowsAwaitingTheirPasses), std::end(kRowsAwaitingTheirPasses), Text(row.FName)) != std::end(kRowsAwaitingTheirPasses)) continue;
    EXPECT_NE(row.FRun, nullptr) << TextToUtf8(row.FName);
  }
}

}  // namespace
