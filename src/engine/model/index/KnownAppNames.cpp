#include <cstdint>
#include <functional>
#include <unordered_set>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/model/index/AppIndex.h"

TFastStringSearch* GLOB_KnownPubsSearch = nullptr;

namespace {

// User-interface thread only, like the searches it describes.
// The count of GLOB_AllFoundAppNamesNonMS when the searches were last rebuilt
// with a count; -1 when they were built without one.
int32_t gKnownNamesCount = -1;

// The places of GLOB_AllFuzzyElemsAndPubs's texts, looked up by the text: each
// text is appended once, at its first sight. Follows the list when it was
// emptied; an entry appended by other code is taken in on the next append.
// Emptied with the list. User-interface thread only.
struct TElemPlaceHash {
  using is_transparent = void;
  size_t operator()(TextView text) const { return std::hash<TextView>{}(text); }
  size_t operator()(int32_t place) const { return (*this)((*GLOB_AllFuzzyElemsAndPubs)[place]); }
};
struct TSameElem {
  using is_transparent = void;
  static TextView At(int32_t place) { return (*GLOB_AllFuzzyElemsAndPubs)[place]; }
  bool operator()(int32_t a, int32_t b) const { return At(a) == At(b); }
  bool operator()(TextView a, int32_t b) const { return a == At(b); }
  bool operator()(int32_t a, TextView b) const { return At(a) == b; }
};
std::unordered_set<int32_t, TElemPlaceHash, TSameElem>* gElemPlaces = nullptr;
int32_t gElemPlacesTaken = 0;  // the list's entries taken into gElemPlaces

std::unordered_set<int32_t, TElemPlaceHash, TSameElem>& ElemPlaces() {
  if (gElemPlaces == nullptr) {
    gElemPlaces = new std::unordered_set<int32_t, TElemPlaceHash, TSameElem>();
    engine::RegisterContainer({u"FuzzyElemsAndPubsPlaces", engine::ContainerLifetime::EmptiedByScanStart,
                               std::monostate{},
                               [] {
                                 gElemPlaces->clear();
                                 gElemPlacesTaken = 0;
                               },
                               [] { return gElemPlaces->empty(); }});
  }
  const int32_t count = GLOB_AllFuzzyElemsAndPubs->Count();
  if (count < gElemPlacesTaken) {
    gElemPlaces->clear();
    gElemPlacesTaken = 0;
  }
  for (; gElemPlacesTaken < count; ++gElemPlacesTaken) gElemPlaces->insert(gElemPlacesTaken);
  return *gElemPlaces;
}

// What a search was built from: a search built again from the same texts
// would answer alike, so it is kept while its list keeps its stamp. User-
// interface thread only, like the searches.
struct TBuiltFrom {
  const TFastStringSearch* search = nullptr;
  uint64_t stamp = 0;
};
TBuiltFrom gNamesBuiltFrom;
TBuiltFrom gPubsBuiltFrom;

void BringUpToDate(TFastStringSearch*& search, TBuiltFrom& builtFrom, const TStringList& texts) {
  if (search != nullptr && search == builtFrom.search && texts.ContentStamp() == builtFrom.stamp) return;
  delete search;
  // The search folds, sorts and drops duplicates itself: the list goes in as it stands.
  search = new TFastStringSearch(texts);
  builtFrom = {search, texts.ContentStamp()};
}

void BuildKnownAppNameSearches() {
  BringUpToDate(GLOB_KnownAppNamesSearch, gNamesBuiltFrom, *GLOB_AllFoundAppNamesNonMS);
  BringUpToDate(GLOB_KnownPubsSearch, gPubsBuiltFrom, *GLOB_AllFuzzyElemsAndPubs);
}

bool Search(TextView text, bool useElemsAndPubs) {
  return (useElemsAndPubs ? GLOB_KnownPubsSearch : GLOB_KnownAppNamesSearch)->HasMatch(text);
}

}  // namespace

void AddFuzzyElemOrPub(TextView text) {
  if (ElemPlaces().contains(text)) return;
  GLOB_AllFuzzyElemsAndPubs->Add(Text(text));
}

void RegisterKnownAppNameSearches() {
  // Forgetting the count with the search makes the next scan build both as a
  // fresh run does: a count kept from an earlier scan can equal the new list's
  // and leave a search built early in the scan unrebuilt.
  engine::RegisterContainer({u"GLOB_KnownPubsSearch", engine::ContainerLifetime::EmptiedByOwnBuilder, std::monostate{},
                             [] {
                               delete GLOB_KnownPubsSearch;
                               GLOB_KnownPubsSearch = nullptr;
                               gKnownNamesCount = -1;
                               gNamesBuiltFrom = {};
                               gPubsBuiltFrom = {};
                             },
                             [] { return GLOB_KnownPubsSearch == nullptr; }});
}

void RebuildKnownAppNameSearches() {
  BuildKnownAppNameSearches();
  gKnownNamesCount = GLOB_AllFoundAppNamesNonMS->Count();
}

void ReleaseKnownAppNameLookups() {
  for (TFastStringSearch* search : {GLOB_KnownAppNamesSearch, GLOB_KnownPubsSearch})
    if (search != nullptr) search->ReleaseEngine();
  // The next append takes the list's places in again, in their order.
  if (gElemPlaces != nullptr) {
    std::unordered_set<int32_t, TElemPlaceHash, TSameElem>().swap(*gElemPlaces);
    gElemPlacesTaken = 0;
  }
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
