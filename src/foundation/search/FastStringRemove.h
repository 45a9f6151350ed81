#pragma once
// TFastStringRemove: deletes every occurrence of any of a fixed list of terms
// from a text, ignoring case. Terms are tried in the string list's
// case-insensitive order; the first that matches at a position is removed.
// Positions are passed over a window of the shortest term's length at a time
// by the pair at its end, then by a first-unit directory's pair filter; the terms
// that may match where it stops are found by their first three folded units
// (shorter terms by their first), as long chains of terms sharing a first unit
// (a path's backslash) are slow to walk.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/search/FirstUnitDirectory.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TRemoveMachine {
 public:
  virtual ~TRemoveMachine() = default;
  // True when `str` holds a term; `result` then gets it without them.
  virtual bool Remove(TextView str, Text& result) const = 0;
};

namespace FastStringRemove {

class TQuickPosSearch : public TRemoveMachine {
 public:
  // `terms` in the order their chains keep.
  explicit TQuickPosSearch(TextList terms);
  bool Remove(TextView str, Text& result) const override;

 private:
  static constexpr size_t kBucketBits = 12;
  static constexpr size_t kShortLen = 3;  // terms of fewer units sit in the short chains

  static size_t Bucket(char16_t a, char16_t b, char16_t c) {
    return (static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u ^
            static_cast<uint32_t>(c) * 0xC2B2AE3Du) >>
           (32 - kBucketBits);
  }
  static constexpr size_t kPairBits = 12;
  static constexpr int32_t kShortestWindow = 5;
  static constexpr size_t kLongestWindow = 64;
  static size_t PairSlot(char16_t a, char16_t b) {
    return (static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u) >> (32 - kPairBits);
  }
  // The first term in order that occurs at 0-based `pos`, or nullptr.
  const Text* MatchAt(TextView str, size_t pos) const;

  TFirstUnitDirectory FTerms;
  std::vector<Text> FFolded;             // the terms in lower case, in order
  std::vector<uint32_t> FBucketStart;    // FBucketTerms[FBucketStart[b] .. FBucketStart[b + 1]) in bucket b
  std::vector<int32_t> FBucketTerms;     // indices of the long terms, ascending in each bucket
  std::vector<uint32_t> FBucketShared;   // units each shares with the bucket's term before it
  size_t FWindow = 0;                    // units every term holds, 0 when too few
  std::array<uint8_t, size_t{1} << kPairBits> FShift{};  // how far the window may move by its last pair
  std::vector<int32_t> FShortHead;       // by the low byte of the first folded unit; -1 when none
  std::vector<int32_t> FShortNext;       // the next short term of the same chain, -1 ending it
};

}  // namespace FastStringRemove

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringRemove {
 public:
  explicit TFastStringRemove(TextList terms);
  Text Process(TextView str) const;
  // Most texts hold no term: these keep them where they are.
  void ProcessInPlace(Text& str) const;
  // `str` itself, or its removal written into `room`, which `str` must not view.
  TextView ProcessView(TextView str, Text& room) const;

 private:
  std::unique_ptr<TRemoveMachine> FEngine;
};
