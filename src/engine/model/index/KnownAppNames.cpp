#include <unordered_set>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/containers/StringListTools.h"

TFastStringSearch* GLOB_KnownPubsSearch = nullptr;

namespace {

// User-interface thread only, like the searches it describes.
// The count of GLOB_AllFoundAppNamesNonMS when the searches were last rebuilt
// with a count; -1 when they were built without one.
int32_t gKnownNamesCount = -1;

void BuildKnownAppNameSearches() {
  delete GLOB_KnownAppNamesSearch;
  delete GLOB_KnownPubsSearch;
  GLOB_KnownAppNamesSearch = new TFastStringSearch(*GLOB_AllFoundAppNamesNonMS);
  // Most entries repeat exactly (a program's terms are appended at each of its
  // regenerations): drop those before the sort, keeping the order of first sight.
  TStringList firstSeen;
  std::unordered_set<TextView> seen;
  for (const Text& text : *GLOB_AllFuzzyElemsAndPubs)
    if (seen.insert(text).second) firstSeen.Add(text);
  TStringList elemsAndPubs = SortedUniqueList();
  elemsAndPubs.AddStrings(firstSeen);
  GLOB_KnownPubsSearch = new TFastStringSearch(elemsAndPubs);
}

bool Search(TextView text, bool useElemsAndPubs) {
  return (useElemsAndPubs ? GLOB_KnownPubsSearch : GLOB_KnownAppNamesSearch)->HasMatch(text);
}

}  // namespace

void RegisterKnownAppNameSearches() {
  // Forgetting the count with the search makes the next scan build both as a
  // fresh run does: a count kept from an earlier scan can equal the new list's
  // and leave a search built early in the scan unrebuilt.
  engine::RegisterContainer({u"GLOB_KnownPubsSearch", engine::ContainerLifetime::EmptiedByOwnBuilder, std::monostate{},
                             [] {
                               delete GLOB_KnownPubsSearch;
                               GLOB_KnownPubsSearch = nullptr;
                               gKnownNamesCount = -1;
                             },
                             [] { return GLOB_KnownPubsSearch == nullptr; }});
}

void RebuildKnownAppNameSearches() {
  BuildKnownAppNameSearches();
  gKnownNamesCount = GLOB_AllFoundAppNamesNonMS->Count();
}

bool HasKnownAppName(TextView text, bool useElemsAndPubs, bool noRebuild) {
  const Text t = RemoveGenericWords(text, nullptr);
  const bool searched = GLOB_KnownAppNamesSearch != nullptr && GLOB_KnownPubsSearch != nullptr;
  if (searched && Search(t, useElemsAndPubs)) return true;
  if (!searched) {
    BuildKnownAppNameSearches();
  } else if (!noRebuild && GLOB_AllFoundAppNamesNonMS->Count() != gKnownNamesCount) {
    RebuildKnownAppNameSearches();
  }
  return !searched && Search(t, useElemsAndPubs);
}
