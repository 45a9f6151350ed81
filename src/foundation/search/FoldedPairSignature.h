#pragma once
// TFoldedPairSignature: the pairs of neighbouring code units a text holds,
// folded through GLOB_LowerCaseTable and hashed into 128 bits. A pattern with
// a pair the text lacks cannot occur in it, ignoring case: a test of a few
// units that rules out most patterns before they are searched for.
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// A value: safe across threads.
class TFoldedPairSignature {
 public:
  explicit TFoldedPairSignature(TextView text) {
    for (size_t k = 1; k < text.size(); ++k) Set(FoldLower(text[k - 1]), FoldLower(text[k]));
  }

  // False only where `sub` cannot occur in the text; a pattern of fewer than two units always may.
  bool MayOccur(TextView sub) const {
    for (size_t k = 1; k < sub.size(); ++k)
      if (!Has(FoldLower(sub[k - 1]), FoldLower(sub[k]))) return false;
    return true;
  }

 private:
  static uint32_t Bit(char16_t first, char16_t second) {
    return (static_cast<uint32_t>(first) * 0x9E3779B1u ^ static_cast<uint32_t>(second) * 0x85EBCA77u) >> 25;
  }
  void Set(char16_t first, char16_t second) {
    const uint32_t bit = Bit(first, second);
    FBits[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
  bool Has(char16_t first, char16_t second) const {
    const uint32_t bit = Bit(first, second);
    return (FBits[bit >> 6] >> (bit & 63) & 1) != 0;
  }

  std::array<uint64_t, 2> FBits{};
};
