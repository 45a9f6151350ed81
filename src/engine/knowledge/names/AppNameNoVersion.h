#pragma once
// A program's name without its version, bitness and edition words
// ("Tool Pro 2.5.1" -> "Tool Pro", "Player (64-bit)" -> "Player"), the form in
// which the engine compares names. Answers are remembered for the run's scan.
#include "foundation/text/Text.h"

Text GetAppNameNoVersion(TextView name);
