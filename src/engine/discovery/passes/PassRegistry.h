#pragma once
// What the finder passes share of the registry and the machine's folders:
// the uninstall key table, reading one text value of a key, and the standard
// folders in the engine's notation. Stateless; user-interface thread only.
#include <cstdint>
#include <optional>

#include "foundation/text/Text.h"
#include "platform/KnownFolders.h"
#include "platform/Registry.h"

struct TUninstallRoot {
  platform::RegRoot FRoot;
  const char16_t* FRootText;  // as items write it, with the closing "\"
};

// The two uninstall key paths (the 64-bit one first) and, under each, the two roots.
inline constexpr const char16_t* kUninstallKeyPaths[] = {
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\",
    u"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"};
inline constexpr TUninstallRoot kUninstallRoots[] = {{platform::RegRoot::LocalMachine, u"HKEY_LOCAL_MACHINE\\"},
                                                     {platform::RegRoot::CurrentUser, u"HKEY_CURRENT_USER\\"}};

// The value's text in the 64-bit view; empty when the key or value is missing
// or the value holds no text. This and KeySubKeyNames answer from what the
// running scan read ahead (ScanReadAhead.h), when it did.
Text ReadKeyText(platform::RegRoot root, TextView path, TextView name);
// The value's number when it exists and is a number.
std::optional<uint64_t> ReadKeyNumber(platform::RegRoot root, TextView path, TextView name);
bool KeyOpens(platform::RegRoot root, TextView path);
// The subkey names in the system's order; none when the key does not open.
std::vector<Text> KeySubKeyNames(platform::RegRoot root, TextView path);
// The same without a copy when the names were read ahead: the answer is either
// those (held until the scan ends) or `readInto`, filled by a read.
const std::vector<Text>& KeySubKeyNamesRef(platform::RegRoot root, TextView path, std::vector<Text>& readInto);
// The same into `names`, emptied first: a list kept from key to key allocates
// only while it grows. Names read ahead are copied in.
const platform::RegNameList& KeySubKeyNamesInto(platform::RegRoot root, TextView path, platform::RegNameList& names);
// The machine's folder with a trailing "\"; empty when the machine has none.
Text KnownDir(platform::KnownFolder folder);
