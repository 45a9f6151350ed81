#pragma once
// Environment variables and their expansion in paths and command lines.
// Answers are cached in GLOB_EnvVars for one scan; user-interface thread only.
#include "foundation/text/Text.h"

// The variable's trimmed value; empty when it is unset.
Text GetEnvVar(TextView name);
// The trimmed text with %NAME% variables expanded, the first one each round (at
// most 8 rounds; an unknown variable, or one whose value is its own name or
// reference, ends the expansion), and a bare system executable such as
// "notepad.exe %1" completed with the Windows or System32 folder when it exists there.
// A path that exists as written, "%" and all, is left as written.
Text ExpandEnvVars(TextView text);
// The path in the expanded text: a file path, a registry key, or the
// executable of a command line; empty when there is none.
Text ExpandPath(TextView text);
// The folder part of ExpandPath, up to and including its last "\".
Text ExpandPathDir(TextView text);
// A registry value turned into a clean path or command: trimmed, an icon
// index of 0 dropped, enclosing quotes and a quoted "%1" argument removed,
// variables expanded.
Text CleanRegValuePath(TextView text);
