// The roads by which a prepared term finds its owner: a Store id, the name
// index, the uninstall-key index, the data search engine and a drive path.
#include <array>

#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/facts/AppPathsTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/index/HeldContainers.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/JoinedText.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestSearchTerm = 3;
constexpr int32_t kShortestNameVariant = 3;
constexpr int32_t kShortestDoubledHalf = 5;
constexpr int32_t kShortestUninstallTerm = 71;
constexpr int32_t kLongestUninstallTerm = 127;

const Text kLinkEnds[] = {u".exe", u".lnk"};

struct TPlatformFamily {
  TAppType FPlatform;
  TAppType FChild;
};
constexpr TPlatformFamily kPlatformFamilies[] = {
    {TAppType::appSteamPlatform, TAppType::appSteamGame},
    {TAppType::appPortAppsComPlatform, TAppType::appPortAppsComApp},
    {TAppType::appBigFishPlatform, TAppType::appBigFishGame},
    {TAppType::appNugetPlatform, TAppType::appNugetApp},
    {TAppType::appChocolateyPlatform, TAppType::appChocolateyApp},
};

// `validated`: the text just found a valid detection for `app`, mostly not the item.
bool GiveData(TApp& app, TextView newData, TPathType newDataType, TextView source, TextView validated = TextView()) {
  app.AddValidatedData(newData, newDataType, source, validated);
  return true;
}

// The five name forms of the by-name road, numbered as its data sources say:
// views of `key`, the name's trimmed lower-case form; empty for a form not asked.
std::array<TextView, 5> ByNameVariants(TextView key) {
  auto shorter = [key](TextView variant) {
    return Length(variant) >= kShortestNameVariant && !SameCodeUnits(variant, key) ? variant : TextView();
  };
  const TextView letters = TrimToClassView(key, false, true, IsLetter);
  const TextView bare = TrimToClassView(WithoutSuffixes(letters, kLinkEnds), true, false, IsLetter);
  const size_t half = bare.size() / 2;
  const TextView first = bare.substr(0, half);
  const bool doubled = Length(first) >= kShortestDoubledHalf && SameCodeUnits(first, bare.substr(half, half));
  return {key, shorter(AlphaNumPlusSpan(key)), shorter(letters), shorter(bare), doubled ? first : TextView()};
}

bool IsUninstallKeyTerm(TextView term) {
  const int32_t length = Length(term);
  return length >= kShortestUninstallTerm && length <= kLongestUninstallTerm && FastStartsText(u"HKEY_", term) &&
         FastContainsText(u"\\CurrentVersion\\Uninstall\\", term);
}

// Several programs answered a term: where the item, or the path it was found
// by, lies in a folder or key some of them hold, only those may have it.
// Siblings of one maker answer alike once their numbers and the maker's words
// are stripped from the term, but each holds only its own folder.
// An App Paths registration counts as lying where its executable does.
TStringList NarrowToHolders(const TStringList& owners, TextView existingData_Orig, TextView newData,
                            TextView registeredExe) {
  for (TextView path : {existingData_Orig, newData, registeredExe}) {
    TStringList narrowed;
    if (IsFileOrRegistryPath(path) && HoldersAmong(owners, path, narrowed)) return narrowed;
  }
  return owners;
}

// An executable in no folder they hold still names its program: "acmewriter"
// is Acme Writer's, only partly Acme Writer Pro's. Nobody exact: all stay.
TStringList NarrowToExactName(const TStringList& owners, TextView exe) {
  const Text exeName = ExtractLastPathElement(exe);
  const Text bare = FastLowerCase(KeepLettersAndDigits(RemoveSuffix(exeName, u".exe")));
  TStringList exact;
  for (const Text& id : owners) {
    const TApp* app = AppOfID(id);
    if (app == nullptr) continue;
    const bool named = FastSameText(ExtractLastPathElement(app->MainExeFile()), exeName) ||
                       (!bare.empty() && FastLowerCase(KeepLettersAndDigits(app->Name())) == bare);
    if (named) exact.Add(id);
  }
  return exact.Empty() ? owners : exact;
}

// The owners a term's query names, in a list kept from query to query: nearly
// every query names one, and the text's room is then taken again. The search
// never comes back to ask another term meanwhile. User-interface thread only.
TStringList& QueriedOwners() {
  static TStringList owners;
  return owners;
}

}  // namespace

bool IsPlatformWithChildHits(const TStringList& appIDs) {
  if (appIDs.Count() < 2) return false;
  std::vector<TApp*> apps;
  for (const Text& id : appIDs)
    if (TApp* app = AppOfID(id)) apps.push_back(app);
  const TPlatformFamily* family = nullptr;
  int32_t kinds = 0;
  for (const TPlatformFamily& candidate : kPlatformFamilies) {
    for (TApp* app : apps) {
      if (app->AppType() != candidate.FPlatform) continue;
      family = &candidate;
      ++kinds;
      break;
    }
  }
  if (kinds != 1) return kinds > 1;
  for (TApp* app : apps)
    if (app->AppType() == family->FChild) return true;
  return false;
}

