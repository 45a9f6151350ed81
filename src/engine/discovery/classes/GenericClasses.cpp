// The generic pass over every root key of the class registry, and the MIME
// types of the classes it gave an owner.
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/lists/ClassSkipPrefixes.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/classes/GenericClassCandidate.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/ClassRootKeyNames.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/registry/ScanReadAhead.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringBeginSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr RegRoot kClassRoot = RegRoot::ClassesRoot;
constexpr TextView kGenericCaller = u"FindApps_Registry_Classes_Generic";
constexpr TextView kValuesCaller = u"FindApps_Registry_Classes_Generic_CheckValues";
constexpr TextView kSubkeysCaller = u"FindApps_Registry_Classes_Generic_CheckSubkeyNames";
constexpr TextView kEntriesCaller = u"FindApps_Registry_Classes_Generic_CheckEntryNames";
constexpr TextView kMimeCaller = u"FindApps_Registry_Classes_Generic_Mime";
constexpr int32_t kShortestExtensionKey = 6;

const Text kNamedValues[] = {u"", u"AppUserModelID", u"ProgID"};
const Text kHandlerLists[] = {u"OpenWithList\\",
                              u"shellex\\ContextMenuHandlers\\",
                              u"shellex\\PropertySheetHandlers\\",
                              u"shellex\\CopyHookHandlers\\",
                              u"shellex\\DragDropHandlers\\",
                              u"shellex\\FolderExtensions\\"};
const Text kOpenWithProgIds = u"OpenWithProgIds\\";
const Text kContentType = u"Content Type";
const Text kVerbKeys[] = {u"shell\\open", u"shell\\play", u"shell\\open\\command", u"shell\\play\\command",
                          u"DefaultIcon"};

// Built on first use, read-only afterwards.
const TFastStringBeginSearch& SkipPrefixes() {
  static const std::unique_ptr<TFastStringBeginSearch> search = [] {
    std::vector<Text> prefixes;
    for (TextView prefix : BuiltinList_ClassSkipPrefixes()) prefixes.emplace_back(prefix);
    return std::make_unique<TFastStringBeginSearch>(TextList(prefixes));
  }();
  return *search;
}

bool IsClassWord(TextView name) {
  return TreeHolds(GLOB_BuiltinClassWords, TFoldedKey(name).View()) ||
         TreeHolds(GLOB_BuiltinClassWords, TProgIDKey(name).View());
}

bool IsSkippedRootKey(TextView name) {
  const bool shortExtension = !name.empty() && name[0] == u'.' && Length(name) < kShortestExtensionKey;
  if (shortExtension ? TreeHolds(GLOB_BuiltinExeExtensions, TFoldedKey(name).View()) : IsClassWord(name)) return true;
  return FastStartsText(u"appx", name) || SkipPrefixes().Matches(name);
}

Text ClassKeyItem(TextView path) { return RegKeyItem(kClassRoot, path); }

// The key's own name: the path without blanks, "/" and "\" at its ends.
TextView OwnName(TextView path) { return TrimmedCharsFromEnds(path, u" /\\", false, false); }

void RootKeyPathInto(Text& path, TextView name) {
  path.clear();
  path.reserve(name.size() + 1);
  path += name;
  path += u'\\';
}

Text RootKeyPath(TextView name) {
  Text path;
  RootKeyPathInto(path, name);
  return path;
}

// What the generic pass spells for each root key, in rooms kept from key to
// key that allocate only while they grow. One pass's; user-interface thread only.
struct TRootKeyRooms {
  Text FPath;
  Text FKeyItem;
  Text FItem;   // an item below the key
  Text FBelow;  // a path below the key
  std::vector<Text> FSubKeys;
  std::vector<platform::RegValue> FValues;
  std::vector<Text> FListed;  // a listing below the key
};

const Text& SpellRootKey(TRootKeyRooms& rooms, TextView name) {
  RootKeyPathInto(rooms.FPath, name);
  RegKeyItemInto(rooms.FKeyItem, kClassRoot, name);
  return rooms.FPath;
}

// Whether a listing that was read names the first element of `below`, a path below its key.
bool ListsFirstElementOf(const std::vector<Text>& names, TextView below) {
  const TextView first = below.substr(0, below.find(u'\\'));
  return std::any_of(names.begin(), names.end(), [first](const Text& sub) { return FastSameText(sub, first); });
}

