#pragma once
// TItemSourceMap: the items a program recorded, compared ignoring case, each
// with the step that recorded it. A program records dozens of items, and the
// steps' texts run long and mostly begin as one of the few before them (a
// handful of steps take turns, each with the program's name, then what led to
// the item): each text is held once, as what it adds to the recent text it
// shares the longest beginning with, and an item names it by number.
#include <cstdint>
#include <vector>

#include "foundation/containers/SmallTextMap.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TItemSourceMap {
 public:
  // An empty item is not stored. Replaces the step of an item equal ignoring case.
  void AddValue(TextView item, TextView source);
  // `source` is left unchanged when the answer is false.
  bool TryGetValue(TextView item, Text& source) const;
  bool Exists(TextView item) const { return FItems.Exists(item); }
  void Clear();
  // Gives back the room held beyond the items and the steps' texts.
  void ShrinkToFit();
  int32_t Count() const { return FItems.Count(); }
  // Visits each item, as its lower-case image.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    FItems.ForEachKey(visit);
  }

 private:
  // A step's text: the first `shared` units of the text `back` numbers before
  // it (none when `back` is 0), then its own units.
  struct TSource {
    uint32_t shared;
    uint32_t offset;  // of its own units in FUnits
    uint32_t length;
    uint16_t back;
    uint16_t depth;  // texts read to rebuild it, itself included
  };
  struct TRecent {
    uint32_t number;
    Text text;
  };
  static constexpr size_t kRecentCount = 8;

  uint32_t SourceNumber(TextView source);
  Text SourceText(uint32_t number) const;

  TSmallTextMap FItems;  // item -> the number of its step, in two code units
  std::vector<TSource> FSources;
  std::u16string FUnits;
  // The texts of the latest sources while the map records, in a ring whose
  // newest is at FRecentNext - 1; freed when it shrinks.
  std::vector<TRecent> FRecent;
  size_t FRecentNext = 0;
};
