#pragma once
// TItemSourceMap: the items a program recorded, compared ignoring case, each
// with the step that recorded it. A program records dozens of items from a few
// steps whose texts run long, so each step's text is held once and an item
// names it by number.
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
  uint32_t SourceNumber(TextView source);

  TSmallTextMap FItems;  // item -> the number of its step, in two code units
  std::vector<Text> FSources;
};
