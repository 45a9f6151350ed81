#pragma once
// Where a system module lives: the executables, drivers and libraries directly
// inside the Windows folder, the real System32 and SysWOW64, by lower-case file
// name in GLOB_SystemFiles. User-interface thread only.
#include "foundation/text/Text.h"

void InitSystemFilesTable();
// The full path of the module, tried with ".exe", ".sys", ".dll" and ".vxd"
// when the name has no extension; empty when Windows has none of that name.
Text FindSystemModulePath(TextView name);
