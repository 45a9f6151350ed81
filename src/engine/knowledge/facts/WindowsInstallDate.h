#pragma once
// When Windows was installed, read once from the registry (64-bit view) and
// kept in GLOB_WindowsInstallDate. User-interface thread only.
#include "engine/knowledge/facts/DateTime.h"

// 0 when unknown; an unknown date is read again at the next call.
TDateTime GetWindowsInstallDate();
