#pragma once
// The executables of the running processes, seen three ways (the process
// list, a process snapshot and the owners of top-level windows) and merged.
// Each call asks the system anew; user-interface thread only.
#include <cstdint>

#include "foundation/containers/StringList.h"

// Lower-case paths of the main modules of running processes (up to 5024 processes).
TStringList GetRunningExes_Psapi();
// Lower-case executable names (not paths) of a process snapshot.
TStringList GetRunningExes_Toolhelp();
// Lower-case path of the process's executable; empty when unknown.
Text GetProcessExePath(uint32_t processId);
// Lower-case executable paths of the owners of top-level windows (up to 4048 windows).
TStringList GetRunningExes_Windows();
// Full lower-case paths of running executables, sorted, without duplicates;
// bare names are completed from the known executable folders. Adds the
// folders of the full paths to GLOB_KnownExeDirs.
TStringList GetRunningExes();
