#pragma once
// The one routine every shown text passes through: the caller gives the English
// text, its key and the arguments, and gets the text of the loaded language.
#include <cstdint>
#include <span>

#include "foundation/text/Text.h"

// The loaded language's text for the key's part after its first dot (the English
// text when there is none, or when the key has no dot). "<br>" in any case
// becomes CR LF; then, in one pass over that text, "{1}", "{2}", ... become the
// arguments, each wrapped in double quotes when `quoteArgs`; only arguments up
// to the 0-based `highIndex` count (all when it is negative). An argument's own
// text is never searched again. A result without upper-case letters gets its
// first character upper-cased.
Text Trans_Translate(TextView english, TextView key, std::span<const Text> args = {}, bool quoteArgs = false,
                     int32_t highIndex = -1);
// One argument, or none when `arg` is empty; the argument is never quoted.
Text Trans_TranslateOne(TextView english, TextView key, TextView arg = {});

// Every text of the loaded language, one a line, in no particular order
// (empty when none is loaded): what the window's fonts must be able to draw.
Text Trans_LoadedTexts();
