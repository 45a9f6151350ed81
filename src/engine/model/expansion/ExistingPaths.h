#pragma once
// Paths as the app model stores them: cleaned of wrappers and variables and
// brought to the form of what exists on disk. Existence answers come from the
// engine's cached facts; user-interface thread only.
#include "foundation/text/Text.h"

// The cleaned path; under "c:\program files" swapped for its " (x86)" twin, or
// back, when the path itself is missing and only the twin exists.
Text FixProgramFilesTwinPath(TextView text);
// The cleaned path as the thing that exists: a folder with a trailing "\", a
// file without; empty when neither exists or the text is no file path.
Text GetExistingDataPath(TextView text);