// A key's subkey names as one listing gave them: a listing read ahead is used
// where it lies, and one read now fills `room`. User-interface thread only,
// within the scan that read ahead.
struct TClassKeyListing {
  platform::Status FStatus = platform::Status::NotFound;
  std::vector<Text>& FOwnNames;
  const std::vector<Text>* FNames = &FOwnNames;

  TClassKeyListing(TextView path, std::vector<Text>& room) : FOwnNames(room) {
    FOwnNames.clear();  // a listing adds to what the room holds
    FNames = &NonEmptyReadAheadOrReadRef(ScanSubKeyNamesReadAhead(kClassRoot, path), FOwnNames,
                                         [path](std::vector<Text>& names) {
                                           return GLOB_Registry->EnumSubKeys(kClassRoot, path, names);
                                         },
                                         FStatus);
    if (FStatus != platform::Status::Ok) {
      FOwnNames.clear();
      FNames = &FOwnNames;
    }
  }
  TClassKeyListing(const TClassKeyListing&) = delete;
  TClassKeyListing& operator=(const TClassKeyListing&) = delete;
  // Below a key that is not there nothing is; a listing that failed rules nothing out.
  bool MayHold(TextView below) const {
    if (FStatus != platform::Status::Ok) return FStatus != platform::Status::NotFound;
    return ListsFirstElementOf(*FNames, below);
  }
};

// One root key of the class registry: its values and subkey names, each read
// once. A path below it is opened only when the key lists the path's first
// element, so that the passes open no key that is surely missing: every
// opening is a call to the registry's server under Wine. (Listing a subkey
// costs a call per name: deeper paths are probed as before.)
// Holds one root key's reading; user-interface thread only.
class TClassRootKey {
 public:
  TClassRootKey(TextView name, TRootKeyRooms& rooms)
      : FPath(SpellRootKey(rooms, name)), FKeyItem(rooms.FKeyItem), FSubKeys(FPath, rooms.FSubKeys),
        FOwnValues(rooms.FValues) {
    platform::Status status = platform::Status::Ok;
    FValues = &NonEmptyReadAheadOrReadRef(ScanValuesReadAhead(kClassRoot, FPath), FOwnValues,
                                          [this](auto& values) {
                                            return GLOB_Registry->EnumValues(kClassRoot, FPath, values);
                                          },
                                          status);
    FValuesRead = status == platform::Status::Ok;
    if (!FValuesRead) {
      FOwnValues.clear();
      FValues = &FOwnValues;
    }
  }
  const Text& Path() const { return FPath; }
  const Text& KeyItem() const { return FKeyItem; }
  // Whether the key is there, even if unreadable: its items are then offered as read.
  bool Found() const { return FSubKeys.FStatus != platform::Status::NotFound; }
  bool ValuesRead() const { return FValuesRead; }
  const std::vector<platform::RegValue>& Values() const { return *FValues; }
  const std::vector<Text>& SubKeys() const { return *FSubKeys.FNames; }
  // `below` is a path below the key ("shell\open", "shellex\X\").
  bool MayHold(TextView below) const { return FSubKeys.MayHold(below); }

 private:
  const Text& FPath;
  const Text& FKeyItem;
  TClassKeyListing FSubKeys;
  bool FValuesRead = false;
  std::vector<platform::RegValue>& FOwnValues;
  const std::vector<platform::RegValue>* FValues = &FOwnValues;
};

// The content types the generic pass met in the root keys it read, for the
// MIME pass that follows it in the scan and would read every root key again:
// the type of each read key that has one, and the keys whose values could not
// be read. Filled once the pass has read every root key; emptied at each
// scan's start and end. User-interface thread only.
struct TRootKeyContentTypes {
  bool FFilled = false;
  std::unordered_map<Text, Text> FTypes;
  std::unordered_set<Text> FUnread;
};

TRootKeyContentTypes& RootKeyContentTypes() {
  static TRootKeyContentTypes& memo = engine::MakeRegistered<TRootKeyContentTypes>(
      u"ClassRootKeyContentTypes", engine::ContainerLifetime::EmptiedByClearAll,
      [](TRootKeyContentTypes& types) { types = TRootKeyContentTypes(); },
      [](TRootKeyContentTypes& types) { return !types.FFilled && types.FTypes.empty() && types.FUnread.empty(); });
  return memo;
}

const platform::RegValue* NamedValue(const std::vector<platform::RegValue>& values, TextView name) {
  const auto it = std::find_if(values.begin(), values.end(),
                               [name](const platform::RegValue& value) { return FastSameText(value.name, name); });
  return it == values.end() ? nullptr : &*it;
}

