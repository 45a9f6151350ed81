#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/text/FoldedTextHash.h"

TFastStringSearch* GLOB_KnownPubsSearch = nullptr;

namespace {

// User-interface thread only, like the searches it describes.
// The count of GLOB_AllFoundAppNamesNonMS when the searches were last rebuilt
// with a count; -1 when they were built without one.
int32_t gKnownNamesCount = -1;

// The places of GLOB_AllFuzzyElemsAndPubs's texts, looked up by the text: each
// text is appended once, at its first sight. Follows the list when it was
// emptied; an entry appended by other code is taken in on the next append.
// An open table of place + 1 (0: free), at most half full, each slot beside
// its text's hash: taking a place in needs no room of its own. Emptied with
// the list. User-interface thread only.
class TElemPlaces {
 public:
  static uint32_t HashOf(TextView text) { return static_cast<uint32_t>(FoldedTextHash{}(text)); }
  bool Contains(TextView text, uint32_t hash) const {
    if (FSlots.empty()) return false;
    for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const uint32_t slot = FSlots[i];
      if (slot == 0) return false;
      if (FHashes[i] == hash && (*GLOB_AllFuzzyElemsAndPubs)[static_cast<int32_t>(slot - 1)] == text) return true;
    }
  }
  void Insert(int32_t place, uint32_t hash) {
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    Place(static_cast<uint32_t>(place) + 1, hash);
    ++FCount;
  }
  void Clear() {
    std::ranges::fill(FSlots, 0u);
    FCount = 0;
  }
  void Release() {
    std::vector<uint32_t>().swap(FSlots);
    std::vector<uint32_t>().swap(FHashes);
    FCount = 0;
  }
  bool Empty() const { return FCount == 0; }

 private:
  size_t Mask() const { return FSlots.size() - 1; }
  void Place(uint32_t slot, uint32_t hash) {
    size_t i = hash & Mask();
    while (FSlots[i] != 0) i = (i + 1) & Mask();
    FSlots[i] = slot;
    FHashes[i] = hash;
  }
  void Grow() {
    std::vector<uint32_t> slots(std::max<size_t>(64, FSlots.size() * 2), 0u);
    std::vector<uint32_t> hashes(slots.size());
    slots.swap(FSlots);
    hashes.swap(FHashes);
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i] != 0) Place(slots[i], hashes[i]);
  }

  std::vector<uint32_t> FSlots;
  std::vector<uint32_t> FHashes;
  size_t FCount = 0;
};
TElemPlaces* gElemPlaces = nullptr;
int32_t gElemPlacesTaken = 0;  // the list's entries taken into gElemPlaces

TElemPlaces& ElemPlaces() {
  if (gElemPlaces == nullptr) {
    gElemPlaces = new TElemPlaces();
    engine::RegisterContainer({u"FuzzyElemsAndPubsPlaces", engine::ContainerLifetime::EmptiedByScanStart,
                               std::monostate{},
                               [] {
                                 gElemPlaces->Clear();
                                 gElemPlacesTaken = 0;
                               },
                               [] { return gElemPlaces->Empty(); }});
  }
  const int32_t count = GLOB_AllFuzzyElemsAndPubs->Count();
  if (count < gElemPlacesTaken) {
    gElemPlaces->Clear();
    gElemPlacesTaken = 0;
  }
  for (; gElemPlacesTaken < count; ++gElemPlacesTaken)
    gElemPlaces->Insert(gElemPlacesTaken, TElemPlaces::HashOf((*GLOB_AllFuzzyElemsAndPubs)[gElemPlacesTaken]));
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
  TElemPlaces& places = ElemPlaces();
  const uint32_t hash = TElemPlaces::HashOf(text);
  if (places.Contains(text, hash)) return;
  const int32_t place = GLOB_AllFuzzyElemsAndPubs->Add(Text(text));
  // The text is hashed already: taken in now, not on the next append.
  if (place == gElemPlacesTaken) {
    places.Insert(place, hash);
    ++gElemPlacesTaken;
  }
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
    gElemPlaces->Release();
    gElemPlacesTaken = 0;
  }
}

bool HasKnownAppName(TextView text, bool useElemsAndPubs, bool noRebuild) {
  // Read in place: building and asking the searches reduce nothing, so the view holds.
  Text reduced;
  Text removed;
  const TextView t = RemoveGenericWordsView(text, reduced, removed);
  const bool searched = GLOB_KnownAppNamesSearch != nullptr && GLOB_KnownPubsSearch != nullptr;
  if (searched && Search(t, useElemsAndPubs)) return true;
  if (!searched) {
    BuildKnownAppNameSearches();
  } else if (!noRebuild && GLOB_AllFoundAppNamesNonMS->Count() != gKnownNamesCount) {
    RebuildKnownAppNameSearches();
  }
  return !searched && Search(t, useElemsAndPubs);
}
