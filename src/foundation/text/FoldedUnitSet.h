#pragma once
// TFoldedUnitSet: whether a code unit is one of a set, both seen through the
// lower-case table. Sets whose images all fall below 256 answer from a bitmap.
#include <array>
#include <cstdint>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// Holds a view of its units, which must outlive it; immutable once built, safe across threads.
class TFoldedUnitSet {
 public:
  TFoldedUnitSet() = default;
  explicit TFoldedUnitSet(TextView chars) : FChars(chars) {
    for (char16_t c : chars) {
      const char16_t image = GLOB_LowerCaseTable2[c];
      if (image > 0xFF)
        FSmall = false;
      else
        FPresent[image >> 6] |= uint64_t{1} << (image & 63);
    }
  }
  bool operator()(char16_t c) const {
    const char16_t image = GLOB_LowerCaseTable2[c];
    if (FSmall) return image <= 0xFF && (FPresent[image >> 6] >> (image & 63) & 1) != 0;
    for (char16_t k : FChars)
      if (GLOB_LowerCaseTable2[k] == image) return true;
    return false;
  }
  TextView Units() const { return FChars; }

 private:
  TextView FChars;
  bool FSmall = true;
  std::array<uint64_t, 4> FPresent{};  // one bit per image below 256
};
