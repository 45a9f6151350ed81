#pragma once
// TFastPatternSet: which of up to 64 fixed patterns occur in a text, ignoring
// case (through GLOB_LowerCaseTable), found in one pass: an automaton over
// classes of folded code units whose every step is resolved ahead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// Safe across threads once built: a scan changes nothing.
class TFastPatternSet {
 public:
  static constexpr size_t kMostPatterns = 64;

  // Empty patterns, and those past the 64th, are never found. At most 255
  // distinct folded units (see Holds); more throw std::length_error.
  explicit TFastPatternSet(TextList patterns);
  // Whether one set holds all of `patterns`: at most 64, of at most 255 distinct folded units.
  static bool Holds(TextList patterns);

  // Bit i set: patterns[i] occurs in `text`.
  uint64_t Scan(TextView text) const {
    const uint32_t* next = FNext.data();
    const uint64_t* foundAt = FFound.data();
    const uint8_t* unitClass = FUnitClass.data();
    const size_t width = FWidth;
    uint64_t found = 0;
    size_t row = 0;
    for (const char16_t c : text) {
      const size_t state = next[row + (c < 256 ? unitClass[c] : HighUnitClass(c))];
      found |= foundAt[state];
      row = state * width;
    }
    return found;
  }

 private:
  uint8_t HighUnitClass(char16_t c) const;
  uint8_t FoldedClass(char16_t folded) const;

  size_t FWidth = 1;                                  // classes, class 0 being in no pattern
  std::array<uint8_t, 256> FUnitClass{};              // by unit, folded here
  std::array<uint8_t, 256> FFoldedClass{};            // by folded unit below 256
  std::vector<std::pair<char16_t, uint8_t>> FHigher;  // folded units from 256 on
  std::vector<uint32_t> FNext;                        // [state * FWidth + class]: the next state
  std::vector<uint64_t> FFound;                       // by state: the patterns that end there
};
