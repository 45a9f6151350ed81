// The installer's per-user data: components and the products they serve.
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/installer/InstallerPasses.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/passes/platforms/PlatformCommon.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"
#include "foundation/containers/FoldedTextMap.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/VersionText.h"

namespace {

using platform::RegRoot;

constexpr TextView kItemRoot = u"hkey_local_machine";
constexpr TextView kComponentsCaller = u"FindApps_Registry_Installer_Components";
constexpr TextView kProductsCaller = u"FindApps_Registry_Installer_Components_Products";
constexpr int32_t kShortestPath = 5;
constexpr int32_t kMostKeyPathRounds = 16;

const TRegPassKey kUserDataKeys[] = {
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\", true}};
const Text kStructuralWords[] = {u"Software",     u"Classes",         u"Installer",     u"Dependencies",
                                 u"Applications", u"OpenWithProgids", u"AppUserModelID"};
const Text kWindowsVendors[] = {u"microsoft", u"windows"};

constexpr TextView kComponentsList = u"Components";
constexpr TextView kProductsList = u"Products";

// "<user key>\<list>\<entry>", built in one piece: one is spelt for every entry read.
void EntryPathInto(Text& path, const TRegSubKey& user, TextView list, TextView entry) {
  path.clear();
  path.reserve(user.FParent.size() + user.FName.size() + list.size() + entry.size() + 2);
  path += user.FParent;
  path += user.FName;
  path += u'\\';
  path += list;
  path += u'\\';
  path += entry;
}

Text EntryPath(const TRegSubKey& user, TextView list, TextView entry) {
  Text path;
  EntryPathInto(path, user, list, entry);
  return path;
}

bool IsWindowsComponent(TextView code) {
  if (TreeHolds(GLOB_BuiltinInstallerComponentIds, code)) return true;
  const TProgIDKey normal(code);
  return normal.View() != code && TreeHolds(GLOB_BuiltinInstallerComponentIds, normal.View());
}

// Installer paths may carry a "?" for a component's folder marker ("C:?\...").
void DropMarker(Text& path) {
  if (path.size() >= 4 && path[3] == u'?') path.erase(3, 1);
}

// The third element of a path ("c:\program files\<vendor>\...") begins with a Windows vendor.
bool HasWindowsVendor(TextView path) {
  return FastStartsWithAnyText(kWindowsVendors, GetSplitPart(u'\\', path, 2));
}

Text CleanComponentPath(TextView data) {
  Text path = TrimCharsFromEnds(CleanRegValuePath(data), u" \"", false, false);
  if (Length(path) < kShortestPath) return Text();
  path = ReplaceTextIgnoreCase(ReplaceTextIgnoreCase(path, u"\\wow6432node\\", u"\\"), u"\\software\\", u"\\");
  DropMarker(path);
  return path;
}

Text WithoutLeadingWord(TextView text) {
  for (const Text& word : kStructuralWords) {
    if (!FastStartsText(word, text)) continue;
    if (text.size() == word.size()) return Text();
    if (text[word.size()] == u'\\') return Text(text.substr(word.size() + 1));
  }
  return Text(text);
}

// Which program the component's clients belong to. A client no program owns
// may be a product still installed: its component must then go to nobody,
// or removing one program would break the other's repair and uninstall.
// The owner is a view into the product index, which the walk does not change.
struct TClientOwners {
  TextView FOwner;  // the one owner, when every client belongs to it
  bool FAnyOwned = false;
};

// The clients are the names of the component's values. The index folds the
// case of what it is asked: only the blanks are cut.
TClientOwners OwnersOfClients(const std::vector<platform::RegValue>& clients) {
  TClientOwners answer;
  bool sole = true;
  for (const platform::RegValue& client : clients) {
    TextView owner;
    if (!GLOB_AllInstallerProductIDs->TryGetView(FastTrimmedView(client.name), owner) || owner.empty()) {
      sole = false;
      continue;
    }
    if (answer.FAnyOwned && !FastSameText(owner, answer.FOwner)) sole = false;
    if (!answer.FAnyOwned) answer.FOwner = owner;
    answer.FAnyOwned = true;
  }
  if (!sole) answer.FOwner = TextView();
  return answer;
}

TApp* AppOfId(TextView appID) {
  const auto it = GLOB_AppList->find(appID);
  return it == GLOB_AppList->end() ? nullptr : it->second.get();
}

// One run of the component pass; its memos live for the run. Not safe across threads.
class TComponentWalk {
 public:
  void ReadComponent(const TRegSubKey& user, const Text& component);

 private:
  void OfferValue(const platform::RegValue& value);
  // True the first time a component's name is met, in any case.
  bool FirstMeeting(TextView component);
  // The names met, folded, each mapped to nothing: no folded copy is made to ask.
  FoldedTextMap FDoneComponents;
  bool FDoneNameless = false;  // an empty name was met: the map takes none
  std::unordered_set<Text> FWindowsValues;
  // The component's path, item and values, and a value's item: rooms kept
  // from component to component, which allocate only while they grow.
  Text FPath;
  Text FItem;
  std::vector<platform::RegValue> FValues;
  Text FValueItem;

};

void TComponentWalk::ReadComponent(const TRegSubKey& user, const Text& component) {
  if (IsWindowsComponent(component) || !FirstMeeting(component)) return;
  EntryPathInto(FPath, user, kComponentsList, component);
  RegKeyItemInto(FItem, kItemRoot, FPath);
  const Text& item = FItem;
  KeyValuesInto(user.FRoot, FPath, FValues);
  const std::vector<platform::RegValue>& values = FValues;
  const TClientOwners owners = OwnersOfClients(values);
  if (!owners.FOwner.empty()) {
    if (TApp* app = AppOfId(owners.FOwner)) {
      // Its values were just read.
      const TRegItemJustRead read(item);
      app->AddData(item, TPathType::ptRegKey, u"FindApps_Registry_Installer_Components-0", false);
    }
  }
  if (owners.FAnyOwned) return;
  for (const platform::RegValue& value : values) OfferValue(value);
}

bool TComponentWalk::FirstMeeting(TextView component) {
  if (component.empty()) return !std::exchange(FDoneNameless, true);
  return FDoneComponents.Set(component, TextView());
}

void TComponentWalk::OfferValue(const platform::RegValue& value) {
  // Most walks meet no Windows value: the folded name is made only to be asked or kept.
  if (!FWindowsValues.empty() && FWindowsValues.count(FastLowerCase(value.name))) return;
  const TextView raw = RegValueTextView(value);
  const Text path = CleanComponentPath(raw);
  if (path.empty()) return;
  RegValueItemInto(FValueItem, FItem, value.name);
  const Text& item = FValueItem;
  if (FastStartsText(u"c:\\windows\\", path)) {
    FWindowsValues.insert(FastLowerCase(value.name));
  } else if (FastStartsText(u"c:\\program", path) || FastStartsText(u"c:\\users\\", path)) {
    if (!HasWindowsVendor(path))
      OfferReadRegItem(raw, path, item, TPathType::ptRegEntry, TDataType::dtDirOrFile,
                       u"FindApps_Registry_Installer_Components-1");
  } else {
    const Text term = InstallerComponentKeyTerm(path);
    if (!term.empty() && !FastContainsText(u"Microsoft.Windows", term) && !FastContainsText(u"\\Microsoft", term) &&
        !GLOB_MSWindowsMarkers->HasMatch(term))
      OfferReadRegItem(raw, term, item, TPathType::ptRegEntry, TDataType::dtAppName,
                       u"FindApps_Registry_Installer_Components-2");
  }
}

// The install location as the product pass judges it; empty when it is refused.
Text ProductLocation(TextView raw) {
  Text location = TrimCharsFromEnds(CleanRegValuePath(raw), u" \"", false, false);
  if (location.empty()) return Text();
  location = TrimIncludeTrailingBackslash(location);
  if (Length(location) < kShortestPath) return Text();
  DropMarker(location);
  if (FastStartsText(u"c:\\windows\\", location)) return Text();
  if (FastStartsText(u"c:\\program files", location) && HasWindowsVendor(location)) return Text();
  if (!IsValidFilePath(location, false, false)) return Text();
  return location;
}

// A product nobody owns yet, or nothing when it is owned or Microsoft's.
std::optional<TPotNewAppData> ReadProduct(const TRegSubKey& user, const Text& product) {
  if (TreeHolds(GLOB_BuiltinInstallerComponentIds, TProgIDKey(product).View())) return std::nullopt;
  const Text productPath = EntryPath(user, kProductsList, product);
  const TKeyValueListing properties(user.FRoot, productPath + u"\\InstallProperties");
  const platform::RegValue* location = properties.Find(u"InstallLocation");
  if (!location) return std::nullopt;
  TPotNewAppData data;
  data.AppName = CleanRegValuePath(properties.TextOf(u"DisplayName"));
  data.AppPub = CleanRegValuePath(properties.TextOf(u"Publisher"));
  data.AppVer = CleanVersionString(CleanRegValuePath(properties.TextOf(u"DisplayVersion")));
  data.InstallLoc = ProductLocation(RegValueTextView(*location));
  if (data.InstallLoc.empty()) return std::nullopt;
  data.RegKey = RegKeyItem(kItemRoot, productPath);
  if (!IsCommonSharedDataPath(data.InstallLoc) &&
      OfferReadRegItem(data.InstallLoc, data.InstallLoc, data.RegKey, TPathType::ptRegKey, TDataType::dtDirOrFile,
                       u"FindApps_Registry_Installer_Components_Products-1"))
    return std::nullopt;
  if (data.AppName.empty() || FastStartsText(u"microsoft", data.AppName) || FastStartsText(u"microsoft", data.AppPub))
    return std::nullopt;
  return data;
}

void MakeProgram(const TPotNewAppData& data) {
  if (data.AppName.empty() || data.RegKey.empty() || data.InstallLoc.empty()) return;
  if (IsDataAdded(data.InstallLoc) || IsDataAdded(data.RegKey) || IsAppNameAdded(data.AppName, data.AppPub)) return;
  TStringList paths;
  paths.Add(data.RegKey);
  paths.Add(data.InstallLoc);
  TApp* app = FindApp_AddOrGetApp(data.AppName, data.AppPub, kKindOrdinary, paths,
                                  u"FindApps_Registry_Installer_Components_Products-2", TAppType::appNormal);
  if (!app) return;
  if (app->MainAppDir().empty()) app->SetMainAppDir(data.InstallLoc, kProductsCaller, false);
  if (app->Publisher().empty() && !data.AppPub.empty()) app->SetPublisher(data.AppPub, kProductsCaller);
  if (app->Version().empty() && !data.AppVer.empty()) app->SetVersion(data.AppVer, kProductsCaller);
  app->AddData(data.RegKey, TPathType::ptRegKey, kProductsCaller, false);
  app->AddData(data.InstallLoc, TPathType::ptDir, kProductsCaller, false);
}

// Each subkey of "<user>\<list>" under each UserData key while the scan stays normal.
template <typename Read>
void ForEachUserEntry(TextView list, TextView callerID, Read read) {
  ForEachRegSubKey(kUserDataKeys, [&](const TRegSubKey& user) {
    for (const Text& entry : KeySubKeyNames(user.FRoot, user.Path() + u"\\" + Text(list))) {
      if (!IsNormalScanMode()) return false;
      ProcessMessagesThrottled(callerID);
      read(user, entry);
    }
    return true;
  });
}

}  // namespace

Text InstallerComponentKeyTerm(TextView data) {
  const int32_t colon = FastPosText(u":\\", data);
  if (colon <= 1) return Text();
  Text term = CopyFrom(data, colon + 2);
  const int32_t types = FastPosText(u"\\SupportedTypes", term);
  if (types > 0) term = Copy(term, 1, types - 1);
  for (int32_t round = 0; round < kMostKeyPathRounds; ++round) {
    Text next = WithoutLeadingWord(TrimCharsFromEnds(term, u" \\", false, false));
    if (!next.empty() && next[0] == u'.') {
      const size_t backslash = next.find(u'\\');
      next = backslash == Text::npos ? Text() : next.substr(backslash + 1);
    }
    if (next == term) break;
    term = std::move(next);
  }
  return term;
}

void FindApps_Registry_Installer_Components() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  TComponentWalk walk;
  ForEachUserEntry(kComponentsList, kComponentsCaller,
                   [&](const TRegSubKey& user, const Text& component) { walk.ReadComponent(user, component); });
}

void FindApps_Registry_Installer_Components_Products() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  std::vector<TPotNewAppData> candidates;
  ForEachUserEntry(kProductsList, kProductsCaller, [&](const TRegSubKey& user, const Text& product) {
    if (std::optional<TPotNewAppData> data = ReadProduct(user, product)) candidates.push_back(std::move(*data));
  });
  for (const TPotNewAppData& data : candidates) MakeProgram(data);
}
