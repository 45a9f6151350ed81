#pragma once
// The canonical form in which the engine compares data items found by
// different passes: marks and tags dropped, WOW64 and user-hive twins folded
// onto one spelling, short names and user folders expanded.
#include "foundation/text/Text.h"

// The empty text for inputs that shrink below 3 code units. Case is kept apart
// from the rewritten prefixes; compare the result ignoring case.
Text NormalizeItemPath(TextView path);
// The same form without a copy: it lies in this thread's memo of recent forms
// and stays valid until the thread's next call of either.
TextView NormalizeItemPathView(TextView path);
// Drops short parenthesised tags such as " (x86)" before a "\" or at the end.
Text RemoveShortParenthesizedTags(TextView path);
