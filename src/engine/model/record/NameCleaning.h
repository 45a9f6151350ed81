#pragma once
// The two forms a program's given name takes at creation.
#include "foundation/text/Text.h"

// Letters and digits only, without a trailing "removeonly"; empty when none are left.
Text NameForFilenameOf(TextView appName);
// Blanks folded (one pass), "(remove only)" dropped, trailing punctuation cut,
// an all lower-case name (or an all upper-case one longer than 6) capitalised.
Text CleanDisplayName(TextView appName);
