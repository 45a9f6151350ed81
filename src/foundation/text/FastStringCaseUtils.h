#pragma once
// The three 65,536-entry fold tables and the small folding routines built on them.
// The tables are the constant maps of the Unicode table (the lower-case ones one
// and the same), valid before start-up and safe across threads.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
// Eight units at `in`: when all are ASCII, loads them into `units`, sets the
// lanes of `upper` that hold an upper-case letter, and returns true; otherwise
// returns false.
inline bool LoadAsciiOctet(const char16_t* in, __m128i& units, __m128i& upper) {
  units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i aboveAscii = _mm_subs_epu16(units, _mm_set1_epi16(0x7F));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(aboveAscii, _mm_setzero_si128())) != 0xFFFF) return false;
  // All are below 0x80, so the signed compares order them as units.
  upper = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(u'A' - 1)),
                        _mm_cmplt_epi16(units, _mm_set1_epi16(u'Z' + 1)));
  return true;
}
// Eight units at `in`: when all are ASCII, writes their lower-case image (the
// table's) at `out`, which may be `in`, and returns true; otherwise writes
// nothing and returns false.
inline bool FoldAsciiOctet(const char16_t* in, char16_t* out) {
  __m128i units, upper;
  if (!LoadAsciiOctet(in, units, upper)) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(units, _mm_and_si128(upper, _mm_set1_epi16(0x20))));
  return true;
}
#endif
// The first units of `text` up to the first block holding a unit beyond ASCII,
// folded to `out` a block at a time; returns how many it folded.
inline size_t FoldAsciiBlocksInto(TextView text, char16_t* out) {
  size_t k = 0;
#if defined(__SSE2__)
  for (; k + 8 <= text.size(); k += 8)
    if (!FoldAsciiOctet(text.data() + k, out + k)) return k;
#endif
  for (; k + 4 <= text.size(); k += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + k, sizeof word);
    if (!FoldAsciiQuad(word)) break;
    std::memcpy(out + k, &word, sizeof word);
  }
  return k;
}
// Writes the lower-case image of `text` at `out` (room for its units), eight
// ASCII units a step where the build allows; returns the end of what it wrote.
inline char16_t* FoldLowerInto(TextView text, char16_t* out) {
  size_t k = FoldAsciiBlocksInto(text, out);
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
