#pragma once
// Where the data list looks for a program's candidate locations: the machine's
// program folders and Windows folder (from the known folders, lower case,
// ending in "\"), the registry roots of the built-in list, and the names that
// may become one element of such a path. Stateless: safe across threads.
#include "data/BuiltinList.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// The native program folder, then the 32-bit one when it differs; a folder the
// machine does not name is left out.
TStringList ProgramFilesRoots();
// The Windows folder; empty when the machine does not name it.
Text WindowsRoot();
TBuiltinTexts SoftwareKeyRoots();

// A name or publisher that stays one path element: not empty, none of
// \ / : * ? " < > | %, no "..", no control character. Any other text would let
// a candidate leave its root or carry a quote into a script row.
bool IsCandidateElement(TextView name);
