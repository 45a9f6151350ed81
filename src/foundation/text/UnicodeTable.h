#pragma once
// Character classes and simple case maps of the 65,536 UTF-16 code units,
// generated from one pinned Unicode version (scripts/gen_unicode_table.py) so
// that every build classifies and folds alike. All of it is constant data,
// valid before start-up and safe across threads.
#include <cstdint>

namespace unicode {

// Flag bits of Flags(); the generator writes the same values.
constexpr uint8_t kLetter = 0x01;       // Lu Ll Lt Lm Lo
constexpr uint8_t kLower = 0x02;        // Ll
constexpr uint8_t kUpper = 0x04;        // Lu
constexpr uint8_t kDigitNd = 0x08;      // Nd
constexpr uint8_t kNumberOther = 0x10;  // Nl No
constexpr uint8_t kWhiteSpace = 0x20;   // U+0009..U+000D, U+0020, U+0085, U+00A0, Zs Zl Zp
constexpr uint8_t kControl = 0x40;      // Cc

// The flags as one whole table, entry c being the flags of c: the character
// tests of the inner loops are one load.
struct TFlagsMap {
  uint8_t map[65536];
};
extern const TFlagsMap kFlagsMap;
inline uint8_t Flags(char16_t c) { return kFlagsMap.map[c]; }
// The simple one-to-one mappings; a code unit without one maps to itself.
char16_t SimpleUpper(char16_t c);
char16_t SimpleLower(char16_t c);
// The same maps as whole tables, entry c being the image of c.
struct TCaseMap {
  char16_t map[65536];
};
extern const TCaseMap kUpperCaseMap;
extern const TCaseMap kLowerCaseMap;
// The Unicode version the table was generated from.
const char* Version();

}  // namespace unicode
