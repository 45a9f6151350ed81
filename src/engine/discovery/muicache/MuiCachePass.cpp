#include "engine/discovery/muicache/MuiCachePass.h"

#include <unordered_map>
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/muicache/CommonNameTrim.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/facts/RegistryReader.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/items/PlatformUninstallString.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/SortedListBatch.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextKeyHash.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr TextView kMuiCacheCaller = u"FindApps_Registry_MuiCache";
constexpr TextView kNameSuffix = u".FriendlyAppName";
constexpr TextView kCompanySuffix = u".ApplicationCompany";
constexpr TextView kWindowsDir = u"c:\\windows\\";
constexpr int32_t kMinTextLength = 5;

const RegRoot kRoots[] = {RegRoot::ClassesRoot, RegRoot::LocalMachine, RegRoot::CurrentUser};
// Under each root, each with its Wow6432Node twin.
const char16_t* const kCachePaths[] = {u"Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\",
                                       u"SOFTWARE\\Microsoft\\Windows\\ShellNoRoam\\MUICache\\"};

// Every item offered is a value just read with its key.
bool Offer(TextView raw, TextView term, TextView item, TDataType termKind, TextView callerID) {
  return OfferReadRegItem(raw, term, item, TPathType::ptRegEntry, termKind, callerID);
}

// The value name without its suffix, trimmed and in lower case.
Text ExecutableOf(TextView name, TextView suffix) {
  return FastTrimLowerCase(name.substr(0, name.size() - suffix.size()));
}

bool NamesTheFile(TextView text, TextView exe) { return FastSameText(text, ExtractFileNameNoExtView(exe)); }

void Remember(TextView kind, TextView exe, TextView exeValue, TextView dirValue) {
  Text key;
  key.reserve(kind.size() + exe.size());
  key += kind;
  key += exe;
  GLOB_MuiCacheData->AddValue(key, exeValue);
  key.resize(kind.size());
  key += ExpandPathDir(exe);
  FastLowerCaseInPlace(key);
  GLOB_MuiCacheData->AddValue(key, dirValue);
}

// Whether a value name holds more than one program name, as the scan's first
// reading found it: the answer rests on the name and fixed tables only, and
// the second reading meets the same names again. User-interface thread only.
class TManyNamesMemo {
 public:
  bool HoldsManyNames(TextView name) {
    const auto found = FAnswers.find(name);
    if (found != FAnswers.end()) return found->second;
    const bool many = CountValidNameElems(name) > 1;
    FAnswers.emplace(Text(name), many);
    return many;
  }
  void Clear() { TAnswers().swap(FAnswers); }

 private:
  using TAnswers = std::unordered_map<Text, bool, TTextKeyHash, std::equal_to<>>;
  TAnswers FAnswers;
};

// Kept from the first reading of a scan to its second; the second empties it.
TManyNamesMemo gManyNamesMemo;

// A value that may have an owner, as its reading shaped it for the offers:
// all the second reading of a scan needs to offer it again.
struct TShapedValue {
  enum class TKind : uint8_t { kName, kCompany, kPath };
  TKind FKind;
  Text FItem;
  uint32_t FNameAt;  // the value name is the item's tail
  Text FData;        // kName: the cleaned display name
  Text FExe;         // kName, kCompany: the executable; kPath: the lower-case path
  Text FAppName;     // kName: the display name cut back to a common one, or empty

  TextView Name() const { return TextView(FItem).substr(FNameAt); }
};

// The scan's first reading, kept for its second: the values, their answers to
// fixed tables and the texts shaped from them do not change in between, only
// the programs that may own them. Emptied with every scan's start and end;
// user-interface thread only.
struct TKeptMuiCacheReading {
  bool FComplete = false;  // the first reading of the running scan went through every value
  std::vector<TShapedValue> FValues;
};

TKeptMuiCacheReading& KeptMuiCacheReading() {
  static TKeptMuiCacheReading& kept = engine::MakeRegistered<TKeptMuiCacheReading>(
      u"MuiCacheFirstReading", engine::ContainerLifetime::EmptiedByClearAll,
      [](TKeptMuiCacheReading& reading) { reading = TKeptMuiCacheReading(); },
      [](TKeptMuiCacheReading& reading) { return !reading.FComplete && reading.FValues.empty(); });
  return kept;
}

