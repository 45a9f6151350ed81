#pragma once
// The last word on potential data: a program is never offered, for deletion
// with it, an item that another program holds as data, an item inside one, or
// a folder or key holding what another program claims (the maker's folder of
// two sibling programs).
// Passes that run before an item's owner is known can leave such items with a
// sibling; only the whole list tells. User-interface thread only, inside the
// scan's finish step.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// The folder or key an item lies in, as the beginning of the item: a value's
// key, a file's or a folder's parent folder, a key's parent key; empty at a root.
inline TextView ContainerOfItem(TextView item) {
  if (FastStartsText(u"hkey_", item)) {
    // A value's name may hold "\" itself: its key ends before the " : ".
    // Looked for at each colon: a walk up a key asks again at every level.
    static constexpr TUnitPattern kValueSeparator(u" : ");
    if (const int32_t value = PosByUnit(kValueSeparator, item, 1); value > 0)
      return item.substr(0, static_cast<size_t>(value - 1));
  }
  return ExtractParentPathView(item);
}

// The hashes of a path's beginnings from one pass over it: every container a
// walk goes up to is a beginning of the item, so the words hashed for the item
// serve each of them. Four units a step: the items are long paths, and a hit is
// compared whole anyway. Not safe across threads.
class TPrefixHashes {
 public:
  static uint32_t Of(TextView text) {
    uint64_t h = kSeed;
    size_t k = 0;
    for (; k + 4 <= text.size(); k += 4) h = Step(h, WordAt(text, k));
    return Finish(h, text, k);
  }
  // `path` stays put until the next Start.
  void Start(TextView path) {
    FPath = path;
    FStates.resize(path.size() / 4 + 1);
    uint64_t h = kSeed;
    FStates[0] = h;
    for (size_t w = 0; w < path.size() / 4; ++w) FStates[w + 1] = h = Step(h, WordAt(path, 4 * w));
  }
  // Of(part), read from the pass when `part` is a beginning of the path.
  uint32_t OfPart(TextView part) const {
    if (part.data() != FPath.data() || part.size() > FPath.size()) return Of(part);
    const size_t whole = part.size() & ~size_t{3};
    return Finish(FStates[whole / 4], part, whole);
  }

 private:
  static constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;
  static uint64_t WordAt(TextView text, size_t at) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof word);
    return word;
  }
  static uint64_t Step(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
  }
  // The units after the last whole word, then the length.
  static uint32_t Finish(uint64_t h, TextView text, size_t from) {
    for (size_t k = from; k < text.size(); ++k) h = (h ^ text[k]) * 0x94D049BB133111EBull;
    h = (h ^ text.size()) * 0xBF58476D1CE4E5B9ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
  }

  TextView FPath;
  std::vector<uint64_t> FStates;  // after 0, 1, 2 ... whole words of the path
};

// The programs (by their place in the walk) that hold items, folded: the
// first, and whether a different one does too. One flat table probed in
// place: a node per item, allocated and freed one by one, cost more than
// the walk's look-ups. Not safe across threads.
class TItemHolders {
 public:
  // False when the item already had this holder. The item is copied only when
  // new, into the chunks that hold every item's text.
  // `hash` is TPrefixHashes::Of(item).
  bool Note(TextView item, uint32_t hash, size_t holder) {
    if ((FCount + 1) * 4 > FSlots.size() * 3) Rehash(std::max<size_t>(FSlots.size() * 2, kFewestSlots));
    TSlot& slot = FSlots[PlaceOf(item, hash)];
    const uint32_t mark = MarkOf(holder);
    if (slot.FHolder == kFree) {
      uint32_t offset = 0;
      char16_t* const copy = FTexts.Reserve(kLengthUnits + item.size(), offset) + kLengthUnits;
      const auto length = static_cast<uint32_t>(item.size());
      std::memcpy(copy - kLengthUnits, &length, sizeof length);
      std::copy(item.begin(), item.end(), copy);
      slot = {copy, hash, mark};
      ++FCount;
      return true;
    }
    if (slot.FHolder == kSeveral || slot.FHolder == mark) return false;
    slot.FHolder = kSeveral;
    return true;
  }
  void Reserve(size_t items) {
    size_t size = kFewestSlots;
    while (size * 3 < items * 4) size *= 2;
    if (size > FSlots.size()) Rehash(size);
  }
  bool HeldByOtherThan(TextView item, uint32_t hash, size_t program) const {
    if (FCount == 0) return false;
    const uint32_t holder = FSlots[PlaceOf(item, hash)].FHolder;
    return holder != kFree && holder != MarkOf(program);
  }

 private:
  static constexpr size_t kFewestSlots = 64;
  // A slot's holder word: free, the first holder's mark, or several holders.
  static constexpr uint32_t kFree = 0;
  static constexpr uint32_t kSeveral = UINT32_MAX;
  static uint32_t MarkOf(size_t holder) { return static_cast<uint32_t>(holder + 1); }
  // Sixteen bytes: the table is probed all over, so its size is the pages it
  // touches. A taken slot points into FTexts, which never moves, at a text
  // whose length stands in the units just before it.
  struct TSlot {
    const char16_t* FText = nullptr;
    uint32_t FHash = 0;
    uint32_t FHolder = kFree;
  };
  static constexpr size_t kLengthUnits = sizeof(uint32_t) / sizeof(char16_t);
  static uint32_t LengthOf(const char16_t* text) {
    uint32_t length;
    std::memcpy(&length, text - kLengthUnits, sizeof length);
    return length;
  }

