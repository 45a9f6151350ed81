#pragma once
// The look-up key of a canonical path or key in GLOB_BuiltinDangerousPaths.
#include "foundation/text/Text.h"

// P is the canonical lower-case form (generic form, trimmed, no backslash at
// either end). Drive letters and user names drop out of the key, and so does
// every Wow6432Node element; the rest is encoded position by position.
Text GetDangerousPathKey(TextView P);
// The same key written over `key`, whose room is reused.
void GetDangerousPathKeyInto(TextView P, Text& key);
