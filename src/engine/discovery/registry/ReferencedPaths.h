#pragma once
// The paths (and at most one program name) that a registry key and its
// subkeys name in a few well-known values: what identifies the program behind
// a key whose own name says nothing. Stateless; user-interface thread only.
#include <cstdint>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

// What every caller passes: four levels of subkeys, at most ten texts.
inline constexpr int32_t kReferencedPathsDepth = 4;
inline constexpr int32_t kReferencedPathsLimit = 10;

// Sorted, duplicates (ignoring case) dropped. Empty for a key of an add-on, a
// key that does not open, and a key whose subtree names more than `maxCount`
// texts: such a key is too general to identify one program.
TStringList GetRegKeyReferencedPaths(platform::RegRoot root, TextView key, int32_t depth, int32_t maxCount);
