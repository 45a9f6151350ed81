#pragma once
// Environment variables of the machine in a text, as the path rules need them.
#include "foundation/text/Text.h"

// The trimmed text with, up to 8 times, its first "%NAME%" replaced by the
// variable's value; an unknown variable, or one whose value is its own name,
// stays as written and ends the expansion.
Text ExpandEnvVarNames(TextView text);

// Strips what stands before the first letter or digit (`keepDigits`) or the
// first letter: a leading "%" expands the text's variables first and goes only
// when the expansion left it in place; any other leading character goes.
Text StripToFirstWordChar(TextView text, bool keepDigits);
