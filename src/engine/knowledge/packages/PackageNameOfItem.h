#pragma once
// The Store package name that a data item names: a folder under WindowsApps or
// a user's Packages folder, a package repository key, a registry value named
// after a package, a "@{...?ms-resource:...}" reference. Empty when it names none.
#include "foundation/text/Text.h"

Text ExtractAppxNameFromItem(TextView item, bool strict);
// The search over one item already in the canonical item form.
Text ExtractAppxNameFromItemCore(TextView path, bool strict);
