/*
 * Turns tables of registry keys into walks over their subkeys, spells keys and values as item
 * texts, and offers such items to the owner of a term. Value listings take an answer read ahead
 * when there is one and ask the registry otherwise. The functions that fill a caller's buffer do
 * the work, and those that return a value wrap them. Apart from the fixed root names, the offer
 * watcher is the only state kept here between calls.
 */
#include "engine/discovery/registry/RegistryPass.h"

#include <array>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr TextView kSoftware = u"Software\\";
constexpr TextView kWowNode = u"Wow6432Node\\";

// Empty unless WatchRegOffers has set it; OfferRegItem then calls it for taken and refused offers
// alike.
TRegOfferWatcher gWatcher;

Text WithClosingBackslash(TextView path) {
  Text out(path);
  if (out.empty() || out.back() != u'\\') out += u'\\';
  return out;
}

// Each root's long name, made once.
TextView LongRootName(platform::RegRoot root) {
  using platform::RegRoot;
  // The order must follow the numbering of RegRoot, since the root's number is the index; at()
  // throws for a number past the end.
  static const std::array<Text, 5> kNames = {
      RegistryRootToName(RegRoot::ClassesRoot, true), RegistryRootToName(RegRoot::CurrentUser, true),
      RegistryRootToName(RegRoot::LocalMachine, true), RegistryRootToName(RegRoot::Users, true),
      RegistryRootToName(RegRoot::CurrentConfig, true)};
  return kNames.at(static_cast<size_t>(root));
}

// "<root>\<parent><name>\" built in one piece: items are made for every key a pass offers.
void KeyItemInto(Text& item, TextView rootName, TextView parent, TextView name) {
  // The views must not point into `item`, which is emptied before they are read.
  item.clear();
  item.reserve(rootName.size() + parent.size() + name.size() + 2);
  item += rootName;
  item += u'\\';
  item += parent;
  item += name;
  // With parent and name both empty, the backslash after the root's name already closes the item,
  // so none is added.
  if (item.back() != u'\\') item += u'\\';
}

Text KeyItemOf(TextView rootName, TextView parent, TextView name) {
  Text item;
  KeyItemInto(item, rootName, parent, name);
  return item;
}

}  // namespace

Text TRegSubKey::Item() const { return KeyItemOf(LongRootName(FRoot), FParent, FName); }

void TRegSubKey::ItemInto(Text& item) const { KeyItemInto(item, LongRootName(FRoot), FParent, FName); }

Text WowTwinPath(TextView path) {
  // The front is copied from the path rather than from kSoftware, so the path keeps its own
  // spelling.
  if (FastStartsText(kSoftware, path)) return Text(path.substr(0, kSoftware.size())) + Text(kWowNode) + Text(path.substr(kSoftware.size()));
  return Text(kWowNode) + Text(path);
}

std::vector<TRegPlace> RegPlaces(std::span<const TRegPassKey> table) {
  std::vector<TRegPlace> places;
  for (const TRegPassKey& key : table) {
    places.push_back({key.FRoot, WithClosingBackslash(key.FPath)});
    // Built from the path just pushed, so the twin has the closing backslash too. The new path is
    // complete before push_back can move the elements, so reading places.back() here is sound.
    if (key.FWowTwin) places.push_back({key.FRoot, WowTwinPath(places.back().FPath)});
  }
  return places;
}

void ForEachRegSubKey(std::span<const TRegPassKey> table, const std::function<bool(const TRegSubKey&)>& visit) {
  std::vector<Text> read;
  for (const TRegPlace& place : RegPlaces(table)) {
    TRegSubKey sub{place.FRoot, place.FPath, Text()};
    // One name buffer for the whole key: names read ahead are not copied out whole.
    for (const Text& name : KeySubKeyNamesRef(place.FRoot, place.FPath, read)) {
      // The same `sub` serves every name of the key, so a visitor that wants to keep one must copy
      // it.
      sub.FName.assign(name);
      if (!visit(sub)) return;
    }
  }
}

Text RegKeyItem(platform::RegRoot root, TextView path) { return RegKeyItem(LongRootName(root), path); }

Text RegKeyItem(TextView rootName, TextView path) { return KeyItemOf(rootName, path, TextView()); }

void RegKeyItemInto(Text& item, platform::RegRoot root, TextView path) {
  KeyItemInto(item, LongRootName(root), path, TextView());
}

