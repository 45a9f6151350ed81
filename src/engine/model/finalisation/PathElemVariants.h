#pragma once
// The name variants of an item's owner name in which the cross-validation
// looks for a program's name elements: the text and its forms with separators
// made blanks or dropped, blank-separated, with one blank on each side.
#include "foundation/text/Text.h"

Text GetPathElemVariants(TextView text);