// One run's reading of the values; the candidates for new programs gather in
// `candidates`, and the shaped values in `keep` when given.
class TMuiCacheReading {
 public:
  TMuiCacheReading(TFastStringStringDictionary& candidates, std::vector<TShapedValue>* keep)
      : FCandidates(candidates), FKeep(keep) {}
  // The value's item, made from its key's, joins `missedEntries`.
  void ReadValue(TextView keyItem, const platform::RegValue& value, TSortedListBatch& missedEntries);
  void OfferValue(const TShapedValue& value);

 private:
  TFastStringStringDictionary& FCandidates;
  std::vector<TShapedValue>* FKeep;
};

void TMuiCacheReading::ReadValue(TextView keyItem, const platform::RegValue& value, TSortedListBatch& missedEntries) {
  const TextView name = value.name;
  if (GLOB_SystemAppPathMarkers->HasMatch(name)) return;
  TShapedValue shaped{TShapedValue::TKind::kPath, RegValueItem(keyItem, name), 0, {}, {}, {}};
  shaped.FNameAt = static_cast<uint32_t>(shaped.FItem.size() - name.size());
  missedEntries.Add(shaped.FItem);
  if (Length(name) < kMinTextLength || !IsValidFilePath(name, false, false) || FastStartsText(kWindowsDir, name) ||
      gManyNamesMemo.HoldsManyNames(name))
    return;
  Text data = CleanRegValuePath(RegValueTextView(value));
  if (Length(data) < kMinTextLength) return;

  if (FastEndsText(kNameSuffix, name)) {
    shaped.FKind = TShapedValue::TKind::kName;
    shaped.FExe = ExecutableOf(name, kNameSuffix);
    shaped.FAppName = TrimToCommonAppName(data);
    shaped.FData = std::move(data);
    OfferValue(shaped);
    const Text& exe = shaped.FExe;
    if (!FastEndsText(u" installer", shaped.FData) && !NamesTheFile(shaped.FData, exe))
      Remember(u"app:", exe, shaped.FData, shaped.FData);
  } else if (FastEndsText(kCompanySuffix, name)) {
    shaped.FKind = TShapedValue::TKind::kCompany;
    shaped.FExe = ExecutableOf(name, kCompanySuffix);
    const Text publisher = TrimToCommonPublisher(data);
    OfferValue(shaped);
    if (!publisher.empty() && !NamesTheFile(publisher, shaped.FExe)) Remember(u"pub:", shaped.FExe, publisher, data);
  } else if (IsFileOrRegistryPath(name) && !FastStartsText(u"c:\\windows", name)) {
    shaped.FExe = FastTrimLowerCase(name);
    OfferValue(shaped);
  } else {
    return;
  }
  if (FKeep) FKeep->push_back(std::move(shaped));
}

void TMuiCacheReading::OfferValue(const TShapedValue& value) {
  const TextView name = value.Name();
  const Text& item = value.FItem;
  switch (value.FKind) {
    case TShapedValue::TKind::kName:
      // Offered by its executable once: an owner the name found is offered the
      // same item by the same term, which only records again what one offer records.
      if (!value.FAppName.empty())
        Offer(value.FData, value.FAppName, item, TDataType::dtAppName, u"FindApps_Registry_MuiCache-1");
      if (!Offer(name, value.FExe, item, TDataType::dtFile, u"FindApps_Registry_MuiCache-3"))
        FCandidates.AddValue(value.FExe, value.FData);
      break;
    case TShapedValue::TKind::kCompany:
      Offer(name, value.FExe, item, TDataType::dtFile, u"FindApps_Registry_MuiCache-4");
      break;
    case TShapedValue::TKind::kPath:
      Offer(name, value.FExe, item, TDataType::dtFile, u"FindApps_Registry_MuiCache-5");
      break;
  }
}

