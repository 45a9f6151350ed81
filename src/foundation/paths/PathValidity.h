#pragma once
// Whether a text is a usable file path, registry path or data item. Data items
// follow the engine's notation: folders and keys end with "\", a registry value
// is its key, then "\ :", then the value name.
#include <cstdint>

#include "foundation/text/Text.h"

bool IsValidFilePathEx(TextView path, bool stopAtExe, bool quickCheck);
bool IsValidFilePath(TextView path, bool isCommandLine, bool quickCheck);
bool IsValidFileOrUncPath(TextView path);
bool IsRegistryRootName(TextView text);
// kind: 0 = must name a value, 1 = must name a key, 2 = either.
bool IsValidRegistryPath(TextView path, int32_t kind, bool skipCharCheck);
bool IsFileOrRegistryPath(TextView path);
bool IsValidItemPath(TextView path, bool isCommandLine, bool quickCheck);
