// The road by which a pass gets the program for its detection: the existing
// one that stands for it, or a new registered one.
#include <vector>

#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/PublisherSimilarity.h"
#include "engine/knowledge/packages/PackageNameComparison.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/TrimNameEnds.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

const Text kSetupFileStarts[] = {u"unin", u"unwise", u"setup"};

bool HasPlatformFolder(const TApp& app, TextView folder) { return FastContainsText(folder, app.MainAppDir()); }

// Both set and naming different packages.
bool OtherPackage(TextView a, TextView b) { return !a.empty() && !b.empty() && !IsSamePackageName(a, b); }

// `text` without any of the code units of `chars`.
Text Without(TextView text, TextView chars) {
  Text result;
  for (const char16_t c : text)
    if (chars.find(c) == TextView::npos) result += c;
  return result;
}

bool HasValidPublisher(const Text& publisher) { return !publisher.empty() && IsValidAppPublisher(publisher); }

// The publisher Windows recorded for a file of the detection, or for its folder.
void SetPublisherFromMuiCache(TApp& app, const TStringList& paths, TextView callerID) {
  for (const Text& path : paths) {
    if (!IsValidFilePath(path, false, false)) continue;
    Text publisher;
    if (GLOB_MuiCacheData->TryGetValue(u"pub:" + FastLowerCase(path), publisher) && HasValidPublisher(publisher)) {
      app.SetPublisher(publisher, u"FindApp_AddOrGetApp x3: " + Text(callerID));
      return;
    }
    if (GLOB_MuiCacheData->TryGetValue(u"pub:" + FastLowerCase(ExpandPathDir(path)), publisher) &&
        HasValidPublisher(publisher)) {
      app.SetPublisher(publisher, u"FindApp_AddOrGetApp x4: " + Text(callerID));
      return;
    }
  }
}

// The detection's search state: its name forms, the paths that play no part
// and the Store package it names. One search, on the user-interface thread.
struct TExistingAppSearch {
  Text FNameT;
  Text FNameNB;
  Text FAppxName;
  TFastStringCache FSkip{u"SkipPathsAD", 64};
  std::vector<TApp*> FCandidates;

  bool Mentions(TextView text) const {
    return FastContainsText(FNameT, text) || FastContainsText(FNameNB, text);
  }
  bool IsSkippedPath(TextView lower) const {
    if (!IsFileOrRegistryPath(lower) || IsCommonSharedDataPath(lower)) return true;
    if (!FastStartsWithAnyText(kSetupFileStarts, ExtractFileNameNoExt(lower))) return false;
    return !FastContainsText(FNameNB, Without(lower, u" \\"));
  }
  // False when the owner loses against the first candidate; true otherwise,
  // with the first candidate removed when it lost.
  bool WeighAgainstFirst(TApp& owner) {
    TApp& first = *FCandidates.front();
    const std::pair<const Text*, const Text*> fields[] = {
        {&first.AppxPackageName1(), &owner.AppxPackageName1()},
        {&first.AppxPackageName2(), &owner.AppxPackageName2()},
        {&first.Name(), &owner.Name()}};
    for (size_t i = 0; i < std::size(fields); ++i) {
      const auto [firstText, ownerText] = fields[i];
      const bool byName = i == std::size(fields) - 1;
      if (!byName && !OtherPackage(*firstText, *ownerText)) continue;
      const bool firstHas = Mentions(*firstText);
      const bool ownerHas = Mentions(*ownerText);
      if (firstHas && !ownerHas) return false;
      if (ownerHas && !firstHas) {
        FCandidates.erase(FCandidates.begin());
        return true;
      }
    }
    return true;
  }
};

// A platform's children are told apart by their whole names: a child that
// answers for another name only through a shortened form of its own (the
// sequel "Half Orbit 2" for "Half Orbit") is that child only when it holds
// one of its paths.
bool IsOtherChildOfPlatform(TApp& child, TextView name, int32_t platformKind, const TStringList& paths) {
  if (platformKind < 2 || FastSameText(TrimNameEnds(child.Name()), name)) return false;
  for (const Text& path : paths)
    if (child.HasDataOrParentData(path, false)) return false;
  return true;
}

}  // namespace

