#pragma once
// Pulling a file path, folder or registry key out of a command line or a
// registry value.
#include "foundation/text/Text.h"

// The text before the first argument-like marker, and before a ":" that can
// no longer belong to a drive.
Text CutPathAtArguments(TextView text);
// The same as a view of `text`.
TextView CutPathAtArgumentsView(TextView text);
// The empty text when the text holds no ":\".
Text ExtractExePathFromCommandLine(TextView text);
// The empty text when the text names no path.
Text ExtractPathFromText(TextView text, bool allowEnvVars);
