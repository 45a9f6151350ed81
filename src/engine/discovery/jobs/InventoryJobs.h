#pragma once
// The two background inventory jobs: the Store package list (PowerShell) and
// the Windows Installer product list (WMIC), each written into a file of the
// admin-only jobs' folder (JobFiles.h) that the scan reads near its end.
// User-interface thread only.
#include <memory>

#include "foundation/text/Text.h"
#include "platform/Processes.h"

// The Store list file of this scan; the Store pass reads and empties it.
extern Text GLOB_AppxJobFile;
// The product list file; the "_last" copy when the reader fell back to it.
extern Text GLOB_WmicJobFile;
// The product list job while it may still be writing; empty once it ended or when none runs.
extern std::unique_ptr<platform::ProcessHandle> GLOB_WmicJobProcess;

// `text` as a PowerShell single-quoted literal, every kind of single quote doubled.
Text PowerShellSingleQuoted(TextView text);
// Starts the Store list job (administrators only).
void FindApps_From_AppX_Start();
// Starts the product list job (administrators only, smNormal only); waits about 1.5 s.
void FindApps_From_WMIC_Start();
// True when no product list job is known to be running any more.
bool WmicJobEnded();
// Enters the two file names and the job into the engine's register, kept for the run.
void RegisterInventoryJobFiles();
// Deletes the job files that earlier scans left in the jobs' folder; the "_last" copies stay.
void InstalledApps_DeleteOldTempFiles();