void RegKeyItemInto(Text& item, TextView rootName, TextView path) { KeyItemInto(item, rootName, path, TextView()); }

Text RegValueItem(TextView keyItem, TextView valueName) {
  Text item;
  RegValueItemInto(item, keyItem, valueName);
  return item;
}

void RegValueItemInto(Text& item, TextView keyItem, TextView valueName) {
  constexpr TextView kSeparator = u" : ";
  const TextView name = valueName.empty() ? TextView(u"@") : valueName;
  item.clear();
  item.reserve(keyItem.size() + 1 + kSeparator.size() + name.size());
  item += keyItem;
  if (item.empty() || item.back() != u'\\') item += u'\\';
  item += kSeparator;
  item += name;
}

std::vector<platform::RegValue> KeyValues(platform::RegRoot root, TextView path) {
  std::vector<platform::RegValue> values;
  KeyValuesInto(root, path, values);
  return values;
}

void KeyValuesInto(platform::RegRoot root, TextView path, std::vector<platform::RegValue>& values) {
  if (const std::vector<platform::RegValue>* ahead = ScanValuesReadAhead(root, path)) {
    // Copied, not moved: the answer read ahead stays there for later callers.
    values = *ahead;
    return;
  }
  (void)GLOB_Registry->EnumValues(root, path, values);  // a key that does not open leaves it empty
}

// Takes over the caller's vector for its capacity. The room must outlive this listing, and
// whatever is put into it meanwhile is overwritten when the listing ends.
TKeyValueListing::TKeyValueListing(platform::RegRoot root, TextView path, std::vector<platform::RegValue>& room)
    : FRoom(&room), FValues(std::move(room)) {
  KeyValuesInto(root, path, FValues);
}

TKeyValueListing::~TKeyValueListing() {
  // FRoom is null for a listing made without a room. Otherwise the vector goes back with its
  // capacity for the next key, and pointers that Find gave must no longer be used.
  if (FRoom) *FRoom = std::move(FValues);
}

const platform::RegValue* TKeyValueListing::Find(TextView name) const {
  for (const platform::RegValue& value : FValues)
    if (FastSameText(value.name, name)) return &value;
  return nullptr;
}

Text TKeyValueListing::TextOf(TextView name) const {
  const platform::RegValue* value = Find(name);
  return value ? RegValueText(*value) : Text();
}

std::optional<uint64_t> TKeyValueListing::NumberOf(TextView name) const {
  const platform::RegValue* value = Find(name);
  // A text value "5" gives no number: only the two integer types count. The caller cannot tell a
  // missing value from one of another type.
  if (!value || (value->type != platform::RegType::Dword && value->type != platform::RegType::Qword))
    return std::nullopt;
  return value->number;
}

std::vector<Text> KeyValueNames(platform::RegRoot root, TextView path) {
  std::vector<Text> names;
  // Values read ahead carry their names, so they answer this too without a registry call.
  if (const std::vector<platform::RegValue>* ahead = ScanValuesReadAhead(root, path)) {
    names.reserve(ahead->size());
    for (const platform::RegValue& value : *ahead) names.push_back(value.name);
    return names;
  }
  platform::RegNameList listed;
  // Any status but Ok gives no names, even if some had been listed.
  if (GLOB_Registry->EnumValueNames(root, path, listed) != platform::Status::Ok) return names;
  names.assign(listed.begin(), listed.end());
  return names;
}

bool OfferRegItem(TextView raw, TextView term, TextView item, TPathType itemKind, TDataType termKind,
                  TextView callerID) {
  const bool taken = FindApp_AddDataToAppIfExists_Entry(raw, term, item, itemKind, termKind, callerID, false, false);
  // Runs once the answer is settled, so a watcher sees the outcome but cannot change it.
  if (gWatcher) gWatcher(item, callerID, taken);
  return taken;
}

bool OfferReadRegItem(TextView raw, TextView term, TextView item, TPathType itemKind, TDataType termKind,
                      TextView callerID) {
  // Must be a named local: it has to live until the offer below returns, and an unnamed temporary
  // would be gone before the call.
  const TRegItemJustRead read(item);
  return OfferRegItem(raw, term, item, itemKind, termKind, callerID);
}

// Replaces the watcher set before; there is one at a time.
void WatchRegOffers(TRegOfferWatcher watcher) { gWatcher = std::move(watcher); }
