#pragma once
// The start of a text as the path and name rules need it, its leading variables expanded.
#include "foundation/text/Text.h"

// Strips what stands before the first letter or digit (`keepDigits`) or the
// first letter: a leading "%" expands the text's variables first and goes only
// when the expansion left it in place; any other leading character goes.
Text StripToFirstWordChar(TextView text, bool keepDigits);