void CheckValues(const TClassRootKey& key, Text& item) {
  const TextView suffix = OwnName(key.Path());
  const Text& keyItem = key.KeyItem();
  for (const Text& name : kNamedValues) {
    const platform::RegValue* read = NamedValue(key.Values(), name);
    const TextView value = read ? RegValueTextView(*read) : TextView();
    if (value.empty()) continue;
    const Text term = IsGenericClassCandidate(CleanRegValuePath(value), suffix);
    if (Length(term) < 3) continue;
    if (OfferReadRegItem(value, term, keyItem, TPathType::ptRegKey, TDataType::dtAppName,
                         u"FindApps_Registry_Classes_Generic_CheckValues-1"))
      OfferReadRegItem(value, term, RegValueItem(keyItem, name), TPathType::ptRegEntry, TDataType::dtAppName,
                       u"FindApps_Registry_Classes_Generic_CheckValues-2");
  }
  for (const platform::RegValue& value : key.Values()) {
    if (value.name.empty() || FastSameTextAny(value.name, kNamedValues)) continue;
    RegValueItemInto(item, keyItem, value.name);
    const Text byName = IsGenericClassCandidate(value.name, suffix);
    if (Length(byName) > 2)
      OfferReadRegItem(value.name, byName, item, TPathType::ptRegEntry, TDataType::dtAppName,
                       u"FindApps_Registry_Classes_Generic_CheckValues-3");
    const Text data = CleanRegValuePath(RegValueTextView(value));
    const Text byData = data.empty() ? Text() : IsGenericClassCandidate(data, suffix);
    if (Length(byData) > 2)
      OfferReadRegItem(data, byData, item, TPathType::ptRegEntry, TDataType::dtAppName, kValuesCaller);
  }
}

// A listed subkey may still fail to open (a link to nowhere): its item is offered unread.
void CheckSubkeyNames(TextView path, const std::vector<Text>& subkeys) {
  const TextView suffix = ExtractLastPathElementView(TrimTrailingBackslashesView(path));
  Text subPath;
  for (const Text& sub : subkeys) {
    const Text term = IsGenericClassCandidate(sub, suffix);
    if (term.empty()) continue;
    subPath.assign(path);
    subPath += sub;
    OfferRegItem(sub, term, ClassKeyItem(subPath), TPathType::ptRegKey, TDataType::dtAppName, kSubkeysCaller);
  }
}

void CheckEntryNames(TextView path) {
  const TextView suffix = ExtractLastPathElementView(TrimTrailingBackslashesView(path));
  const Text keyItem = ClassKeyItem(path);
  for (const Text& name : KeyValueNames(kClassRoot, path)) {
    if (name.empty()) continue;
    const Text term = IsGenericClassCandidate(name, suffix);
    if (!term.empty())
      OfferReadRegItem(name, term, RegValueItem(keyItem, name), TPathType::ptRegEntry, TDataType::dtAppName,
                       kEntriesCaller);
  }
}

// Whether an owner took the default value.
bool CheckDefValue(TextView path) {
  const Text value = CleanRegValuePath(ReadKeyText(kClassRoot, path, u""));
  if (value.empty()) return false;
  const Text term = IsGenericClassCandidate(value, u"");
  const Text item = RegValueItem(ClassKeyItem(path), u"");
  if (IsValidItemPath(term, false, false))
    return OfferReadRegItem(value, term, item, TPathType::ptRegEntry, TDataType::dtDirOrFile,
                            u"FindApps_Registry_Classes_Generic_CheckDefValue-1");
  return !term.empty() && OfferReadRegItem(value, term, item, TPathType::ptRegEntry, TDataType::dtAppName,
                                           u"FindApps_Registry_Classes_Generic_CheckDefValue-2");
}

