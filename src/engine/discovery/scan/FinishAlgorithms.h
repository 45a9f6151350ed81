#pragma once
// The finishing steps' walks over the scan's program map, written once for
// any program type that offers the app model's operations (TApp, or a test's
// stand-in). User-interface thread only; the walks never add or remove map
// entries while they walk.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/items/DataKinds.h"
#include "engine/knowledge/names/NameQualityScores.h"
#include "engine/knowledge/names/PublisherSimilarity.h"
#include "engine/knowledge/names/SimilarPublisherIndex.h"
#include "engine/knowledge/packages/PackageNameComparison.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/finalisation/FinishDetectors.h"
#include "engine/model/fuzzy/FuzzyGenerationMemo.h"
#include "engine/model/record/AppType.h"
#include "foundation/containers/StringList.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextKeyHash.h"

template <class TProgram>
using TProgramMap = std::unordered_map<Text, std::shared_ptr<TProgram>, TTextKeyHash, std::equal_to<>>;

// The folder of a file, with its trailing "\"; empty for a text without one.
inline Text FolderOfFile(TextView file) {
  const size_t slash = file.rfind(u'\\');
  return slash == TextView::npos ? Text() : Text(file.substr(0, slash + 1));
}

// Removes every entry that is no valid program in one walk, with a line in
// `diag` for each. A capped number of removals per call would leave emptied
// and invalid programs in the result for the list and the removal to trip on.
template <class TProgram>
void AutoRemoveInvalidPrograms(TProgramMap<TProgram>& list, TStringList& diag) {
  InstalledApps_IncProgressSafe();
  std::vector<Text> removed;
  for (auto& [key, app] : list) {
    if (!app) {
      diag.Add(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-1 detected!");
      removed.push_back(key);
      continue;
    }
    if (app->Name().size() <= 2 || app->NameNoVersion().empty() || app->NameNoVersionEx().empty() ||
        app->DetectionSource().empty()) {
      diag.Add(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-2 detected! App: " + app->Name());
      app->DeleteApp(u"Main_InstalledApps_GenerateList_FinalizeList_AutoRemove-1");
      removed.push_back(key);
      continue;
    }
    if (!app->UninstalString().empty() || !app->AppxUninst().empty() || app->GetPathCount() != 0 ||
        app->GetPotPathCount() != 0)
      continue;
    const Text name = app->Name();
    app->DeleteApp(u"Main_InstalledApps_GenerateList_FinalizeList_AutoRemove-2");
    diag.Add(u"Main_InstalledApps_GenrateList_FinalizeList invalid app type-3 detected! App: " + name);
    removed.push_back(key);
  }
  for (const Text& key : removed) list.erase(key);
}

// The place a program stands for: its main folder, else the folder of its
// main executable or of its uninstaller, else its uninstall key; generic forms.
template <class TProgram>
Text MergeLocationOf(const TProgram& app) {
  if (!app.MainAppDir().empty()) return GetGenericPath(app.MainAppDir());
  if (!app.MainExeFile().empty()) return GetGenericPath(FolderOfFile(app.MainExeFile()));
  if (!app.UninstalExe().empty()) return GetGenericPath(FolderOfFile(app.UninstalExe()));
  if (!app.UninstallKey().empty()) return GetGenericPath(app.UninstallKey());
  return Text();
}

// Whether the folder or its parent, in generic form, is the location (case ignored).
inline bool FolderAtLocation(TextView folder, TextView location) {
  const Text generic = GetGenericPath(folder);
  return FastSameText(generic, location) || FastSameText(ExtractParentPath(generic), location);
}

template <class TProgram>
bool IsAtMergeLocation(const TProgram& x, TextView location) {
  if (!x.MainAppDir().empty() && FolderAtLocation(x.MainAppDir(), location)) return true;
  if (!x.MainExeFile().empty() && FolderAtLocation(FolderOfFile(x.MainExeFile()), location)) return true;
  if (!x.UninstalExe().empty() && FolderAtLocation(FolderOfFile(x.UninstalExe()), location)) return true;
  return !x.UninstallKey().empty() && FastSameText(GetGenericPath(x.UninstallKey()), location);
}

template <class TProgram>
bool ArePackagesApart(const TProgram& r, const TProgram& x) {
  auto apart = [](const Text& a, const Text& b) { return !a.empty() && !b.empty() && !IsSamePackageName(a, b); };
  return apart(r.AppxPackageName1(), x.AppxPackageName1()) || apart(r.AppxPackageName2(), x.AppxPackageName2()) ||
         (!r.UninstallKey().empty() && !x.UninstallKey().empty() &&
          !FastSameText(GetGenericPath(r.UninstallKey()), GetGenericPath(x.UninstallKey())));
}

// X's data and the fields R lacks go to R; X is emptied in place.
template <class TProgram>
void MergeProgramInto(TProgram& r, TProgram& x) {
  constexpr TextView kCaller = u"Main_InstalledApps_GenerateList_FinalizeList_MergeFalseLeftovers";
  for (const Text& item : x.GetAllAddedData(false)) r.AddData(item, TPathType::ptNotSet, kCaller, false);
  if (r.Publisher().empty() && !x.Publisher().empty()) r.SetPublisher(x.Publisher(), kCaller);
  if (r.UninstalString().empty() && !x.UninstalString().empty()) r.SetUninstallString(x.UninstalString(), kCaller);
  if (r.Version().empty() && !x.Version().empty()) r.SetVersion(x.Version(), kCaller);
  if (r.MainAppDir().empty() && !x.MainAppDir().empty()) r.SetMainAppDir(x.MainAppDir(), kCaller, true);
  if (r.MainExeFile().empty() && !x.MainExeFile().empty()) r.SetMainExeFile(x.MainExeFile(), kCaller, false);
  if (r.MainShortcut().empty() && !x.MainShortcut().empty()) r.SetMainShortcut(x.MainShortcut(), kCaller);
  if (r.AppxPackageName1().empty() && !x.AppxPackageName1().empty()) r.SetAppxPackageName1(x.AppxPackageName1());
  if (r.AppxPackageName2().empty() && !x.AppxPackageName2().empty()) r.SetAppxPackageName2(x.AppxPackageName2());
  if (r.AppxPackageName3().empty() && !x.AppxPackageName3().empty()) r.SetAppxPackageName3(x.AppxPackageName3());
  if (r.AppxClassKey().empty() && !x.AppxClassKey().empty()) r.SetAppxClassKey(x.AppxClassKey());
  x.DeleteApp(Text(kCaller) + u", RefApp: " + r.Name());
}

// The places, generic and folded, at which IsAtMergeLocation finds the program.
template <class TProgram>
std::vector<Text> MergePlacesOf(const TProgram& x) {
  std::vector<Text> places;
  places.reserve(7);
  // Lower case keeps every backslash and blank where it is, so the parent of
  // the folded form is the folded parent.
  auto addFolder = [&](TextView folder) {
    Text generic = GetGenericPath(folder);
    FastLowerCaseInPlace(generic);
    Text parent(ExtractParentPathView(generic));
    places.push_back(std::move(generic));
    places.push_back(std::move(parent));
  };
  if (!x.MainAppDir().empty()) addFolder(x.MainAppDir());
  if (!x.MainExeFile().empty()) addFolder(FolderOfFile(x.MainExeFile()));
  if (!x.UninstalExe().empty()) addFolder(FolderOfFile(x.UninstalExe()));
  if (!x.UninstallKey().empty()) places.push_back(FastLowerCase(GetGenericPath(x.UninstallKey())));
  return places;
}

// Merges the programs that stand at another program's location into it. A
// location that is shared or dangerous (an uninstaller in a system folder)
// ties nothing together, so no program merges through it.
// Candidates come from an index of every program's places, in the map's order,
// and pass the full test as before: testing every pair grew with the square
// of the number of programs. A merge changes only the two programs merged;
// the one that takes the other's fields is indexed again at its new places.
template <class TProgram>
void MergeFalseLeftoverPrograms(TProgramMap<TProgram>& list) {
  InstalledApps_IncProgressSafe();
  std::vector<std::shared_ptr<TProgram>*> order;
  order.reserve(list.size());
  for (auto& entry : list) order.push_back(&entry.second);
  std::unordered_map<Text, std::vector<size_t>> atPlace;
  auto indexPlaces = [&](size_t i) {
    for (Text& place : MergePlacesOf(**order[i])) atPlace[std::move(place)].push_back(i);
  };
  for (size_t i = 0; i < order.size(); ++i)
    if (*order[i]) indexPlaces(i);
  std::vector<size_t> candidates;
  for (size_t r = 0; r < order.size(); ++r) {
    const std::shared_ptr<TProgram>& ref = *order[r];
    if (!ref || ref->IsMicrosoftApp() || ref->Name().empty() ||
        (ref->AppType() != TAppType::appNormal && ref->AppType() != TAppType::appLeftover))
      continue;
    const Text location = MergeLocationOf(*ref);
    if (location.empty() || IsCommonSharedDataPath(location) || IsDangerousPath(location)) continue;
    const auto found = atPlace.find(FastLowerCase(location));
    if (found == atPlace.end()) continue;
    candidates = found->second;
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    bool merged = false;
    for (size_t c : candidates) {
      const std::shared_ptr<TProgram>& x = *order[c];
      if (!x || x->IsMicrosoftApp() || x->Name().empty() || x->AppID() == ref->AppID()) continue;
      if (ArePackagesApart(*ref, *x) || !IsAtMergeLocation(*x, location)) continue;
      MergeProgramInto(*ref, *x);
      merged = true;
    }
    if (merged) indexPlaces(r);
  }
}

// Programs with similar publisher names take the publisher text of the best score.
template <class TProgram>
void UnifyProgramPublishers(TProgramMap<TProgram>& list) {
  InstalledApps_IncProgressSafe();
  auto eligible = [](const std::shared_ptr<TProgram>& app) {
    return app && !app->Name().empty() && !app->AppID().empty() && !app->Publisher().empty() && !app->IsMicrosoftApp();
  };
  std::unordered_map<Text, int32_t, TTextKeyHash, std::equal_to<>> scores;
  Text folded;  // each look-up's key, in one reused buffer
  auto scoreOf = [&](TextView publisher) {
    folded.assign(FastTrimmedView(publisher));
    FastLowerCaseInPlace(folded);
    const auto found = scores.find(TextView(folded));
    return found == scores.end() ? 0 : found->second;
  };
  for (auto& [key, app] : list) {
    ProcessMessagesThrottled(u"Main_InstalledApps_GenerateList_Finalize_UnifyPublishers");
    if (!eligible(app)) continue;
    const Text pubKey = FastTrimLowerCase(app->Publisher());
    const int32_t score = GetPublisherQualityScore(app->Publisher());
    const int32_t old = scoreOf(pubKey);
    if (score <= old) continue;
    scores[pubKey] = score;
    const Text exKey = FastTrimLowerCase(app->PublisherEx());
    if (!exKey.empty() && exKey != pubKey) scores[exKey] = score;
  }
  // Each program against the similar ones only, in the map's order; a program
  // that takes another publisher is indexed again under it.
  std::vector<const std::shared_ptr<TProgram>*> order;
  order.reserve(list.size());
  TSimilarPublisherIndex similar;
  for (auto& entry : list) {
    if (eligible(entry.second)) similar.Add(order.size(), entry.second->Publisher());
    order.push_back(&entry.second);
  }
  for (const std::shared_ptr<TProgram>* entryA : order) {
    ProcessMessagesThrottled(u"Main_InstalledApps_GenerateList_Finalize_UnifyPublishers");
    const std::shared_ptr<TProgram>& a = *entryA;
    if (!eligible(a)) continue;
    const int32_t scoreA = scoreOf(a->Publisher());
    for (size_t indexB : similar.Candidates(a->Publisher())) {
      const std::shared_ptr<TProgram>& b = *order[indexB];
      if (!eligible(b) || b->Publisher() == a->Publisher() || !IsSimilarPublisher(a->Publisher(), b->Publisher()))
        continue;
      if (scoreOf(b->Publisher()) < scoreA) {
        b->SetPublisherEx(a->Publisher(), a->PublisherEx());
        similar.Add(indexB, b->Publisher());
      }
    }
  }
}

// Completes every program once (main folder, shortcut, executable, date,
// version, publisher, type) with one progress step per tenth of the list. A
// program's validation forms and fuzzy generation memo go once it is complete:
// the list's would otherwise pile up until the scan ends, and the programs
// finished after it take their room.
template <class TProgram>
void FinalizeEveryProgram(TProgramMap<TProgram>& list) {
  const size_t chunk = list.size() / 10;
  InstalledApps_IncProgressSafe();
  size_t counted = 0;
  for (auto& [key, app] : list) {
    ProcessMessagesThrottled(u"Main_InstalledApps_GenrateList_FinalizeList");
    if (app) {
      app->AutoFixAppxAppName();
      if (!app->NoFinalize()) {
        FinishStep_DetectFacts(*app);
      }
      app->FinalizeData_DetectAppType(true);
      if (app->AppType() == TAppType::appLeftover && !app->Expandeded()) {
        app->ExpandData();
        app->FinalizeData_DetectAppType(true);
      }
      if constexpr (std::is_base_of_v<TBCPAppView, TProgram>) BCP_ReleaseProgramForms(*app);
      if constexpr (std::is_same_v<TApp, TProgram>) ForgetFuzzyGenerationMemo(*app);
    }
    // With fewer than 10 programs the chunk is 0: every program gives a step.
    if (++counted >= chunk) {
      InstalledApps_IncProgressSafe();
      counted = 0;
    }
  }
  InstalledApps_IncProgressSafe();
}

// A program the passes left without a type becomes an ordinary one.
template <class TProgram>
void SetDefaultProgramTypes(TProgramMap<TProgram>& list) {
  for (auto& [key, app] : list) {
    ProcessMessagesThrottled(u"Main_InstalledApps_GenerateList_FinalizeAll");
    if (!app || app->Name().empty() || app->AppID().empty() || app->AppType() != TAppType::appNotSet) continue;
    app->FinalizeData_DetectAppType(true);
    if (app->AppType() == TAppType::appNotSet) app->SetAppType(TAppType::appNormal, u"Main_InstalledApps_GenerateList_FinalizeAll");
  }
}
