// Candidate folders and keys named after a program's publisher: data of the
// publisher's one program, potential data of each when several share it.
#include <map>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr int32_t kShortestPublisher = 4;

struct TPublisherList {
  TStringList FNames = SortedUniqueList();
  std::map<Text, int32_t> FAsPublisher;
  std::map<Text, int32_t> FAsSecondForm;

  bool IsShared(int32_t index) const {
    const Text& name = FNames[index];
    auto countOf = [](const std::map<Text, int32_t>& counts, const Text& key) {
      const auto it = counts.find(key);
      return it == counts.end() ? 0 : it->second;
    };
    if (countOf(FAsPublisher, name) > 1 || countOf(FAsSecondForm, name) > 1) return true;
    for (const int32_t other : {index - 1, index + 1}) {
      if (other < 0 || other >= FNames.Count()) continue;
      if (FastStartsText(FNames[other], name) || FastStartsText(name, FNames[other])) return true;
    }
    return false;
  }
};

TPublisherList PublishersOfPrograms() {
  TPublisherList list;
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app || app->IsMicrosoftApp() || Length(app->Publisher()) < kShortestPublisher) continue;
    const Text publisher = FastLowerCase(app->Publisher());
    list.FNames.Add(publisher);
    ++list.FAsPublisher[publisher];
    if (app->PublisherEx().empty()) continue;
    const Text second = FastLowerCase(app->PublisherEx());
    list.FNames.Add(second);
    ++list.FAsSecondForm[second];
  }
  return list;
}

void GivePath(const Text& path, TextView publisher, bool shared) {
  const TPathType type = FastStartsText(u"hkey_", path) ? TPathType::ptRegKey : TPathType::ptDir;
  if (!shared) {
    if (TApp* app = FindApp_ByPublisherName(publisher, false))
      app->AddData(path, type, u"FindApps_Paths_From_AllSafePaths_ByPub-1", false);
    return;
  }
  for (const Text& id : FindApp_AllByPublisher(publisher)) {
    const auto it = GLOB_AppList->find(id);
    if (it != GLOB_AppList->end() && it->second)
      it->second->AddPotData(path, type, u"FindApps_Paths_From_AllSafePaths_ByPub-4");
  }
}

}  // namespace

bool PathNamesPublisher(TextView path, TextView publisher) {
  if (publisher.empty()) return false;
  const Text needle = u"\\" + Text(publisher);
  for (int32_t pos = FastPosText(needle, path); pos > 0; pos = FastPosText(needle, path, pos + 1)) {
    const size_t after = static_cast<size_t>(pos) - 1 + needle.size();
    if (after >= path.size() || !IsLetter(path[after])) return true;
  }
  return false;
}

void FindApps_Paths_From_AllSafePaths_ByPub() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  const TPublisherList publishers = PublishersOfPrograms();
  for (int32_t i = 0; i < publishers.FNames.Count(); ++i) {
    const Text& publisher = publishers.FNames[i];
    if (IsInvalidSearchElem(publisher) || !IsValidFilePath(u"c:\\" + publisher + u"\\", false, false)) continue;
    const bool shared = publishers.IsShared(i);
    for (const Text& path : GLOB_AllSafePaths->Strings()) {
      // A vendor's name only where a word of its own stands: "\Acmeware Studio\"
      // is another maker's folder, not Acme's.
      if (!IsDataAdded(path) && PathNamesPublisher(RemoveGenericWords(path, nullptr), publisher))
        GivePath(path, publisher, shared);
    }
  }
}
