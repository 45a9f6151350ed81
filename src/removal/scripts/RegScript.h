#pragma once
// The texts of a registry script (".reg") that come from the machine. Pure.
#include <optional>

#include "foundation/text/Text.h"

// A value name as it stands between the double quotes of a value line: every
// "\" written "\\" and every double quote "\"", so that no name can end the
// quoting or read as an escape. Nothing for a name with a character below 32:
// a line break would start a line of its own.
std::optional<Text> RegValueNameLiteral(TextView name);
