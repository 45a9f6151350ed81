// Moves an item to another program whose names match it clearly better.
#include <unordered_map>
#include <vector>

#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/packages/MicrosoftPackageName.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/paths/BackupExtensionKey.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/finalisation/PathElemVariants.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/FuzzyElemOwners.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

struct TCachedData {
  Text Path;
  Text Path_Gen;
  Text Path_Ex;
  Text ModelID;
  bool MS_Data = false;
  int32_t Self_x1 = 0;
  int32_t Self_x2 = 0;
};

bool IsPair(TAppType a, TAppType b, TAppType platform, TAppType child) {
  return (a == platform && b == child) || (a == child && b == platform);
}

bool ContainsNonEmpty(TextView sub, TextView text) { return !sub.empty() && FastContainsText(sub, text); }

}  // namespace

bool TApp::IsPlatformChildPair(const TApp& other) const {
  const TAppType a = FAppType;
  const TAppType b = other.FAppType;
  return IsPair(a, b, TAppType::appSteamPlatform, TAppType::appSteamGame) ||
         IsPair(a, b, TAppType::appBigFishPlatform, TAppType::appBigFishGame) ||
         IsPair(a, b, TAppType::appPortAppsComPlatform, TAppType::appPortAppsComApp) ||
         IsPair(a, b, TAppType::appNugetPlatform, TAppType::appNugetApp);
}

bool TApp::AppNamesRelated(const TApp& other) const {
  auto anyIn = [](const TApp& from, const TApp& to) {
    for (const Text* form : {&from.FAppNameNoVer, &from.FAppNameNoVerEx, &from.FFuzzyAppName1, &from.FFuzzyAppName2,
                             &from.FFuzzyAppPublisher1, &from.FFuzzyAppPublisher2})
      if (ContainsNonEmpty(*form, to.FAppName)) return true;
    return false;
  };
  return anyIn(*this, other) || anyIn(other, *this);
}

bool TApp::IsWebApp() const {
  return GLOB_WebAppMarkers != nullptr && GLOB_WebAppMarkers->HasMatch(FUninstallString + u" " + FMainAppDir);
}