bool IsAppOfPlatform(const TApp* app, int32_t platformKind) {
  if (app == nullptr) return false;
  const TAppType type = app->AppType();
  switch (platformKind) {
    case 0: return type == TAppType::appAppx || !app->AppxUninst().empty();
    case 2:
      return type == TAppType::appSteamPlatform || type == TAppType::appSteamGame ||
             HasPlatformFolder(*app, u"\\steam");
    case 3:
      return type == TAppType::appBigFishPlatform || type == TAppType::appBigFishGame ||
             HasPlatformFolder(*app, u"\\BigFish");
    case 4:
      return type == TAppType::appPortAppsComPlatform || type == TAppType::appPortAppsComApp ||
             HasPlatformFolder(*app, u"\\portableapps");
    // Kind 1, ordinary programs, qualifies none: their passes test the name themselves.
    default: return false;
  }
}

TApp* FindApp_GetExistingApp(TextView appName, TextView publisher, int32_t platformKind, const TStringList& paths) {
  TExistingAppSearch search;
  search.FNameT = TrimNameEnds(appName);
  search.FNameNB = Without(search.FNameT, u" ");
  for (const Text& path : paths) {
    search.FAppxName = ExtractAppxNameFromItem(path, false);
    if (!search.FAppxName.empty()) break;
  }
  TApp* byName = FindApp_ByName(appName, publisher);
  if (byName != nullptr && IsAppOfPlatform(byName, platformKind) &&
      !OtherPackage(byName->AppxPackageName1(), search.FAppxName) &&
      !IsOtherChildOfPlatform(*byName, search.FNameT, platformKind, paths))
    search.FCandidates.push_back(byName);

  std::vector<Text> lowerPaths;
  for (const Text& path : paths) {
    const Text lower = FastTrimLowerCase(path);
    if (search.IsSkippedPath(lower)) {
      search.FSkip.Add(lower);
      search.FSkip.Add(GetGenericPath(lower));
    } else {
      lowerPaths.push_back(lower);
    }
  }

  for (const Text& path : lowerPaths) {
    if (search.FSkip.Exists(path)) continue;
    TApp* owner = nullptr;
    if (IsLikelyPackageName(path, false)) {
      owner = FindApp_ByAppxID(path, publisher);
    } else {
      const Text expanded = ExpandPath(path);
      if (search.FSkip.Exists(expanded) || search.FSkip.Exists(GetGenericPath(expanded))) continue;
      owner = FindApp_ByDataPath(path);
    }
    // A platform names each child's folder or entry as its own: another child
    // qualifies only by holding it, never by a word of its name in the path
    // ("Zorbweigh Harbor" in "...\common\Zorbweigh Meadow\").
    if (owner != nullptr && platformKind >= 2 && !owner->HasDataOrParentData(path, false)) continue;
    if (owner == nullptr || !IsAppOfPlatform(owner, platformKind) ||
        OtherPackage(owner->AppxPackageName1(), search.FAppxName) ||
        (!publisher.empty() && !owner->Publisher().empty() && !IsSimilarPublisher(publisher, owner->Publisher())))
      continue;
    if (!search.FCandidates.empty()) {
      if (search.FCandidates.front() == owner) continue;
      if (!search.WeighAgainstFirst(*owner)) continue;
    }
    search.FCandidates.push_back(owner);
    if (search.FCandidates.size() == 2) break;
  }
  return search.FCandidates.size() == 1 ? search.FCandidates.front() : nullptr;
}

TApp* FindApp_AddOrGetApp(TextView appName, TextView publisher, int32_t platformKind, const TStringList& paths,
                          TextView callerID, TAppType appType) {
  if (!IsValidAppName(appName) || (!publisher.empty() && !IsValidAppPublisher(publisher))) return nullptr;
  ProcessMessagesThrottled(u"FindApp_AddOrGetApp");
  if (TApp* existing = FindApp_GetExistingApp(appName, publisher, platformKind, paths)) return existing;

  const Text caller(callerID);
  std::shared_ptr<TApp> app = TApp::Create(appName);
  if (appType != TAppType::appNotSet) app->SetAppType(appType, u"FindApp_AddOrGetApp x1: " + caller);
  app->SetDetectionSource(u"FindApp_AddOrGetApp: " + caller);
  (*GLOB_AppList)[app->AppID()] = app;

  if (!publisher.empty()) {
    app->SetPublisher(publisher, u"FindApp_AddOrGetApp x1: " + caller);
  } else {
    const Text known = GetPublisherForAppName(appName);
    if (!known.empty()) app->SetPublisher(known, u"FindApp_AddOrGetApp x2: " + caller);
  }
  for (const Text& path : paths)
    if (IsValidItemPath(path, false, false))
      FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, path, TPathType::ptNotSet, u"FindApp_AddOrGetApp: " + caller);
  if (app->Publisher().empty()) SetPublisherFromMuiCache(*app, paths, caller);
  RegisterApp(*app);
  return app.get();
}