bool FindApp_AddDataToAppIfExists_ByAppx(TextView storeId, TextView newData, TPathType newDataType) {
  const Text id(storeId);
  if (FastStartsText(u"appx", id)) {
    TApp* app = AppOfIndex(*GLOB_AddedData_AppxOnly, id);
    return app != nullptr &&
           GiveData(*app, newData, newDataType,
                    TJoinedText({u"FindApp_AddDataToAppIfExists_ByAppx-1: ", app->Name(), u", Data: ", id}).View());
  }
  TApp* app = AppOfIndex(*GLOB_AddedData_ModelID, id);
  if (app != nullptr && BCP_IsValidDetectionForApp(id, app))
    return GiveData(*app, newData, newDataType,
                    TJoinedText({u"FindApp_AddDataToAppIfExists_ByAppx-2: ", app->Name(), u", Data: ", id}).View());
  const Text cleaned = CleanPackageName(id, false);
  if (cleaned.empty() || cleaned == id) return false;
  app = AppOfIndex(*GLOB_AddedData_ModelID, cleaned);
  return app != nullptr && BCP_IsValidDetectionForApp(id, app) &&
         GiveData(*app, newData, newDataType,
                  TJoinedText({u"FindApp_AddDataToAppIfExists_ByAppx-3: ", app->Name(), u", Data: ", id}).View());
}

bool FindApp_AddDataToAppIfExists_ByName(TextView name, TextView existingData_Orig, TextView newData,
                                         TPathType newDataType) {
  const TFoldedKey key(name);  // asked for many items: the forms are views of one folded copy
  const std::array<TextView, 5> variants = ByNameVariants(key.View());
  for (size_t k = 0; k < variants.size(); ++k) {
    TApp* app = AppOfIndex(*GLOB_AddedData_Name, variants[k]);
    if (app == nullptr || !BCP_IsValidDetectionForApp(existingData_Orig, app)) continue;
    const char16_t number[] = {static_cast<char16_t>(u'1' + k)};
    return GiveData(*app, newData, newDataType,
                    TJoinedText({u"FindApp_AddDataToAppIfExists_ByName-", TextView(number, 1), u": ", app->Name(),
                                 u", ExistingData_Orig: ", existingData_Orig}).View(),
                    existingData_Orig);
  }
  return false;
}

bool FindApp_AddDataToAppIfExists(TextView searchTerm, TextView existingData_Orig, TextView newData,
                                  TPathType newDataType, TextView callerID) {
  if (Length(searchTerm) < kShortestSearchTerm) return false;
  const TextView orig = existingData_Orig;
  if (IsUninstallKeyTerm(searchTerm)) {
    TApp* app = AppOfIndex(*GLOB_AppList_UninstKeys, GetGenericPath(ExpandPath(searchTerm)));
    return app != nullptr &&
           GiveData(*app, newData, newDataType,
                    TJoinedText({u"FindApp_AddDataToAppIfExists-0: ", app->Name(), u", ExistingData_Orig: ", orig}).View());
  }
  bool found = false;
  TStringList& queried = QueriedOwners();
  if (GLOB_AppDataSearchEngine && GLOB_AppDataSearchEngine->QueryInto(searchTerm, queried) &&
      !IsPlatformWithChildHits(queried)) {
    TStringList narrowed;
    const TStringList* owners = &queried;
    if (queried.Count() > 1) {
      const Text registeredExe = GetRegisteredExeOfAppPathsItem(newData);
      narrowed = NarrowToHolders(queried, existingData_Orig, newData, registeredExe);
      if (narrowed.Count() > 1 && !registeredExe.empty()) narrowed = NarrowToExactName(narrowed, registeredExe);
      owners = &narrowed;
    }
    const bool single = owners->Count() == 1;
    for (const Text& id : *owners) {
      TApp* app = AppOfID(id);
      if (app == nullptr || !BCP_IsValidDetectionForApp(orig, app)) continue;
      found = true;
      if (single) {
        GiveData(*app, newData, newDataType,
                 TJoinedText({u"FindApp_AddDataToAppIfExists-1: ", app->Name(), u", ExistingData_Orig: ", orig}).View(), orig);
      } else {
        app->AddPotData(newData, newDataType,
                        TJoinedText({u"FindApp_AddDataToAppIfExists-2, OrigCallerID: ", callerID,
                                     u", ExistingData_Orig: ", orig}).View());
      }
    }
  }
  if (found || Length(searchTerm) <= kShortestSearchTerm || CharAt(searchTerm, 2) != u':') return found;
  TApp* owner = FindApp_ByDataPath(searchTerm);
  if (owner == nullptr && FastEndsText(u".exe", searchTerm)) owner = FindApp_ByDataPath(ExtractParentPath(searchTerm));
  return owner != nullptr && BCP_IsValidDetectionForApp(orig, owner) &&
         GiveData(*owner, newData, newDataType,
                  TJoinedText({u"FindApp_AddDataToAppIfExists-3: ", owner->Name(), u", ExistingData_Orig: ", orig}).View(),
                  orig);
}
