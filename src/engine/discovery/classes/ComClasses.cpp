// The COM registrations: application ids, type libraries, classes and
// interfaces, each read under the class registry, its 32-bit twin and the
// default user's classes. Windows' own ids are passed over by set look-up
// before any key is opened. Their reads are queued to be done ahead, while the
// scan's start waits for the inventory job; the registry helpers answer from them.
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegReadAhead.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kDecoration = u" _-.\"";

const TRegPassKey kAppIdKeys[] = {{RegRoot::ClassesRoot, u"AppID\\", true},
                                  {RegRoot::Users, u".DEFAULT\\Software\\Classes\\AppID\\", false}};
const TRegPassKey kTypelibKeys[] = {{RegRoot::ClassesRoot, u"Typelib\\", true},
                                    {RegRoot::Users, u".DEFAULT\\Software\\Classes\\Typelib\\", false}};
const TRegPassKey kClsidKeys[] = {{RegRoot::ClassesRoot, u"CLSID\\", true},
                                  {RegRoot::Users, u".DEFAULT\\Software\\Classes\\CLSID\\", false}};
const TRegPassKey kInterfaceKeys[] = {{RegRoot::ClassesRoot, u"Interface\\", true},
                                      {RegRoot::Users, u".DEFAULT\\Software\\Classes\\Interface\\", false}};

const Text kAppIdEndings[] = {u"file", u"document", u"handler", u"admin"};
const Text kAppIdValues[] = {u"", u"LocalService"};
const Text kTypelibFiles[] = {u"helpdir", u"0\\win32", u"0\\win64"};
const Text kClassEndings[] = {u"file", u"document", u"class"};
const Text kClassSystemStarts[] = {u"wmplayer", u"x509",     u"homegroup", u"clsid_", u"immersive",
                                   u"msvidctl", u"provides ", u"system.",   u"wbem",   u"windows"};
const Text kServerKeys[] = {u"InprocServer32", u"LocalServer32", u"InprocHandler32", u"ProgID"};
const Text kInterfaceSystemStarts[] = {u"x_cloudexperience", u"systemsettings", u"idevice", u"ihtml"};
const Text kInterfaceEndings[] = {u"CtlEvents", u"events", u"handler", u"input",  u"output", u"control",
                                  u"preview",   u"host",   u"file",    u"video",  u"audio"};

// An id's key as its reader meets it. The walk keeps the rooms from key to key,
// so that spelling the key's path, its item and the paths below it allocates
// only while they grow. One walk's; user-interface thread only.
struct TIdKey {
  TRegSubKey FSub;
  Text FPath;                     // spelt once for each key read
  Text FItem;                     // spelt for each offer
  Text FBelow;                    // a path below the key
  platform::RegNameList FListed;  // a listing below the key
};

// An offer made after a value of the key, or of a key below it, was read: the key is surely there.
bool Offer(TextView raw, TextView term, TIdKey& key, TDataType termKind, TextView callerID) {
  key.FSub.ItemInto(key.FItem);
  return OfferReadRegItem(raw, term, key.FItem, TPathType::ptRegKey, termKind, callerID);
}

// An offer by the key's listed name alone.
bool OfferByName(TextView raw, TextView term, TIdKey& key, TDataType termKind, TextView callerID) {
  key.FSub.ItemInto(key.FItem);
  return OfferRegItem(raw, term, key.FItem, TPathType::ptRegKey, termKind, callerID);
}

bool IsBuiltinId(const TFastStringTree* ids, TextView name) { return ids && TreeHolds(ids, TProgIDKey(name).View()); }

bool KnowsAName(TextView text) { return HasKnownAppName(text, true, false); }

bool IsWindowsText(TextView text) { return GLOB_MSWindowsMarkers->HasMatch(text); }

// The shaping below trims views of one cleaned text: only the answer is copied out.
TextView TrailingAlphaNumTrimmed(TextView text, bool plusStops) {
  return TrimToClassView(text, true, plusStops, IsLetterOrDigit);
}

