#pragma once
// The two background inventory jobs: the Store package list (PowerShell) and
// the Windows Installer product list (WMIC), each written into a file in the
// temp folder that the scan reads near its end. User-interface thread only.
#include "foundation/text/Text.h"

// The Store list file of this scan; the Store pass reads and empties it.
extern Text GLOB_AppxJobFile;
// The product list file; the "_last" copy when the reader fell back to it.
extern Text GLOB_WmicJobFile;

// The TEMP folder with a trailing "\"; empty when it is unusable for job files
// (unset, a drive root, a dangerous path, or a character a command line could misread).
Text JobFileFolder();
// `text` as a PowerShell single-quoted literal, every kind of single quote doubled.
Text PowerShellSingleQuoted(TextView text);
// Starts the Store list job (administrators only).
void FindApps_From_AppX_Start();
// Starts the product list job (administrators only, smNormal only); waits about 1.5 s.
void FindApps_From_WMIC_Start();
// Enters the two file names into the engine's register, kept for the run.
void RegisterInventoryJobFiles();
// Deletes the job files that earlier scans left in the temp folder; the "_last" copies stay.
void InstalledApps_DeleteOldTempFiles();
