#pragma once
// The three 65,536-entry fold tables and the small folding routines built on them.
// The tables are the constant maps of the Unicode table (the lower-case ones one
// and the same), valid before start-up and safe across threads.
#include <cstdint>
#include <cstring>

#include "foundation/text/Text.h"
#include "foundation/text/UnicodeTable.h"

// The generated simple maps on every build, so that folding never depends on
// the host's version of Unicode. Seen by every unit, so a look-up is one load.
inline constexpr const char16_t (&GLOB_UpperCaseTable)[65536] = unicode::kUpperCaseMap.map;
inline constexpr const char16_t (&GLOB_LowerCaseTable)[65536] = unicode::kLowerCaseMap.map;
inline constexpr const char16_t (&GLOB_LowerCaseTable2)[65536] = unicode::kLowerCaseMap.map;

// Checks that the tables are in place; throws std::logic_error when not.
void InitCaseTables();

bool IsAllUpperCase(TextView text);
bool IsAllLowerCase(TextView text);
Text FastLowerCase(TextView text, int32_t count = -1);
// FastLowerCase in the text's own room.
void FastLowerCaseInPlace(Text& text);
Text FastUpperCase(TextView text, int32_t count = -1);
// The text without the blank ends that FastTrimLowerCase and FastTrimUpperCase drop.
TextView TrimmedOfBlankEnds(TextView text);
// Asked of most names a scan judges, nearly all of which end in visible ASCII
// at both ends: those are kept without a call.
inline TextView FastTrimmedView(TextView text) {
  const auto visibleAscii = [](char16_t c) { return c > u' ' && c < 0x7F; };
  if (text.empty() || (visibleAscii(text.front()) && visibleAscii(text.back()))) return text;
  return TrimmedOfBlankEnds(text);
}
Text FastTrimLowerCase(TextView text);
Text FastTrimUpperCase(TextView text);

inline char16_t FoldLower(char16_t c) { return GLOB_LowerCaseTable[c]; }

// Four UTF-16 units in one 64-bit word (as copied from memory): when all are
// ASCII, folds them to lower case as the table does, each 16-bit lane on its
// own (no lane carries into the next), and returns true; otherwise leaves the
// word and returns false. Paths are ASCII nearly throughout, so folding runs
// this way spares a table load per unit.
inline bool FoldAsciiQuad(uint64_t& word) {
  constexpr uint64_t kAboveAscii = 0xFF80FF80FF80FF80ull;
  constexpr uint64_t kFromA = 0x003F003F003F003Full;  // bit 7 of a lane set from 'A' on
  constexpr uint64_t kPastZ = 0x0025002500250025ull;  // bit 7 of a lane set past 'Z'
  constexpr uint64_t kLaneBit7 = 0x0080008000800080ull;
  if (word & kAboveAscii) return false;
  // An upper-case letter lacks bit 5 (0x20), which bit 7 shifted twice supplies.
  word |= ((word + kFromA) & ~(word + kPastZ) & kLaneBit7) >> 2;
  return true;
}
// Writes the lower-case image of `text` at `out` (room for its units), four
// ASCII units a step; returns the end of what it wrote.
inline char16_t* FoldLowerInto(TextView text, char16_t* out) {
  size_t k = 0;
  for (; k + 4 <= text.size(); k += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + k, sizeof word);
    if (!FoldAsciiQuad(word)) break;
    std::memcpy(out + k, &word, sizeof word);
  }
  for (; k < text.size(); ++k) out[k] = GLOB_LowerCaseTable[text[k]];
  return out + text.size();
}
inline bool SameFoldedUnit(char16_t a, char16_t b) { return GLOB_LowerCaseTable[a] == GLOB_LowerCaseTable[b]; }
// Orders as FastLowerCase(a) < FastLowerCase(b) does, without the copies.
inline bool FoldedLess(TextView a, TextView b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const char16_t x = GLOB_LowerCaseTable[a[i]], y = GLOB_LowerCaseTable[b[i]];
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}