// The application-id passes' name of a value: no trailing punctuation, no file-kind ending.
// A view into `cleaned`, which holds the cleaned value.
TextView AppIdValueName(TextView value, Text& cleaned) {
  cleaned = CleanRegValuePath(value);
  return TrimmedView(WithoutSuffixes(TrailingAlphaNumTrimmed(cleaned, false), kAppIdEndings));
}

void ReadAppId(TIdKey& key) {
  const Text& name = key.FSub.FName;
  if (!name.empty() && name[0] != u'{') {
    if ((FastEndsText(u".exe", name) || FastEndsText(u".dll", name)) &&
        OfferByName(name, name, key, TDataType::dtFileNoDir, u"FindApps_Registry_Classes_AppID-1"))
      return;
    const Text file = ExtractFileNameNoExt(name);
    const TextView bare = TrimmedView(file);
    if (bare != name && !IsInvalidSearchElem(bare) &&
        OfferByName(name, bare, key, TDataType::dtAppName, u"FindApps_Registry_Classes_AppID-2"))
      return;
  }
  for (const Text& valueName : kAppIdValues) {
    const Text value = ReadKeyText(key.FSub.FRoot, key.FPath, valueName);
    Text cleaned;
    const TextView term = AppIdValueName(value, cleaned);
    if (Length(term) > 2 && term[0] != u'{' && !FastContainsText(u"microsoft", term) && !IsInvalidSearchElem(term) &&
        Offer(value, term, key, TDataType::dtAppName, u"FindApps_Registry_Classes_AppID"))
      return;
  }
}

// The keys below an id's key that its reader reads, spelt once for the reader
// and for the read-ahead: a read ahead is found only by the same spelling. The
// reader's loops reuse the text's room.
void SpellTypelibFilePath(Text& path, TextView key, TextView version, TextView file) {
  path.assign(key);
  path += u'\\';
  path += version;
  path += u'\\';
  path += file;
}

void SpellClassServerPath(Text& path, TextView key, TextView server) {
  path.assign(key);
  path += u'\\';
  path += server;
}

void ReadTypelib(TIdKey& key) {
  const platform::RegNameList& versions = KeySubKeyNamesInto(key.FSub.FRoot, key.FPath, key.FListed);
  if (versions.size() != 1) return;
  const TextView version = versions[0];
  for (const Text& file : kTypelibFiles) {
    SpellTypelibFilePath(key.FBelow, key.FPath, version, file);
    const Text value = ReadKeyText(key.FSub.FRoot, key.FBelow, u"");
    const Text path = TrimToAlphaNum(CleanRegValuePath(value), true);
    if (IsValidFilePath(path, false, false) && !FastStartsText(u"c:\\windows", path) &&
        !IsCommonSharedDataPath(path) &&
        Offer(value, path, key, TDataType::dtFile, u"FindApps_Registry_Classes_Typelib"))
      return;
  }
}

// The class name of a default value, a view into `cleaned`, which holds the
// cleaned value; `windows` tells when it is Windows' own.
TextView ClassName(TextView value, Text& cleaned, bool& windows) {
  cleaned = CleanRegValuePath(value);
  TextView name = TrimmedCharsFromEnds(TrailingAlphaNumTrimmed(cleaned, true), kDecoration, false, false);
  name = TrimmedCharsFromEnds(WithoutSuffixes(name, kClassEndings), u" _-.\"&", false, false);
  windows = IsWindowsText(name) || FastEndsText(u"moniker", name) || FastStartsWithAnyText(kClassSystemStarts, name);
  return name;
}

