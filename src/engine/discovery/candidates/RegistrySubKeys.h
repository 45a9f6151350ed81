#pragma once
// Listing registry subkeys by the engine's key notation, in the 64-bit view.
// Stateless apart from GLOB_ProgressPath.
#include <vector>

#include "engine/discovery/registry/RegReadAhead.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/RegNameList.h"

// The names of the key's subkeys in the system's order; none when it does not open.
std::vector<Text> SubKeyNames(TextView key);
// The same into a list kept from key to key (KeySubKeyNamesInto).
const platform::RegNameList& SubKeyNamesInto(TextView key, platform::RegNameList& names);
// Queues SubKeyNames(key) to be read ahead, under the path it asks for.
void QueueSubKeyNamesAhead(TRegReadAhead& reads, TextView key, TRegReadAhead::TNamesRead then = {});
// The key's subkeys, lower-case, "<key>\<name>\", leaving out the names in
// `excluded` (case ignored). Sets GLOB_ProgressPath to the key.
TStringList ListSubKeys(TextView key, const TStringList& excluded);
// Appends ListSubKeys to `list`.
void ListSubKeysMulti(TStringList& list, TextView key, const TStringList& excluded);
