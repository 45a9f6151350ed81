#pragma once
// The current user's and the computer's names, asked of the system once and
// then remembered. Main thread only.
#include "foundation/text/Text.h"

// Trimmed; empty when the system could not tell, and then asked again next time.
Text GetCurrentUserName();
Text GetLocalComputerName();
// Forgets both names (the helper unit's finalisation).
void ClearCachedSystemNames();
// Enters both names in the engine's register, kept for the run (the helper unit's start-up).
void RegisterCachedSystemNames();
