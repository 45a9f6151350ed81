#pragma once
// Texts bound for a sorted list that ignores duplicates, merged into it in one
// pass when the batch ends. Added one by one, texts that land mid-list move
// its tail each time, which on a large machine grows with the square of the
// list; merged, the outcome is the same (the first written form of equal
// texts wins, one already listed before a new one). Nobody may read the list
// for these texts before the batch ends. Not safe across threads.
#include <utility>

#include "foundation/containers/StringList.h"

class TSortedListBatch {
 public:
  explicit TSortedListBatch(TStringList& target) : FTarget(target) {}
  TSortedListBatch(const TSortedListBatch&) = delete;
  TSortedListBatch& operator=(const TSortedListBatch&) = delete;
  ~TSortedListBatch() { FTarget.AddStrings(std::move(FPending)); }

  void Add(Text text) { FPending.Add(std::move(text)); }

 private:
  TStringList& FTarget;
  TStringList FPending;  // in the order added
};