// The non-empty parts of a path.
std::vector<TextView> PathParts(TextView path) {
  std::vector<TextView> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find(u'\\', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

Text MuiCacheCandidateName(TextView exe) {
  const std::vector<TextView> parts = PathParts(exe);
  if (parts.size() < 3) return Text();
  if (parts.size() > 3) {
    Text joined = Text(parts[2]) + u" " + Text(parts[3]);
    if (!FastEndsText(u".exe", joined) && IsCommonAppName(joined, false, false)) return joined;
  }
  return Text(parts[2]);
}

namespace {

void MakeProgram(TextView exe) {
  if (!FastStartsText(u"c:\\program file", exe) || IsPathOrParentAdded(exe)) return;
  const Text dir = ExpandPathDir(exe);
  if (IsCommonSharedDataPath(dir) || IsPlatformUninstallString(dir)) return;
  Text publisher;
  GLOB_MuiCacheData->TryGetValue(u"pub:" + Text(exe), publisher);
  if (FastStartsText(u"microsoft", publisher) || GLOB_MSWindowsMarkers->HasMatch(dir)) return;
  const Text name = MuiCacheCandidateName(exe);
  if (name.empty() || GLOB_AddedData_Name->Exists(FastTrimLowerCase(name)) || GLOB_MSWindowsMarkers->HasMatch(name) ||
      TreeHolds(GLOB_BuiltinWindowsAppsAndGames, name) || IsInvalidSearchElem(name) ||
      !IsCommonAppName(name, false, false))
    return;
  if (publisher.empty()) publisher = GetPublisherForAppName(name);
  if (IsAppNameAdded(name, publisher)) return;
  TStringList paths;
  paths.Add(Text(exe));
  TApp* app = FindApp_AddOrGetApp(name, publisher, kKindOrdinary, paths, kMuiCacheCaller, TAppType::appNotSet);
  if (!app) return;
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, exe, TPathType::ptFile, kMuiCacheCaller);
  if (app->DetectionSource().empty()) app->SetDetectionSource(kMuiCacheCaller);
}

}  // namespace

namespace {

// The first run of a scan keeps its reading; the second offers what the first
// kept, now to more programs, instead of reading and shaping every value again.
void ReadMuiCacheForOwners(bool firstRun) {
  TKeptMuiCacheReading& kept = KeptMuiCacheReading();
  const bool keep = firstRun && GLOB_ScanRunning;
  if (keep) kept = TKeptMuiCacheReading();
  TFastStringStringDictionary candidates(u"PotNewList", 500);
  TMuiCacheReading reading(candidates, keep ? &kept.FValues : nullptr);
  if (!firstRun && GLOB_ScanRunning && kept.FComplete) {
    for (const TShapedValue& value : kept.FValues) {
      ProcessMessagesThrottled(kMuiCacheCaller);
      reading.OfferValue(value);
    }
  } else {
    TSortedListBatch missedEntries(*GLOB_PotentiallyMissedEntries);
    for (RegRoot root : kRoots) {
      const TRegPassKey rootKeys[] = {{root, kCachePaths[0], true}, {root, kCachePaths[1], true}};
      for (const TRegPlace& place : RegPlaces(rootKeys)) {
        const Text keyItem = RegKeyItem(place.FRoot, place.FPath);
        for (const platform::RegValue& value : KeyValues(place.FRoot, place.FPath)) {
          ProcessMessagesThrottled(kMuiCacheCaller);
          reading.ReadValue(keyItem, value, missedEntries);
        }
      }
    }
    kept.FComplete = keep;
  }
  for (const Text& exe : candidates.GetKeys()) {
    ProcessMessagesThrottled(kMuiCacheCaller);
    MakeProgram(exe);
  }
}

}  // namespace

void FindApps_Registry_MuiCache_FirstRun() {
  gManyNamesMemo.Clear();
  if (GLOB_ScanMode == TScanMode::smNormal) ReadMuiCacheForOwners(true);
}

void FindApps_Registry_MuiCache() {
  if (GLOB_ScanMode == TScanMode::smNormal) ReadMuiCacheForOwners(false);
  gManyNamesMemo.Clear();
  KeptMuiCacheReading() = TKeptMuiCacheReading();
}
