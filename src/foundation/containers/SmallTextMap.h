#pragma once
// TSmallTextMap: a case-insensitive map from text to text for the containers
// that hold a handful of keys each, one of them for every program: one table
// and one character store, however many lengths the keys have, and a mark of
// the lengths held, so that most misses are answered without hashing the key.
#include <bitset>
#include <cstdint>

#include "foundation/containers/FoldedTextMap.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TSmallTextMap {
 public:
  // An empty key is not stored. Replaces the value of a key equal ignoring case.
  void AddValue(TextView key, TextView value);
  // `value` is left unchanged when the answer is false.
  bool TryGetValue(TextView key, Text& value) const { return MayHold(key) && FData.Find(key, value); }
  bool Exists(TextView key) const { return MayHold(key) && FData.Contains(key); }
  void Clear();
  // Keeps the keys and values in less room; the order ForEachKey visits them in may change.
  void ShrinkToFit() {
    FData.ShrinkToFit();
    FData.PackTable();
  }
  int32_t Count() const { return static_cast<int32_t>(FData.Size()); }
  // Visits each key, as its lower-case image.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    FData.ForEachKey(visit);
  }

 private:
  // Keys of 255 units and longer share the last mark.
  static size_t LengthMark(size_t length) { return length < 255 ? length : 255; }
  bool MayHold(TextView key) const { return !key.empty() && FLengths.test(LengthMark(key.size())); }

  std::bitset<256> FLengths;
  FoldedTextMap FData;
};