void ReadRootKey(const Text& name, TRootKeyContentTypes& types, TRootKeyRooms& rooms) {
  if (IsSkippedRootKey(name)) return;
  const TClassRootKey key(name, rooms);
  if (!key.ValuesRead())
    types.FUnread.insert(name);
  else if (const platform::RegValue* type = NamedValue(key.Values(), kContentType))
    types.FTypes.emplace(name, RegValueText(*type));
  const auto offerKey = key.Found() ? OfferReadRegItem : OfferRegItem;
  if (name[0] == u'{')
    offerKey(name, name, key.KeyItem(), TPathType::ptRegKey, TDataType::dtGUID, u"FindApps_Registry_Classes_Generic-1");
  const TextView term = AlphaNumPlusSpan(name);
  if (!term.empty())
    offerKey(name, term, key.KeyItem(), TPathType::ptRegKey, TDataType::dtAppName,
             u"FindApps_Registry_Classes_Generic-2");

  const Text& path = key.Path();
  CheckValues(key, rooms.FItem);
  CheckSubkeyNames(path, key.SubKeys());
  std::vector<Text>& listed = rooms.FListed;
  Text& below = rooms.FBelow;
  const auto spellBelow = [&](TextView tail) -> const Text& {
    below.assign(path);
    below += tail;
    return below;
  };
  for (const Text& list : kHandlerLists) {
    if (!key.MayHold(list)) continue;
    const Text& listPath = spellBelow(list);
    CheckSubkeyNames(listPath, KeySubKeyNamesRef(kClassRoot, listPath, listed));
  }
  if (key.MayHold(kOpenWithProgIds)) CheckEntryNames(spellBelow(kOpenWithProgIds));
  for (const Text& verb : kVerbKeys)
    if (key.MayHold(verb)) CheckDefValue(spellBelow(verb));
}

// The root key's content type as the generic pass read it, or as read now
// for a key the pass did not read.
Text ContentTypeOf(const Text& name, const TRootKeyContentTypes& read) {
  if (!read.FFilled || IsSkippedRootKey(name) || read.FUnread.count(name) > 0)
    return ReadKeyText(kClassRoot, name, kContentType);
  const auto it = read.FTypes.find(name);
  return it == read.FTypes.end() ? Text() : it->second;
}

// The one program that holds the item as data; nullptr when none or several do.
TApp* SoleHolderOf(TextView item) {
  TApp* holder = nullptr;
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app || !app->HasData(item, 0)) continue;
    if (holder) return nullptr;
    holder = app.get();
  }
  return holder;
}

}  // namespace

void FindApps_Registry_Classes_Generic() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  TRootKeyContentTypes& types = RootKeyContentTypes();
  types = TRootKeyContentTypes();
  TRootKeyRooms rooms;
  for (const Text& name : ClassRootKeyNames()) {
    ProcessMessagesThrottled(kGenericCaller);
    if (!name.empty()) ReadRootKey(name, types, rooms);
  }
  types.FFilled = true;
}

void QueueGenericClassReads(TRegReadAhead& reads) {
  InitBuiltinStringTrees();
  reads.QueueSubKeyNames(kClassRoot, Text(), [](TRegReadAhead& r, RegRoot, const Text&,
                                                 const std::vector<Text>& names) {
    for (const Text& name : names) {
      if (name.empty() || IsSkippedRootKey(name)) continue;
      Text path = RootKeyPath(name);
      r.QueueValues(kClassRoot, path);
      r.QueueSubKeyNames(kClassRoot, std::move(path),
                         [](TRegReadAhead& below, RegRoot, const Text& key, const std::vector<Text>& subkeys) {
                           for (const Text& list : kHandlerLists)
                             if (ListsFirstElementOf(subkeys, list)) below.QueueSubKeyNames(kClassRoot, key + list);
                           if (ListsFirstElementOf(subkeys, kOpenWithProgIds))
                             below.QueueValues(kClassRoot, key + kOpenWithProgIds);
                           for (const Text& verb : kVerbKeys)
                             if (ListsFirstElementOf(subkeys, verb)) below.QueueText(kClassRoot, key + verb, u"");
                         });
    }
  });
}

void FindApps_Registry_Classes_Generic_Mime() {
  if (GLOB_ScanMode == TScanMode::smFaster) return;
  TRootKeyContentTypes& read = RootKeyContentTypes();
  for (const Text& name : ClassRootKeyNames()) {
    ProcessMessagesThrottled(kMimeCaller);
    if (name.empty() || TreeHolds(GLOB_BuiltinClassWords, TProgIDKey(name).View())) continue;
    const Text type = CleanRegValuePath(ContentTypeOf(name, read));
    if (type.empty() || TreeHolds(GLOB_BuiltinMimeTypes, TProgIDKey(type).View())) continue;
    const Text typeKey = u"MIME\\Database\\Content Type\\" + type;
    if (!KeyOpens(kClassRoot, typeKey)) continue;
    const Text typeItem = ClassKeyItem(typeKey);
    if (IsCommonSharedDataPath(typeItem)) continue;
    if (TApp* owner = SoleHolderOf(ClassKeyItem(name)))
      FindApp_AddDataToAppIfExists_AddDataToFoundApp(*owner, typeItem, TPathType::ptRegKey, kMimeCaller);
  }
  read = TRootKeyContentTypes();
}
