#pragma once
// Which of up to 64 fixed patterns occur in a text (TFastPatternSet), or begin
// it (TFastPrefixSet), ignoring case (through GLOB_LowerCaseTable), found in
// one pass: an automaton over classes of folded code units whose every step is
// resolved ahead.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// The classes of the patterns' folded units and the trie of the patterns,
// shared by both sets. Safe across threads once built.
class TFoldedPatternTrie {
 public:
  static constexpr size_t kMostPatterns = 64;

  // Whether one set holds all of `patterns`: at most 64, of at most 255 distinct folded units.
  static bool Holds(TextList patterns);

 protected:
  // Empty patterns, and those past the 64th, are never found. At most 255
  // distinct folded units (see Holds); more throw std::length_error. Leaves
  // the trie in FTrie, a missing step being -1.
  explicit TFoldedPatternTrie(TextList patterns);

  // The patterns found along the walk of `text` through FSteps; with
  // kUntilDead, the walk stops on entering FDead.
  template <bool kUntilDead>
  uint64_t Walk(TextView text) const {
    const uint32_t* steps = FSteps.data();
    uint64_t found = 0;
    uint32_t row = 0;
    auto enter = [&](uint32_t to) {
      row = to;
      uint64_t foundThere;
      std::memcpy(&foundThere, steps + row, sizeof foundThere);
      found |= foundThere;
    };
    auto take = [&](uint8_t unitClass) { enter(steps[row + kFoundUnits + unitClass]); };
    const char16_t* units = text.data();
    const size_t n = text.size();
    size_t i = 0;
    if constexpr (!kUntilDead) {
      // Texts are mostly units below 256: four such are told at once, and
      // walked without a test each.
      constexpr uint64_t kHighBytes = 0xFF00FF00FF00FF00u;
      for (; i + 4 <= n; i += 4) {
        uint64_t four;
        std::memcpy(&four, units + i, sizeof four);
        if ((four & kHighBytes) != 0) {
          for (size_t k = i; k < i + 4; ++k) take(ClassOf(units[k]));
          continue;
        }
        take(FUnitClass[static_cast<uint8_t>(units[i])]);
        take(FUnitClass[static_cast<uint8_t>(units[i + 1])]);
        take(FUnitClass[static_cast<uint8_t>(units[i + 2])]);
        take(FUnitClass[static_cast<uint8_t>(units[i + 3])]);
      }
    }
    for (; i < n; ++i) {
      const uint32_t to = steps[row + kFoundUnits + ClassOf(units[i])];
      if (kUntilDead && to == FDead) break;
      enter(to);
    }
    return found;
  }

  // Lays FNext and FFound out as FSteps and lets FNext go; FDead, a state
  // before, becomes its row.
  void LayOutSteps();

  size_t FWidth = 1;             // classes, class 0 being in no pattern
  std::vector<uint64_t> FFound;  // by state: the patterns that end there
  std::vector<int64_t> FTrie;    // [state * FWidth + class]: the child, or -1; gone once FNext is made
  std::vector<uint32_t> FNext;   // [state * FWidth + class]: the next state; gone once FSteps is made
  uint32_t FDead = 0;            // a state no step leaves, where there is one

 private:
  uint8_t ClassOf(char16_t c) const { return c < 256 ? FUnitClass[c] : HighUnitClass(c); }
  uint8_t HighUnitClass(char16_t c) const;
  uint8_t FoldedClass(char16_t folded) const;

  // A state's row: the patterns that end there (two units), then its steps
  // by class, each the row of the next state. The step's row and what it finds
  // are read without a multiply between them.
  static constexpr size_t kFoundUnits = sizeof(uint64_t) / sizeof(uint32_t);
  std::vector<uint32_t> FSteps;

  std::array<uint8_t, 256> FUnitClass{};              // by unit, folded here
  std::array<uint8_t, 256> FFoldedClass{};            // by folded unit below 256
  std::vector<std::pair<char16_t, uint8_t>> FHigher;  // folded units from 256 on
};

// Safe across threads once built: a scan changes nothing.
class TFastPatternSet : public TFoldedPatternTrie {
 public:
  explicit TFastPatternSet(TextList patterns);

  // Bit i set: patterns[i] occurs in `text`.
  uint64_t Scan(TextView text) const { return Walk<false>(text); }
};

// Safe across threads once built: a scan changes nothing.
class TFastPrefixSet : public TFoldedPatternTrie {
 public:
  explicit TFastPrefixSet(TextList prefixes);

  // Bit i set: `text` begins with prefixes[i]. The walk ends where no prefix
  // goes on, so it reads no more of the text than the longest prefix.
  uint64_t Scan(TextView text) const { return Walk<true>(text); }
};