// Whether an owner took the class through one of its servers or its ProgID.
bool ReadClassServers(TIdKey& key) {
  for (const Text& server : kServerKeys) {
    SpellClassServerPath(key.FBelow, key.FPath, server);
    const Text value = ReadKeyText(key.FSub.FRoot, key.FBelow, u"");
    const Text cleaned = CleanRegValuePath(value);
    const TextView text = TrimmedCharsFromEnds(cleaned, kDecoration, false, false);
    if (Length(text) < 3 || IsWindowsText(text)) continue;
    if (IsFileOrRegistryPath(text) || IsValidFileOrUncPath(text)) {
      if (Offer(value, text, key, TDataType::dtFile, u"FindApps_Registry_Classes_CLSID-2")) return true;
      continue;
    }
    const int32_t dot = FastPosText(u".", text);
    if (FastEndsText(u".dll", text) || dot <= 2) continue;
    const TextView word = TrimmedView(text.substr(0, dot - 1));
    if (KnowsAName(word) && Offer(value, word, key, TDataType::dtAppName, u"FindApps_Registry_Classes_CLSID-3"))
      return true;
  }
  return false;
}

void ReadClass(TIdKey& key) {
  const Text value = ReadKeyText(key.FSub.FRoot, key.FPath, u"");
  if (!value.empty()) {
    bool windows = false;
    Text cleaned;
    const TextView name = ClassName(value, cleaned, windows);
    if (windows) return;
    if (Length(name) > 2 && name[0] != u'{' && KnowsAName(name) && !IsInvalidSearchElem(name) &&
        Offer(value, name, key, TDataType::dtAppName, u"FindApps_Registry_Classes_CLSID-1"))
      return;
  }
  ReadClassServers(key);
}

// The interface's name of its default value, a view into `cleaned`, which holds
// the cleaned value; empty when it names nothing known.
TextView InterfaceName(TextView value, Text& cleaned) {
  const TextView trimmed = TrimmedView(value);
  if (Length(trimmed) < 5 || trimmed[0] == u'{') return TextView();
  cleaned = CleanRegValuePath(value);
  TextView name = TrimmedCharsFromEnds(TrailingAlphaNumTrimmed(cleaned, false), kDecoration, false, false);
  name = TrimmedCharsFromEnds(name, u" _-.\"0123456789", true, false);
  name = TrimmedCharsFromEnds(WithoutSuffixes(name, kClassEndings), kDecoration, false, false);
  if (Length(name) > 64 || FastContainsText(u"windows", name.substr(0, 32)) ||
      FastStartsWithAnyText(kInterfaceSystemStarts, name) || InvalidFuzzySoftwareSearchElems_Exists(name) ||
      IsWindowsText(name) || TreeHolds(GLOB_BuiltinBadSearchElems, TLowerKey(name).View()) || !KnowsAName(name))
    return TextView();
  return name;
}

void ReadInterface(TIdKey& key) {
  const Text value = ReadKeyText(key.FSub.FRoot, key.FPath, u"");
  Text cleaned;
  const TextView name = InterfaceName(value, cleaned);
  if (name.empty()) return;
  if (IsValidItemPath(name, false, false)) {
    Offer(value, name, key, TDataType::dtFile, u"FindApps_Registry_Classes_Interface-1");
    return;
  }
  const TextView shorter = WithoutSuffixes(name, kInterfaceEndings);
  if ((IsCommonAppName(shorter, false, false) || HasValidNameElem(shorter)) &&
      Offer(value, shorter, key, TDataType::dtAppName, u"FindApps_Registry_Classes_Interface-2"))
    return;
  // "iVendorPlayer": an interface prefix before a name.
  if (Length(shorter) > 5 && shorter[0] == u'i' && HasValidNameElem(shorter.substr(1)) &&
      Offer(value, shorter.substr(1), key, TDataType::dtAppName, u"FindApps_Registry_Classes_Interface-3"))
    return;
  if (HasValidNameElem(name)) Offer(value, name, key, TDataType::dtAppName, u"FindApps_Registry_Classes_Interface-4");
}

