/*
 * Expands two-level tables, a block index by high byte and 256-entry blocks by low byte, at
 * compile time into flat per-unit maps, which the lookups then read with one load.
 */
#include "foundation/text/UnicodeTable.h"

namespace {
#include "foundation/text/UnicodeTable.inc"

static_assert(SWEEPNOVA_UNICODE_BLOCK == 256);

// The blocks hold differences, and the cast wraps modulo 65536, so a mapping can go down: U+03C9
// plus 0xFFE0 is 0x103A9, cut to U+03A9.
constexpr char16_t Mapped(const uint8_t* index, const uint16_t (*blocks)[256], char16_t c) {
  return static_cast<char16_t>(c + blocks[index[c >> 8]][c & 0xFF]);
}

// Expanded by the compiler, so the whole tables are constant data.
constexpr unicode::TCaseMap Expand(const uint8_t* index, const uint16_t (*blocks)[256]) {
  unicode::TCaseMap table{};
  // The counter is wider than char16_t, which would wrap before reaching 65536 and never end the
  // loop.
  for (uint32_t c = 0; c < 65536; ++c) table.map[c] = Mapped(index, blocks, static_cast<char16_t>(c));
  return table;
}

constexpr unicode::TFlagsMap ExpandFlags() {
  unicode::TFlagsMap table{};
  for (uint32_t c = 0; c < 65536; ++c) table.map[c] = kFlagsBlocks[kFlagsIndex[c >> 8]][c & 0xFF];
  return table;
}

}  // namespace

namespace unicode {

// External linkage comes from the header's extern declaration; without it a constexpr table would
// be local here.
constexpr TFlagsMap kFlagsMap = ExpandFlags();

constexpr TCaseMap kUpperCaseMap = Expand(kUpperDeltaIndex, kUpperDeltaBlocks);
constexpr TCaseMap kLowerCaseMap = Expand(kLowerDeltaIndex, kLowerDeltaBlocks);

static_assert(kLowerCaseMap.map[u'A'] == u'a' && kUpperCaseMap.map[u'ω'] == u'Ω' && kLowerCaseMap.map[u'Я'] == u'я');

char16_t SimpleUpper(char16_t c) { return kUpperCaseMap.map[c]; }

char16_t SimpleLower(char16_t c) { return kLowerCaseMap.map[c]; }

const char* Version() { return SWEEPNOVA_UNICODE_VERSION; }

}  // namespace unicode
