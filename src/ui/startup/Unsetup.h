#pragma once
// The "/unsetup" switch: the boot-time clean-up that a removal scheduled has run,
// so its registry entries and helper files go.
#include "foundation/text/Text.h"

// Empties "CmdLine" under HKLM "SYSTEM\Setup" (64-bit view) when it names
// PreStartupDelete and sets a non-zero "SetupType" to 0; the key is never created.
void Cleanup_BootSetup();
// Deletes, at the top level of the temp folders, every "...PreStartupDelete.bat"
// and every file whose name holds "sweepnova" and ends in .bat, .tmp or .log.
// Then, in the admin-only script folder when it is there and still ours, the
// program's own scripts: "PreStartupDelete.bat" and the
// "Sweepnova_CanBeRemoved_*" .bat and .reg files, nothing else.
// Each goes only as a plain file opened in its folder, never through a link.
// Failed deletions are ignored.
void Cleanup_TempFiles(TextView tempDir);
// True when the command line holds "/unsetup" in any case: both clean-ups have
// run and the program is to end.
bool Init_CommandLine(TextView commandLine, TextView tempDir);
