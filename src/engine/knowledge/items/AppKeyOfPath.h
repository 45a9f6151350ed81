#pragma once
// The short program key an item speaks of: the folder, key or value name that
// identifies a program, without drive, root keys, profile folders, Windows'
// own areas, numeric and GUID elements, language and version tails. Pure over
// the start-up sets; called on the user-interface thread only (it pumps
// messages).
#include "foundation/text/Text.h"

// True when the path yields no program key; otherwise `key` holds it (at least
// 3 characters) and `package` the Store package name when the key is one.
bool GetAppKeyFromPath(TextView path, Text& key, Text& package);
// The same for a path known to name no Store package: either no file or
// registry path, or one on which ExtractAppxNameFromItem(path, true) found
// none. That test is not made again.
bool GetAppKeyFromPathOfNoPackage(TextView path, Text& key, Text& package);