void TApp::FinalizeData_CrossValidate() {
  if (IsWebApp()) return;
  std::vector<TCachedData> records;
  const Text shortcutDir = FMainShortcutTarget.empty() ? Text() : ExtractParentPath(FMainShortcutTarget);
  TFastStringCache& validated = MadeMemo(FCrossValidated, u"FCrossValidated");
  for (const Text& item : GetAllAddedData(true)) {
    ProcessMessagesThrottled(u"FinalizeData_CrossValidate");
    if (validated.Exists(item)) continue;
    validated.Add(item);
    TCachedData r;
    r.Path = item;
    r.Path_Gen = GetGenericPath(item);
    auto is = [&](const Text& anchor) {
      return !anchor.empty() && (FastSameText(anchor, item) || FastSameText(anchor, r.Path_Gen));
    };
    if (is(FUninstallRegKey) || is(FMainShortcutTarget)) continue;
    if (!shortcutDir.empty() && is(FMainAppDir) &&
        (FastSameOrPrefix(shortcutDir, item) || FastSameOrPrefix(shortcutDir, r.Path_Gen)))
      continue;
    if (IsBackupExtensionKey(r.Path_Gen)) continue;
    Text name;
    Text package;
    // True when the item yields no usable name.
    if (ExtractAppNameAndPackageFromItem(r.Path_Gen, name, package) || name.empty()) {
      name = Trim(ExtractLastPathElement(r.Path_Gen));
      if (name.empty() || GLOB_KnownPubsSearch == nullptr || !GLOB_KnownPubsSearch->HasMatch(name)) continue;
      if (package.empty() && IsLikelyPackageName(name, false)) package = name;
    }
    r.ModelID = package;
    r.Path_Ex = GetPathElemVariants(name);
    r.MS_Data = FAppType_Special_MS || (!package.empty() && IsMicrosoftPackageName(package));
    r.Self_x1 = HasNameFuzzyMatchEx_Idx(r.Path_Ex);
    r.Self_x2 = r.Self_x1 == 0 ? 0 : HasNameFuzzyMatchEx_Longest(r.Path_Ex, r.Self_x1);
    records.push_back(std::move(r));
  }
  if (records.empty()) return;

  // A program whose search is in the table answers only the records one of its
  // patterns occurs in; the others would answer 0 and are skipped unasked. One
  // not in the table, or entered again since (a pump may prepare it), is asked
  // for every record.
  const TFuzzyElemOwners& table = FuzzyElemOwners();
  const uint64_t tableGeneration = table.Generation();
  std::unordered_map<const TApp*, std::vector<size_t>> recordsOf;
  std::vector<const TApp*> owners;
  for (size_t at = 0; at < records.size(); ++at) {
    owners.clear();
    table.AddOwnersIn(records[at].Path_Ex, owners);
    for (const TApp* owner : owners) {
      std::vector<size_t>& list = recordsOf[owner];
      if (list.empty() || list.back() != at) list.push_back(at);
    }
  }
  std::vector<size_t> everyRecord(records.size());
  for (size_t at = 0; at < records.size(); ++at) everyRecord[at] = at;

  // The walk may add to other programs; a copy keeps it off the live map.
  std::vector<std::shared_ptr<TApp>> others;
  for (const auto& [id, other] : *GLOB_AppList) others.push_back(other);
  for (const std::shared_ptr<TApp>& holder : others) {
    TApp* o = holder.get();
    const std::vector<size_t>* asked = &everyRecord;
    if (o != nullptr && table.KnowsUnchangedSince(o, tableGeneration)) {
      const auto found = recordsOf.find(o);
      if (found == recordsOf.end()) continue;
      asked = &found->second;
    }
    if (o == nullptr || o == this || o->FAppID == FAppID || IsPlatformChildPair(*o) || o->IsWebApp()) continue;
    if (o->FAppType_Special_MS != FAppType_Special_MS && !AppNamesRelated(*o)) continue;
    for (const size_t at : *asked) {
      const TCachedData& r = records[at];
      ProcessMessagesThrottled(u"FinalizeData_CrossValidate");
      if (r.MS_Data != o->FAppType_Special_MS) continue;
      const int32_t i = o->HasNameFuzzyMatchEx_Idx(r.Path_Ex);
      if (i == 0) continue;
      bool better = r.Self_x1 == 0 || i < r.Self_x1;
      if (!better && i == r.Self_x1) better = o->HasNameFuzzyMatchEx_Longest(r.Path_Ex, i) > r.Self_x2;
      if (!better && i == r.Self_x1) {
        const Text cut = u" " + Copy(r.Path_Ex, 1, i - 1) + CopyFrom(r.Path_Ex, i + 2) + u" ";
        const int32_t other = o->HasNameFuzzyMatchEx_Idx(cut);
        const int32_t self = HasNameFuzzyMatchEx_Idx(cut);
        better = other > 0 && (self == 0 || other < self);
      }
      if (!better) continue;
      const bool namesOwn = ContainsNonEmpty(FAppNameNoVer, r.Path_Ex) || ContainsNonEmpty(FAppNameNoVerEx, r.Path_Ex);
      if (!FAppPublisherEx.empty() && FastSameText(FAppPublisherEx, o->FAppPublisherEx) && namesOwn) continue;
      if ((FAppPublisherEx.empty() || FastSameText(FAppPublisherEx, o->FAppPublisherEx)) && namesOwn &&
          !ContainsNonEmpty(o->FAppNameNoVer, r.Path_Ex) && !ContainsNonEmpty(o->FAppNameNoVerEx, r.Path_Ex))
        continue;
      if (!BCP_IsValidDetectionForApp(r.Path, o) || !BCP_IsValidDetectionForApp(r.Path_Ex, o)) continue;
      // The receiver decides first: an item it refuses stays here rather than
      // being lost from both programs.
      if (!o->CanAddData(r.Path, u"FinalizeData_CrossValidate", false)) continue;
      const Text source = GetDataSource(r.Path);
      if (HasData(r.Path, 0)) {
        RemoveData(r.Path, u"FinalizeData_CrossValidate", true);
        if (!r.Path_Gen.empty() && r.Path_Gen != r.Path) RemoveData(r.Path_Gen, u"FinalizeData_CrossValidate", true);
      }
      o->AddData(r.Path, TPathType::ptNotSet,
                 u":FinalizeData_CrossValidate From:" + FAppName + u", Original Source: " + source, false);
    }
  }
}
