#pragma once
// The start of a text as the path and name rules need it, its leading variables expanded.
#include "foundation/text/Text.h"

// Strips what stands before the first letter or digit (`keepDigits`) or the
// first letter: a leading "%" expands the text's variables first and goes only
// when the expansion left it in place; any other leading character goes.
Text StripToFirstWordChar(TextView text, bool keepDigits);
// The same as a view into `text`, or into `expanded` once a variable was
// expanded: most texts need no copy.
TextView StripToFirstWordCharView(TextView text, bool keepDigits, Text& expanded);
