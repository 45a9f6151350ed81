#pragma once
// The built-in dangerous paths are stored as their look-up keys, so that the
// engine need not key nine thousand paths each time it starts. The engine's
// GetDangerousPathKey is the reference; a test holds the two to the same keys.
#include "foundation/text/Text.h"

// The key of one lower-case list entry.
Text DangerousPathKeyOf(const Text& path);
