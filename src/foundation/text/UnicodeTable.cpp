#include "foundation/text/UnicodeTable.h"

namespace {
#include "foundation/text/UnicodeTable.inc"

static_assert(SWEEPNOVA_UNICODE_BLOCK == 256);
}  // namespace

namespace unicode {

uint8_t Flags(char16_t c) { return kFlagsBlocks[kFlagsIndex[c >> 8]][c & 0xFF]; }

char16_t SimpleUpper(char16_t c) {
  return static_cast<char16_t>(c + kUpperDeltaBlocks[kUpperDeltaIndex[c >> 8]][c & 0xFF]);
}

char16_t SimpleLower(char16_t c) {
  return static_cast<char16_t>(c + kLowerDeltaBlocks[kLowerDeltaIndex[c >> 8]][c & 0xFF]);
}

const char* Version() { return SWEEPNOVA_UNICODE_VERSION; }

}  // namespace unicode
