#pragma once
// What the registry passes share: a table of keys walked with each key's
// Wow6432Node twin, items written in the data-item notation, and the offer of
// an item to the owner of a term. A pass is then a table and a few rules.
// Stateless; user-interface thread only (the offer reaches the app model).
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/DataKinds.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

// A key a pass reads: its path below the root ends with "\".
struct TRegPassKey {
  platform::RegRoot FRoot;
  const char16_t* FPath;
  bool FWowTwin;  // the Wow6432Node twin is read right after the key
};

// A key of a table as the walk reads it, twins spelled out.
struct TRegPlace {
  platform::RegRoot FRoot;
  Text FPath;  // with the closing "\"
};

// One subkey that a walk meets.
struct TRegSubKey {
  platform::RegRoot FRoot;
  Text FParent;  // the table's key, with the closing "\"
  Text FName;

  // Made in one allocation: every key a pass reads asks for it.
  Text Path() const {
    Text path;
    PathInto(path);
    return path;
  }
  // The root's long name, "\", the path and the closing "\".
  Text Item() const;
  // As Path and Item, spelt into a room that a walk keeps from key to key.
  void PathInto(Text& path) const {
    path.clear();
    path.reserve(FParent.size() + FName.size());
    path += FParent;
    path += FName;
  }
  void ItemInto(Text& item) const;
};

// Most registry passes work in a normal scan only, and stop when it changes.
inline bool IsNormalScanMode() { return GLOB_ScanMode == TScanMode::smNormal; }

// "Software\X\" gives "Software\Wow6432Node\X\"; any other path is put under "Wow6432Node\".
Text WowTwinPath(TextView path);
std::vector<TRegPlace> RegPlaces(std::span<const TRegPassKey> table);
// Each subkey of each key in table order; keys that do not open are passed
// over. The walk ends when `visit` answers false.
void ForEachRegSubKey(std::span<const TRegPassKey> table, const std::function<bool(const TRegSubKey&)>& visit);

// "HKEY_CLASSES_ROOT\<path>\"; a path's own closing "\" is not doubled.
Text RegKeyItem(platform::RegRoot root, TextView path);
Text RegKeyItem(TextView rootName, TextView path);
void RegKeyItemInto(Text& item, platform::RegRoot root, TextView path);
void RegKeyItemInto(Text& item, TextView rootName, TextView path);
// "<key item> : <value name>", "@" naming the default value.
Text RegValueItem(TextView keyItem, TextView valueName);
void RegValueItemInto(Text& item, TextView keyItem, TextView valueName);

// The value names of a key; none when it does not open.
std::vector<Text> KeyValueNames(platform::RegRoot root, TextView path);
// Every value of a key; none when it does not open.
std::vector<platform::RegValue> KeyValues(platform::RegRoot root, TextView path);
// As KeyValues, in place of what `values` held: a walk that keeps one vector
// for all its keys reuses the values' room.
void KeyValuesInto(platform::RegRoot root, TextView path, std::vector<platform::RegValue>& values);

// A key's values as one listing gave them, for a pass that asks about several
// of them: the key is opened once rather than once for each value. A key that
// does not open holds none. Read-only once made; one thread's.
class TKeyValueListing {
 public:
  TKeyValueListing(platform::RegRoot root, TextView path) : FValues(KeyValues(root, path)) {}
  // Listed into the room a walk keeps from key to key, which it holds until it
  // ends: a listing made meanwhile reads into a room of its own.
  TKeyValueListing(platform::RegRoot root, TextView path, std::vector<platform::RegValue>& room);
  ~TKeyValueListing();
  TKeyValueListing(const TKeyValueListing&) = delete;
  TKeyValueListing& operator=(const TKeyValueListing&) = delete;
  // The value of that name, or nullptr when the key holds none.
  const platform::RegValue* Find(TextView name) const;
  // As ReadKeyText and ReadKeyNumber answer.
  Text TextOf(TextView name) const;
  std::optional<uint64_t> NumberOf(TextView name) const;

 private:
  std::vector<platform::RegValue>* FRoom = nullptr;
  std::vector<platform::RegValue> FValues;
};

// Hands the item to the owner of the term (the attribution entry, misses
// queued); true when an owner took it.
bool OfferRegItem(TextView raw, TextView term, TextView item, TPathType itemKind, TDataType termKind,
                  TextView callerID);
// The offer of a key or value the pass has just read, so surely there: the
// owner's test of whether it exists asks the registry no more.
bool OfferReadRegItem(TextView raw, TextView term, TextView item, TPathType itemKind, TDataType termKind,
                      TextView callerID);
// Tests watch each offer and its answer: the owner of a key in a protected
// place is found but receives no data. An empty watcher stops watching.
using TRegOfferWatcher = std::function<void(TextView item, TextView callerID, bool taken)>;
void WatchRegOffers(TRegOfferWatcher watcher);