  // The item's slot, or the free one where it would go.
  size_t PlaceOf(TextView item, uint32_t hash) const {
    const size_t mask = FSlots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      const TSlot& slot = FSlots[at];
      if (slot.FHolder == kFree ||
          (slot.FHash == hash && LengthOf(slot.FText) == item.size() &&
           std::memcmp(slot.FText, item.data(), item.size() * sizeof(char16_t)) == 0))
        return at;
    }
  }
  void Rehash(size_t size) {
    std::vector<TSlot> old(size);
    old.swap(FSlots);
    const size_t mask = size - 1;
    for (const TSlot& slot : old) {
      if (slot.FHolder == kFree) continue;
      size_t at = slot.FHash & mask;
      while (FSlots[at].FHolder != kFree) at = (at + 1) & mask;
      FSlots[at] = slot;
    }
  }

  std::vector<TSlot> FSlots;  // a power of two long, at most three quarters taken
  size_t FCount = 0;
  TChunkedTextStore FTexts;
};

// The confirmed data of every program, and every folder and key around what
// any program claims, potential data included: a folder around another
// program's potential data would take that data along unasked. Each lookup
// is a walk up the item's own path, so the work grows with the number of
// items, never with the number of programs times their items.
// Not safe across threads.
class TDataOfPrograms {
 public:
  // Room for this many data items and claims, so that the tables grow once.
  // Items share their folders and keys: the containers are counted at one for
  // two items, and a machine with more grows that table once more.
  void Reserve(size_t dataItems, size_t claims) {
    FItems.Reserve(dataItems);
    FContainers.Reserve((dataItems + claims) / 2);
  }
  void AddData(TextView item, size_t holder) {
    const TextView path = Lowered(item);
    if (path.empty()) return;
    ClaimContainersOf(path, holder);
    FItems.Note(path, FHashes.OfPart(path), holder);
  }
  void AddClaim(TextView item, size_t holder) { ClaimContainersOf(Lowered(item), holder); }

  // The item is another program's data, lies inside it, or holds some of
  // what another program claims.
  bool IsOfOtherProgram(TextView item, size_t program) const {
    const TextView path = Lowered(item);
    FHashes.Start(path);
    if (FContainers.HeldByOtherThan(path, FHashes.OfPart(path), program)) return true;
    for (TextView at = path; !at.empty(); at = ContainerOfItem(at))
      if (FItems.HeldByOtherThan(at, FHashes.OfPart(at), program)) return true;
    return false;
  }

 private:
  // `path` is trimmed and lower case already; its hashes are started here.
  void ClaimContainersOf(TextView path, size_t holder) {
    FHashes.Start(path);
    // A container this holder already noted has its own containers noted too;
    // so has one that several holders noted.
    for (TextView container = ContainerOfItem(path); !container.empty(); container = ContainerOfItem(container))
      if (!FContainers.Note(container, FHashes.OfPart(container), holder)) break;
  }

  // The item trimmed and in lower case, in one buffer reused item after item;
  // valid until the next call.
  TextView Lowered(TextView item) const {
    const TextView trimmed = FastTrimmedView(item);
    FLowered.resize(trimmed.size());
    FoldLowerInto(trimmed, FLowered.data());
    return FLowered;
  }

  TItemHolders FItems;
  TItemHolders FContainers;
  mutable Text FLowered;
  mutable TPrefixHashes FHashes;  // of the item FLowered holds
};

// Drops from each program's potential data what belongs to another program.
// The map's programs offer the app model's data lists and DropPotentialData.
template <class TProgramMap>
void DropOtherProgramsDataFromPotentialData(TProgramMap& list) {
  using TProgram = std::remove_reference_t<decltype(*list.begin()->second)>;
  std::vector<TProgram*> programs;
  programs.reserve(list.size());
  for (auto& [key, app] : list)
    if (app) programs.push_back(&*app);
  // A program entered under two keys is one holder, never its own other.
  std::sort(programs.begin(), programs.end());
  programs.erase(std::unique(programs.begin(), programs.end()), programs.end());
  const auto dataOf = [](const TProgram& app) {
    return std::array{&app.Dirs(), &app.Files(), &app.RegKeys(), &app.RegEntries()};
  };
  const auto potentialOf = [](const TProgram& app) {
    return std::array{&app.PotDataDirs(), &app.PotDataFiles(), &app.PotDataKeys(), &app.PotDataEntries()};
  };
  size_t dataItems = 0, claims = 0;
  for (const TProgram* program : programs) {
    for (const auto* items : dataOf(*program)) dataItems += static_cast<size_t>(items->Count());
    for (const auto* items : potentialOf(*program)) claims += static_cast<size_t>(items->Count());
  }
  TDataOfPrograms data;
  data.Reserve(dataItems, claims);
  for (size_t p = 0; p < programs.size(); ++p) {
    for (const auto* items : dataOf(*programs[p]))
      for (const Text& item : *items) data.AddData(item, p);
    for (const auto* items : potentialOf(*programs[p]))
      for (const Text& item : *items) data.AddClaim(item, p);
  }
  std::vector<Text> dropped;
  for (size_t p = 0; p < programs.size(); ++p) {
    dropped.clear();
    for (const auto* items : potentialOf(*programs[p]))
      for (const Text& item : *items)
        if (data.IsOfOtherProgram(item, p)) dropped.push_back(item);
    for (const Text& item : dropped) programs[p]->DropPotentialData(item);
  }
}
