#pragma once
// The two background inventory jobs: the Store package list (PowerShell) and
// the Windows Installer product list (WMIC), each written into a file in the
// temp folder that the scan reads near its end. User-interface thread only.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/text/Text.h"

// GLOB_AppxJobFile: the Store list file of this scan; the Store pass reads and
// empties it. GLOB_WmicJobFile: the product list file, or the "_last" copy when
// the reader fell back to it. Both live with the engine's globals.

// The TEMP folder with a trailing "\"; empty when it is unusable for job files
// (unset, a drive root, a dangerous path, or a character a command line could misread).
Text JobFileFolder();
// `text` as a PowerShell single-quoted literal, every kind of single quote doubled.
Text PowerShellSingleQuoted(TextView text);
// Starts the Store list job (administrators only).
void FindApps_From_AppX_Start();
// Starts the product list job (administrators only, smNormal only); waits about 1.5 s.
void FindApps_From_WMIC_Start();
// Deletes the job files that earlier scans left in the temp folder; the "_last" copies stay.
void InstalledApps_DeleteOldTempFiles();
