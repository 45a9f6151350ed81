#pragma once
// The program's own scrambled form of built-in texts ("$" and an encoded body).
#include "foundation/text/Text.h"

// The plain text of one scrambled built-in string; a text without the marker
// or not in the scrambled form is given back as it stands.
Text DescrambleDataString(TextView Data);
