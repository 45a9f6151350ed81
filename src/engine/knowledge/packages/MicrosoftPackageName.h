#pragma once
// Whether a Store package is one of Microsoft's own: by its name, its
// publisher id or the built-in list of Microsoft package names.
#include "foundation/text/Text.h"

bool IsMicrosoftPackageName(TextView name);
