#pragma once
// Whether a program name is specific enough to be matched inside a path.
// Reads the engine's sets; user-interface thread only.
#include "foundation/text/Text.h"

// False for short names, names several programs claim, dangerous names and
// Windows' own programs; long names pass even when generic.
bool IsUsableNameForPathMatch(TextView name);
