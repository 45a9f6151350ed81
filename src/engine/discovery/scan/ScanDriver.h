#pragma once
// The scan: one synchronous call on the user-interface thread that runs the
// start step, the pass list (ScanPassTable.h) and the finish step, and leaves
// its result in GLOB_AppList. User-interface thread only; no locks.
#include <span>

#include "engine/discovery/scan/ScanPassTable.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"

// True while a scan runs; a second call of the driver then returns at once.
extern bool GLOB_ScanRunning;

// Installs what the engine asks of the scan (the lazy dangerous-folder table). A second call does nothing.
void InstalledApps_Scan_Init();
// One whole scan. The busy flag and the finish step hold through errors; an
// error of the start step, a context step or the finish step reaches the caller.
void Main_InstalledApps_GenerateList(TScanMode scanMode);
void Main_InstalledApps_GenerateList_InitAll();
// Queues the registry reads of the normal scan's passes that read most, to be
// done while its start step waits: the work to hand the wait, empty when the
// scan is not a normal one. The running scan's reads answer from what it read.
TWaitWork StartScanReadAhead();
void Main_InstalledApps_GenerateList_Main();
void Main_InstalledApps_GenerateList_FinalizeAll();
// The rows Main runs: the pass list, unless a test installed its own (an empty
// span restores the pass list). Answers the rows installed before.
std::span<const TScanRow> SetScanRows(std::span<const TScanRow> rows);
// Runs `rows` as Main runs the pass list: two progress steps first, one after
// each row so marked and one at the end; an error in a group ends that group.
void RunScanRows(std::span<const TScanRow> rows);
