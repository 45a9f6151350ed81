#pragma once
// A detection's name as the index compares it with program names. Pure.
#include "foundation/text/Text.h"

// Trimmed; leading characters that are not letters or digits removed, and
// trailing ones too except a closing ")" or "+".
Text TrimNameEnds(TextView text);
