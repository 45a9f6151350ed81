// Candidate keys and folders given to the program named by their last element.
#include <unordered_map>
#include <vector>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/safepaths/SafePathPasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/model/attribution/Attribution.h"
#include "foundation/containers/FastStringCache.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"

namespace {

bool IsNormalScanForCandidates() { return GLOB_ScanMode == TScanMode::smNormal; }

// Whether each element, a lower-case image, is a fuzzy name element of a
// program that is not Microsoft's: the programs' elements are asked only
// about the elements there are, with no copy of theirs.
using TNamedElements = std::unordered_map<TextView, bool, FoldedTextHash, FoldedTextEqual>;

TNamedElements ElementsNamingPrograms(const std::vector<TextView>& elements) {
  TNamedElements named;
  named.reserve(elements.size());
  for (const TextView element : elements) named.emplace(element, false);
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app || app->IsMicrosoftApp()) continue;
    for (const Text& elem : app->FuzzyNameSearchElems(false))
      if (const auto found = named.find(FoldedQuery{elem}); found != named.end()) found->second = true;
  }
  return named;
}

}  // namespace

void FindApps_Dirs_From_AllPotentialKeys() {
  constexpr TextView caller = u"FindApps_Dirs_From_AllPotentialKeys";
  if (!IsNormalScanForCandidates()) return;
  TFastStringCache missed(Text(caller), 1000);
  for (const Text& key : GLOB_AllPotentialSoftwareKeysSafe->Strings()) {
    if (!IsNormalScanForCandidates()) return;
    if (IsPathOrParentAdded(key)) continue;
    const Text element = FastTrimLowerCase(ExtractLastPathElementView(key));
    if (missed.Exists(element)) continue;
    if (!FindApp_AddDataToAppIfExists_Entry(key, element, key, TPathType::ptRegKey, TDataType::dtAppName, caller, true,
                                            false))
      missed.Add(element);
  }
}

void FindApps_Paths_From_AllSafePaths_ByName() {
  constexpr TextView caller = u"FindApps_Paths_From_AllSafePaths_ByName";
  if (!IsNormalScanForCandidates()) return;
  const std::vector<Text>& paths = GLOB_AllSafePaths->Strings();
  // Each path's last element, trimmed and in lower case, end to end in one text.
  std::vector<TextView> elements;
  elements.reserve(paths.size());
  size_t units = 0;
  for (const Text& path : paths) {
    elements.push_back(FastTrimmedView(ExtractLastPathElementView(path)));
    units += elements.back().size();
  }
  Text folded(units, u'\0');
  char16_t* at = folded.data();
  for (TextView& element : elements) {
    char16_t* const end = FoldLowerInto(element, at);
    element = TextView(at, element.size());
    at = end;
  }
  const TNamedElements named = ElementsNamingPrograms(elements);
  TFastStringCache missed(Text(caller), 1000);
  for (size_t i = 0; i < paths.size(); ++i) {
    const Text& path = paths[i];
    const TextView element = elements[i];
    if (missed.Exists(element) || !named.at(element)) continue;
    const TPathType type = FastStartsText(u"hkey_", path) ? TPathType::ptRegKey : TPathType::ptDir;
    if (!FindApp_AddDataToAppIfExists_Entry(path, element, path, type, TDataType::dtAppName, caller, false, false))
      missed.Add(element);
  }
}
