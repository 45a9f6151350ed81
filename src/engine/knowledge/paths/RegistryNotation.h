#pragma once
// The engine's notation for registry items and the routines that take it apart.
// A key is its full root name and subkey path ending in "\"
// (HKEY_LOCAL_MACHINE\SOFTWARE\Vendor\); a value is its key, " : " and the value
// name ("<key>\ : <name>"), "@" naming the default value. Case is ignored.
// Refused inputs leave a line in GLOB_DiagMessages. Stateless apart from that.
#include <cstdint>
#include <optional>

#include "foundation/text/Text.h"
#include "platform/Registry.h"

// The root of a key by its full name; nullopt when the key names none. The one
// place where the notation's root names meet the platform's roots.
std::optional<platform::RegRoot> GetRootKeyFromStr(TextView key);
// A root whose keys a user's own processes may write without the administrator's rights.
bool IsPerUserRoot(platform::RegRoot root);
// Key form: the root and the subkey path ending in "\" (empty for a key at its root).
void SplitRegistryKey(TextView key, std::optional<platform::RegRoot>& rootKey, Text& subKey);
// The same subkey path as a view of `key` when it ends in "\" there, or else
// written in `room`.
TextView SplitRegistryKeyView(TextView key, std::optional<platform::RegRoot>& rootKey, Text& room);
// Value form: the value's key and name; the default value "@" gives the empty name.
void SplitRegistryKey(TextView item, Text& key, Text& valueName);
// Whether the item names a value ("\ :" present).
bool IsRegValueItem(TextView item);
// The parts to open and read an item: its root, its subkey path and, for a
// value, the trimmed value name ("@" gives the empty name of the default
// value). False when the item names no root.
bool SplitRegistryItem(TextView item, platform::RegRoot& root, Text& subKey, Text& valueName);
// The key of a value item, or a key itself, ending in "\".
Text GetKeyFromRegEntry(TextView item);
// The same as a view of `item`, without the "\" that GetKeyFromRegEntry may add.
TextView KeyViewOfRegEntry(TextView item);
// The value name of a value item ("@" stays "@"); empty for a key.
Text GetEntryNameFromRegEntry(TextView item);
// The same as a view of `item`.
TextView EntryNameViewOfRegEntry(TextView item);
// The path after the root name, ending in "\"; empty when there is none.
Text GetSubKeyFromKey(TextView key);
// The lower-case root name ("hkey_local_machine"); with `withUserSid`, a key
// under HKEY_USERS keeps its user's SID (hkey_users\s-1-5-21-...).
Text GetRootKeyNameFromKey(TextView key, bool withUserSid);
