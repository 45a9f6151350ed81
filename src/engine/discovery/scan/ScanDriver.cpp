#include "engine/discovery/scan/ScanDriver.h"

#include <exception>

#include "engine/discovery/candidates/CandidateSteps.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/context/ContextSteps.h"
#include "engine/discovery/fixedkeys/FixedKeyPasses.h"
#include "engine/discovery/jobs/InventoryJobs.h"
#include "engine/discovery/passes/uninstall/UninstallEntries.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/discovery/scan/ScanFinish.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/discovery/scan/ScanStepTimes.h"
#include "engine/discovery/vendors/VendorKeys.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/discovery/system/SystemPasses.h"
#include "engine/knowledge/facts/AppPathsTable.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "platform/Machine.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"

bool GLOB_ScanRunning = false;

namespace {

std::span<const TScanRow> gScanRows;

void Step() { InstalledApps_IncProgressSafe(); }

// Clears the busy flag on every way out of the driver, and closes the attribute
// memo with it: past the scan, every test reads the machine afresh.
class TScanRunningGuard {
 public:
  TScanRunningGuard() {
    GLOB_ScanRunning = true;
    OpenAttributeMemo();
    SetFolderReadAhead(&ScanFoldersReadAhead());
  }
  ~TScanRunningGuard() {
    SetFolderReadAhead(nullptr);
    ScanFoldersReadAhead().Clear();
    ScanReadsAhead().Clear();
    CloseAttributeMemo();
    GLOB_ScanRunning = false;
  }
  TScanRunningGuard(const TScanRunningGuard&) = delete;
  TScanRunningGuard& operator=(const TScanRunningGuard&) = delete;
};

// Runs one row when its driver gate is open; the gate is looked at again only
// where it changes from the previous row's.
void RunRow(const TScanRow& row, TDriverGate& lastGate, bool& gateOpen) {
  if (row.FDriverGate != lastGate) {
    lastGate = row.FDriverGate;
    gateOpen = DriverGateOpen(row.FDriverGate, GLOB_ScanMode);
  }
  if (!gateOpen) return;
  RunTimedScanStep(row.FName, row.FRun);
  if (row.FStepAfter) Step();
}

// Runs the rows of one error group from `first`; answers the index after the group.
size_t RunGroup(std::span<const TScanRow> rows, size_t first, TDriverGate& lastGate, bool& gateOpen) {
  const int32_t group = rows[first].FGroup;
  size_t i = first;
  try {
    for (; i < rows.size() && rows[i].FGroup == group; ++i) {
      RunRow(rows[i], lastGate, gateOpen);
    }
  } catch (...) {
    // An error ends the rest of its group silently; the next group starts.
  }
  while (i < rows.size() && rows[i].FGroup == group) ++i;
  return i;
}

}  // namespace

void InstalledApps_Scan_Init() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::SetDangerousDirsInitialiser(&InstalledApps_Init_DangerousDirs);
  RegisterInventoryJobFiles();
}

void RunScanRows(std::span<const TScanRow> rows) {
  Step();
  Step();
  TDriverGate lastGate = TDriverGate::dgNone;
  bool gateOpen = true;
  for (size_t i = 0; i < rows.size();) {
    if (rows[i].FGroup == 0) {
      // Context steps have no handler: an error leaves Main.
      RunRow(rows[i++], lastGate, gateOpen);
      continue;
    }
    i = RunGroup(rows, i, lastGate, gateOpen);
  }
  Step();
}

void Main_InstalledApps_GenerateList(TScanMode scanMode) {
  if (GLOB_ScanRunning) return;
  TScanRunningGuard running;
  GLOB_ScanMode = scanMode;
  Step();
  std::exception_ptr error;
  try {
    RunTimedScanStep(u"(start)", Main_InstalledApps_GenerateList_InitAll);
    Step();
    Main_InstalledApps_GenerateList_Main();
    Step();
  } catch (...) {
    error = std::current_exception();
  }
  // The finish step runs whatever happened before it; its own error wins, as
  // the later one would in a protected block's clean-up.
  try {
    RunTimedScanStep(u"(finish)", Main_InstalledApps_GenerateList_FinalizeAll);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) std::rethrow_exception(error);
  Step();
}

void Main_InstalledApps_GenerateList_InitAll() {
  InstalledApps_Scan_Init();
  GLOB_ProgressVal = 0;
  InstalledApps_DeleteOldTempFiles();
  if (GLOB_ScanMode != TScanMode::smFaster) {
    // The wait for the inventory job reads ahead meanwhile.
    const TWaitWorkScope readAhead(StartScanReadAhead());
    FindApps_From_AppX_Start();
    FindApps_From_WMIC_Start();
  }
  // GLOB_AppList, GLOB_TempItems and GLOB_TempDirs, then what InstalledApps_ClearAll empties.
  engine::EmptyForScanStart();
  GLOB_AppDataSearchEngine = std::make_unique<TInstalledAppDataSearchEngine>();
  InitBuiltinStringTrees();
  InitAntivirusAndSystemAppSearch();
  InstalledApps_Init_TempDirs();
  InstalledApps_Init_GLOB_AppxModelIDTables();
  InitAppNameToPublisherTable();
  InitAppPathsTable();
  InstalledApps_Init_RegValueNameLists();
  Step();
}

TWaitWork StartScanReadAhead() {
  TRegReadAhead& reads = ScanReadsAhead();
  TFolderReadAhead& folders = ScanFoldersReadAhead();
  reads.Clear();
  folders.Clear();
  if (GLOB_ScanMode != TScanMode::smNormal) return {};
  // In the order the passes run, the generic class, services and content
  // passes', cheaper, last. The candidates' listing of the class root is the one
  // ClassRootKeyNames asks for.
  QueueCandidateKeyReads(reads);
  QueueUninstallEntryReads(reads);
  QueueComClassReads(reads);
  QueueVendorKeyReads(reads);
  QueueTopKeyReads(reads);
  QueueGenericClassReads(reads);
  QueueServiceReads(reads);
  QueueContentKeyReads(reads);
  // The folders once the registry is read: the passes read far more keys than they list folders.
  QueueCandidateDirListings(folders);
  return [&reads, &folders, shortcutsQueued = false](uint64_t untilTick) mutable {
    if (reads.ReadUntil(untilTick)) return true;
    // A slice the registry used up leaves the folders to the next one.
    if (platform::Current().clock().TickCount64() >= untilTick || folders.ReadUntil(untilTick)) return true;
    // The shortcut folders last: the candidates' listings are more and take longer.
    if (shortcutsQueued) return false;
    shortcutsQueued = true;
    QueueShortcutListings(folders);
    return true;
  };
}

std::span<const TScanRow> SetScanRows(std::span<const TScanRow> rows) {
  const std::span<const TScanRow> previous = gScanRows;
  gScanRows = rows;
  return previous;
}

void Main_InstalledApps_GenerateList_Main() { RunScanRows(gScanRows.empty() ? ScanPassTable() : gScanRows); }
