#pragma once
// The normal form in which a program's name elements are matched inside an
// item's name variants: generic words removed, "-", ".", "\" and "_" made
// blanks, trimmed, and one blank on each side, so that a match starts and
// ends at a word boundary.
#include "foundation/text/Text.h"

Text NormalizeNameElem(TextView text);
