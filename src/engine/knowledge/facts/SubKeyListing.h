#pragma once
// The subkeys of a registry key that many programs ask about in one scan (the
// Store's families), listed once per scan: the listings are kept in
// GLOB_SubKeyListCache, which the engine's register empties at a scan's start
// and end. User-interface thread only.
#include <string>
#include <vector>

#include "foundation/text/Text.h"
#include "platform/Registry.h"

// As TRegistryReader::EnumSubKeys into an emptied `names`; a listing read before
// in this scan is not read again.
platform::Status EnumSubKeysOncePerScan(platform::RegRoot root, TextView key, std::vector<std::u16string>& names);
