#pragma once
// The program name inside a file or folder name that says "portable"
// ("FooPortable", "Portable Foo 2"). User-interface thread only (the common
// name test keeps answers).
#include "foundation/text/Text.h"

// The name without "portable" and without what is neither letter nor digit
// at its ends; empty unless the text says "portable". Pure.
Text PortableNameStem(TextView text);
// The stem when it is a common program name; empty otherwise.
Text CleanPortableAppName(TextView text);
