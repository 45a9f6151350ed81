#pragma once
#include "foundation/text/Text.h"

// The 12-character id of a key part (the text after the key's first dot);
// blanks and control characters at the ends and letter case do not count.
// Memoised in GLOB_TransHashesCache when it exists.
Text Trans_KeyToId(TextView keyPart);
