#pragma once
// Small tests on the shape of a term, shared by the term rules and the name rules.
#include <cstdint>

#include "foundation/text/Text.h"

// GLOB_AddonWords occurs in the text (a plug-in, add-on, template...).
bool ContainsAddonWord(TextView text);
// Eight or more characters, no separators or white space, no two capitals in
// a row, and more than two capitals ("NotepadPlusPlus").
bool IsCamelCaseName(TextView name);
// The trimmed text before the first blank (from the second character on) or
// capital (from the third on), as a view into it; empty when there is none.
TextView GetLeadingWord(TextView text);
// 1-based position of the first non-letter from the second character on; 0 for none.
int32_t FirstNonLetterPos(TextView text);
// The three characters at 1-based `pos` may begin a common program name.
bool CommonAppPrefixAt(TextView text, int32_t pos);
