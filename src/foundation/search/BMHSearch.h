#pragma once
// TBMHSearch: Horspool search for one pattern, ignoring case. The shift table is
// indexed by the whole folded UTF-16 code unit.
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TBMHSearch {
 public:
  explicit TBMHSearch(TextView searchPattern);

  // 1-based start of the first occurrence, 0 for none.
  int32_t Find(TextView str) const;
  bool HasMatch(TextView str) const { return Find(str) > 0; }

  const Text& Pattern() const { return FSubStr; }
  int32_t MaxSearchTimeSEC() const { return FMaxTimeSEC; }
  void SetMaxSearchTimeSEC(int32_t seconds) { FMaxTimeSEC = seconds; }

 private:
  int32_t Shift(char16_t folded) const {
    const uint16_t skip = FSkipArr[folded];
    return skip == 0 ? FSubStrLen : skip;
  }

  // 0 stands for the pattern length; longer shifts are capped, which only makes them safer.
  std::vector<uint16_t> FSkipArr;
  int32_t FSubStrLen;
  Text FSubStr;
  int32_t FMaxTimeSEC = -1;
};
