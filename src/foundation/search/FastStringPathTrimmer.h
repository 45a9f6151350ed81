#pragma once
// TFastStringPathTrimmer: strips generic words ("program files", "software",
// ...) from both ends of a path-like text, so that what remains identifies a
// program. Separators delimit the words; membership is exact, ignoring case.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>

#include "foundation/containers/FastStringTree.h"
#include "foundation/text/Text.h"

// "-", "_", "/", ".", "\", ";", "!", ":", the double quote, "|" and ",".
extern std::array<bool, 256> GLOB_PathTrimmerSeparators;
void InitPathTrimmerSeparators();

inline bool IsPathTrimmerSeparator(char16_t c) { return c < 256 && GLOB_PathTrimmerSeparators[c]; }

// `text` without leading and trailing separators and code units below 33.
Text TrimPathSeparators(TextView text);

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringPathTrimmer {
 public:
  explicit TFastStringPathTrimmer(TextList removeStrsArr);

  // `str` without its root (a drive, a registry hive, a user's SID key) and its
  // leading and trailing generic terms.
  Text Process(TextView str) const;
  // As Process, as a view into `str`.
  TextView ProcessView(TextView str) const;
  // Leading, then trailing generic terms removed; no root handling.
  Text ProcessDo(TextView str) const;

  int32_t MinTermLen() const { return FMinTermLen; }
  int32_t MaxTermLen() const { return FMaxTermLen; }

 private:
  static constexpr size_t kPairBits = 4096;
  static size_t PairBit(char16_t first, char16_t second);

  bool IsTerm(TextView text) const;
  bool MayStartWithTerm(TextView text) const;
  bool MayEndWithTerm(TextView text) const;
  TextView ProcessDoView(TextView str) const;

  std::unique_ptr<TFastStringTree> FTerms;
  int32_t FMinTermLen = 0;
  int32_t FMaxTermLen = 0;
  // The folded first (last) two code units of every term, hashed: most texts
  // begin and end with a pair no term has, and are then not searched. Off while
  // a term of one unit exists.
  bool FPairFilter = false;
  std::bitset<kPairBits> FStartPairs;
  std::bitset<kPairBits> FEndPairs;
};
