#pragma once
// One property of a program (install folder, name, main executable, publisher,
// uninstall command, install date, size, version) read from its registry key
// by a table of synonym value names per property, checked by the property's
// kind and cached per kind and key in GLOB_ReadRegDataCache for one scan.
// Registry reads go to the 64-bit view. User-interface thread only.
#include <cstdint>
#include <optional>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

// Kinds: 0 install folder, 1 display name, 2 main executable, 3 publisher,
// 4 uninstall command, 5 install date, 6 size, 7 version.
Text ReadRegData(TextView key, uint8_t kind);
// ReadRegData; for kind 0 without a folder, the key's main executable
// (expanded) when that is a valid item path.
Text ReadRegDataEx(TextView key, uint8_t kind);
// The display name, empty when shorter than 3 characters.
Text ReadRegData_Name(TextView key);
// The property from one key only: no subkeys, no cache.
Text ReadRegData_FromKey(std::optional<platform::RegRoot> root, TextView subKey, const TStringList& synonyms,
                         uint8_t kind);
// `name` and `synonyms` are trimmed and lower case: true when a synonym of 3 or
// more characters begins with the name, or the name with it.
bool ReadRegData_IsMatchingName(TextView name, const TStringList& synonyms);
// Adds a table entry trimmed and lower-cased and, unless it holds a ":", also
// without its blanks ("install location", then "installlocation").
void ReadRegData_AddValueName(TextView name, TStringList& synonyms);
// The synonym list of a kind; empty for a kind above 7.
TStringList ReadRegData_Synonyms(uint8_t kind);
