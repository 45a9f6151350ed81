#pragma once
// TItemSourceMap: the items a program recorded, compared ignoring case, each
// with the step that recorded it. A program records dozens of items, and the
// steps' texts run long and mostly begin as one of the few before them (a
// handful of steps take turns, each with the program's name, then what led to
// the item): each text is held once, as what it adds to the recent text it
// shares the longest beginning with, and an item names it by number. The items
// are paths that mostly share their folders with the ones before them, and are
// held so too (their lower-case images), each found through a table of hashes.
// The program's item lists name their items by number here, so a listed item
// the program recorded under another spelling is held too, with no step.
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TItemSourceMap {
 public:
  // Replaces the step of an item equal ignoring case. Answers the item's number
  // (as Hold does); an empty item is not stored, and answers -1.
  int64_t AddValue(TextView item, TextView source);
  // `source` is left unchanged when the answer is false.
  bool TryGetValue(TextView item, Text& source) const;
  bool Exists(TextView item) const { return Locate(item) >= 0; }
  void Clear();
  // Gives back the room held beyond the items and the steps' texts.
  void ShrinkToFit();
  // The items recorded with a step.
  int32_t Count() const { return static_cast<int32_t>(FItems.size() - FStepless); }
  // Visits each item recorded with a step, as its lower-case image.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    for (uint32_t number = 0; number < FItems.size(); ++number)
      if (FItems[number].source != kNoStep) visit(TextView(ItemText(number)));
  }

  // The number of the item (ignoring case, not empty), held with no step when new.
  // Numbers stay while the map lives, until Clear.
  uint32_t Hold(TextView item);
  // The item numbered so, as its lower-case image, in `text`.
  void ReadItem(uint32_t number, Text& text) const;
  // Its number when the item is held, with a step or not; -1 otherwise.
  int64_t NumberOf(TextView item) const { return MayHold(item) ? LocateAny(item, HashOf(item)) : -1; }

 private:
  // A step's text: the first `shared` units of the text `back` numbers before
  // it (none when `back` is 0), then its own units, then the whole text of
  // `item` when it has one: a step mostly names the item it recorded last.
  struct TSource {
    uint32_t shared;
    uint32_t offset;  // of its own units in FUnits
    uint32_t length;
    uint16_t back;
    uint16_t depth;  // texts read to rebuild it, itself included
    uint32_t item;
  };
  // The latest texts recorded with their numbers, at most `most` of them. The
  // texts lie one after another in one block, going on from its start once the
  // next would run past its end, and the block grows rather than give up a text
  // for room: a ring takes a block or two while its map records, not one per
  // text, and holds what its texts take rather than `most` rooms as long as the
  // longest. Not safe across threads.
  class TRecentTexts {
   public:
    // `most` is a power of two: the ring's heads are found by masking.
    explicit TRecentTexts(uint16_t most) : FMost(most) {}
    size_t Count() const { return FCount; }
    // The i-th newest: 0 is the text remembered last.
    uint32_t Number(size_t i) const { return Heads()[Slot(i)].number; }
    TextView TextAt(size_t i) const {
      const THead& head = Heads()[Slot(i)];
      return TextView(Units() + head.offset, head.length);
    }
    // Keeps `text` in place of the oldest once `most` are kept.
    void Remember(uint32_t number, TextView text);
    void Release();

   private:
    struct THead {
      uint32_t number;
      uint32_t offset;  // of its units
      uint32_t length;
    };
    size_t Slot(size_t i) const { return (FNext + FMost - 1 - i) & (FMost - 1u); }
    const THead& Oldest() const { return Heads()[Slot(FCount - 1)]; }
    // Moves the texts kept, oldest first, to the start of a block of `room` units.
    void Grow(size_t room);
    // The block holds the heads, then the units.
    THead* Heads() const { return reinterpret_cast<THead*>(FBlock.get()); }
    char16_t* Units() const { return reinterpret_cast<char16_t*>(FBlock.get() + FMost * sizeof(THead)); }
    // Narrow counts: every program holds four rings.
    uint16_t FMost;
    uint16_t FCount = 0;
    uint16_t FNext = 0;  // the head the next text takes
    uint32_t FEnd = 0;   // the unit after the newest text
    uint32_t FRoom = 0;  // units of the block
    std::unique_ptr<std::byte[]> FBlock;
  };
  static constexpr size_t kRecentCount = 8;
  // The step of an item held only for the lists.
  static constexpr uint32_t kNoStep = UINT32_MAX;
  // A step's text that does not end in an item's.
  static constexpr uint32_t kNoItem = UINT32_MAX;
  // The items of the passes come interleaved: a wider look back finds their folders.
  static constexpr size_t kRecentItemCount = 16;
  static_assert(std::has_single_bit(kRecentCount) && std::has_single_bit(kRecentItemCount));

  // An item's lower-case image, held as a step's text is; `size` is its whole
  // length. Once shrunk, the item it shares its beginning with may come after it.
  struct TItem {
    uint32_t size;
    uint32_t shared;
    uint32_t offset;  // of its own units in FItemUnits
    int16_t back;     // the number of the item it shares `shared` units with, counted back
    uint16_t depth;
    uint32_t source;  // the number of its step
  };
  struct TSlot {
    uint32_t hash;
    uint32_t item;  // its number + 1; 0 marks a free slot
  };

  // The recent text `text` shares the longest beginning with (within the depth
  // limit); `same` when one of them is `text` itself.
  struct TBase {
    uint32_t number = 0;
    size_t shared = 0;
    bool found = false;
    bool same = false;
  };
  // The walk stops at a text that shares `enough` units.
  template <typename TRecord>
  static TBase PickBase(const TRecentTexts& recent, const std::vector<TRecord>& records, TextView text,
                        size_t enough);
  // The number of the step `source`, which may end in the lower-case image of
  // `item`, the item numbered `number`.
  uint32_t SourceNumber(TextView source, TextView item, uint32_t number);
  Text SourceText(uint32_t number) const;
  Text ItemText(uint32_t number) const;
  // Whether the item numbered so is the lower-case image of `query` (of its length).
  bool ItemIs(uint32_t number, TextView query) const;
  // The number of the item with a step `query` is (ignoring case), or -1.
  int64_t Locate(TextView query) const {
    const int64_t at = NumberOf(query);
    return at >= 0 && FItems[static_cast<size_t>(at)].source != kNoStep ? at : -1;
  }
  // With the hash of `query` at hand, whether it has a step or not; `query` is not empty.
  int64_t LocateAny(TextView query, uint32_t hash) const;
  // False when no item of the query's length is held: most misses, without hashing.
  bool MayHold(TextView query) const {
    return !query.empty() && !FSlots.empty() && FLengths.test(LengthMark(query.size()));
  }
  static uint32_t HashOf(TextView query);
  // Holds the lower-case image `folded`, whose hash is `hash`, as a new item.
  uint32_t NewItem(TextView folded, uint32_t hash, uint32_t source);
  // The lower-case image of `item`, written while its hash (HashOf) is taken:
  // a new item stores it as it is. Valid until the next call.
  static TextView FoldedWhileHashed(TextView item, uint32_t& hash);
  // Re-enters every item into a table of `size` slots.
  void Rehash(size_t size);
  // Holds each item on the one before it in sorted order, where that takes fewer
  // units than the look back found while recording.
  void FrontCodeItems();
  static size_t LengthMark(size_t length) { return length < 255 ? length : 255; }

  std::vector<TItem> FItems;
  size_t FStepless = 0;  // items held only for the lists
  std::u16string FItemUnits;
  std::vector<TSlot> FSlots;  // size is a power of two (or 0), at most three quarters full
  std::bitset<256> FLengths;  // the lengths held: most misses are answered without hashing
  TRecentTexts FRecentItems{kRecentItemCount};
  std::vector<TSource> FSources;
  std::u16string FUnits;
  // The texts of the latest sources while the map records; freed when it shrinks.
  TRecentTexts FRecent{kRecentCount};
};
