#pragma once
// The texts of a registry script (".reg") that come from the machine. Pure.
#include <optional>

#include "foundation/text/Text.h"

// A value name as it stands between the double quotes of a value line: every
// "\" written "\\" and every double quote "\"", so that no name can end the
// quoting or read as an escape. Nothing for a name with a character below 32:
// a line break would start a line of its own.
std::optional<Text> RegValueNameLiteral(TextView name);

// A key as the key line "[...]" names it: blanks and backslashes stripped from
// both ends and every run of backslashes written as one. A key line is read as
// written, without escapes: reg import takes "Software\\Old" (two backslashes)
// for no key at all, so such a row would delete nothing.
Text RegKeyLinePath(TextView key);
