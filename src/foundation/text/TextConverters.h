#pragma once
// Small conversions used by reports, passes and dialogs.
#include <span>

#include "foundation/text/Text.h"

// The code units up to, not including, the first U+0000 (or all of them).
Text CharArrayToString(std::span<const char16_t> chars);
// "1" or "0".
Text BoolToDigit(bool value);
