#pragma once
// Natural order, as names are shown to people: runs of digits compare by their
// value ("file2" before "file10") and letters ignore case. The same order on
// every build, so it never depends on the machine's locale.
#include "foundation/text/Text.h"

// Negative, 0 or positive.
int CompareTextLogical(TextView a, TextView b);
