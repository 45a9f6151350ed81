#pragma once
// The part of a text that the trimming and affix routines of TextShaping keep,
// as a view into the text: for callers that test that part, or copy it once.
// Pure functions, safe across threads.
#include "foundation/text/Text.h"

// As TrimToAlphaNum(text, false).
TextView AlphaNumSpan(TextView text);

// As TrimToAlphaNumPlus(text, false).
TextView AlphaNumPlusSpan(TextView text);

// As TrimToLetters(text, false).
TextView LetterSpan(TextView text);

// As RemovePrefixes(text, prefixes).
TextView WithoutPrefixes(TextView text, TextList prefixes);

// As RemoveSuffixes(text, suffixes).
TextView WithoutSuffixes(TextView text, TextList suffixes);

// The text from 1-based `pos` on, empty past the end.
TextView ViewFrom(TextView text, int32_t pos);

// Shrinks `text` to `part`, a view into it (or empty), without a copy.
void KeepPart(Text& text, TextView part);
