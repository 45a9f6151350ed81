#pragma once
// The administrator test and the two launchers the scan and the removal use.
// Stateless apart from GLOB_DiagMessages; user-interface thread only.
#include <cstdint>

#include "foundation/text/Text.h"
#include "platform/Processes.h"

// True when the process token is a member of the built-in Administrators group; any failure gives false.
bool IsUserAdmin();
// The full path of a program in the system folder ("cmd.exe",
// "WindowsPowerShell\v1.0\powershell.exe"); empty when the folder is unknown.
Text SystemProgramPath(TextView relativePath);
// Starts PowerShell from the system folder, hidden, without waiting; true when it started.
bool RunPowerShellHidden(TextView parameters);
// Starts `file` with the verb "runas" and waits up to `timeoutMs`, pumping
// messages: the exit code, 259 when it still runs at the time-out, 0 when it
// did not start, gave no process or was not waited for (time-out of 1 ms or less).
uint32_t RunElevatedAndWait(TextView file, TextView parameters, platform::ShowCommand show, uint32_t timeoutMs);
