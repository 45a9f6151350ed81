#include "foundation/containers/FixedHashTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The wide ASCII path and the per-character path must give the bytes the
// case table gives, at every position of a four-unit group and in the tail.
TEST(FixedTableFold, MatchesTheCaseTableForEveryCodeUnitAndPosition) {
  const Text frame = u"AbZ@[`z{Q";
  for (uint32_t c = 0; c <= 0xFFFF; ++c) {
    Text text = frame.substr(0, 1 + c % frame.size());
    text[c % text.size()] = static_cast<char16_t>(c);
    std::vector<uint8_t> expected = TArrayDataStorageUtils::StringToLowerCaseBytes(text, static_cast<int32_t>(text.size()));
    expected.resize((text.size() + 7) / 8 * 8, 0);
    uint8_t folded[kAdsMaxTextLength + 8];
    FixedTableFold(text, folded);
    ASSERT_EQ(std::vector<uint8_t>(folded, folded + expected.size()), expected) << "U+" << std::hex << c;
  }
}

}  // namespace