// Every subkey not among Windows' own ids, as long as the scan is a normal one.
template <typename Read>
void ReadIds(std::span<const TRegPassKey> table, const TFastStringTree* builtinIds, TextView callerID, Read read) {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  platform::RegNameList listed;
  TIdKey key;
  for (const TRegPlace& place : RegPlaces(table)) {
    key.FSub.FRoot = place.FRoot;
    key.FSub.FParent = place.FPath;
    for (const TextView name : KeySubKeyNamesInto(place.FRoot, place.FPath, listed)) {
      ProcessMessagesThrottled(callerID);
      key.FSub.FName.assign(name);
      if (IsBuiltinId(builtinIds, key.FSub.FName)) continue;
      key.FSub.PathInto(key.FPath);
      read(key);
    }
  }
}

// What the readers above may read of one id's key, all of it: a reader that
// stops early leaves some unused.
void QueueAppIdReads(TRegReadAhead& reads, RegRoot root, const Text& key) {
  for (const Text& valueName : kAppIdValues) reads.QueueText(root, key, valueName);
}

void QueueTypelibReads(TRegReadAhead& reads, RegRoot root, const Text& key) {
  reads.QueueSubKeyNames(root, key, [](TRegReadAhead& r, RegRoot at, const Text& path, const std::vector<Text>& versions) {
    if (versions.size() != 1) return;
    for (const Text& file : kTypelibFiles) {
      Text filePath;
      SpellTypelibFilePath(filePath, path, versions[0], file);
      r.QueueText(at, std::move(filePath), u"");
    }
  });
}

void QueueClassReads(TRegReadAhead& reads, RegRoot root, const Text& key) {
  reads.QueueText(root, key, u"");
  for (const Text& server : kServerKeys) {
    Text serverPath;
    SpellClassServerPath(serverPath, key, server);
    reads.QueueText(root, std::move(serverPath), u"");
  }
}

void QueueInterfaceReads(TRegReadAhead& reads, RegRoot root, const Text& key) { reads.QueueText(root, key, u""); }

// The listings of a pass's keys, each then queuing its ids' reads as ReadIds would read them.
void QueueIdReads(TRegReadAhead& reads, std::span<const TRegPassKey> table, const TFastStringTree* builtinIds,
                  void (*queueKey)(TRegReadAhead&, RegRoot, const Text&)) {
  for (const TRegPlace& place : RegPlaces(table)) {
    reads.QueueSubKeyNames(place.FRoot, place.FPath,
                           [builtinIds, queueKey](TRegReadAhead& r, RegRoot root, const Text& path,
                                                  const std::vector<Text>& names) {
                             for (const Text& name : names)
                               if (!IsBuiltinId(builtinIds, name)) queueKey(r, root, path + name);
                           });
  }
}

}  // namespace

void QueueComClassReads(TRegReadAhead& reads) {
  InitBuiltinStringTrees();
  // In the order the passes run.
  QueueIdReads(reads, kClsidKeys, GLOB_BuiltinClsids, QueueClassReads);
  QueueIdReads(reads, kAppIdKeys, GLOB_BuiltinAppIds, QueueAppIdReads);
  QueueIdReads(reads, kTypelibKeys, nullptr, QueueTypelibReads);
  QueueIdReads(reads, kInterfaceKeys, GLOB_BuiltinInterfaceIds, QueueInterfaceReads);
}

void FindApps_Registry_Classes_AppID() {
  ReadIds(kAppIdKeys, GLOB_BuiltinAppIds, u"FindApps_Registry_Classes_AppID", ReadAppId);
}

void FindApps_Registry_Classes_Typelib() {
  ReadIds(kTypelibKeys, nullptr, u"FindApps_Registry_Classes_Typelib", ReadTypelib);
}

void FindApps_Registry_Classes_CLSID() {
  ReadIds(kClsidKeys, GLOB_BuiltinClsids, u"FindApps_Registry_Classes_CLSID", ReadClass);
}

void FindApps_Registry_Classes_Interface() {
  ReadIds(kInterfaceKeys, GLOB_BuiltinInterfaceIds, u"FindApps_Registry_Classes_Interface", ReadInterface);
}
