// SHA-1 against the FIPS 180 test vectors, and the text form of the row keys.
#include <gtest/gtest.h>

#include <string>

#include "foundation/digest/Sha1.h"

namespace {

std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : Sha1Digest(bytes)) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

TEST(Sha1, MatchesTheFipsTestVectors) {
  struct Case {
    std::string message, digest;
  } cases[] = {
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(c.message), c.digest) << c.message.substr(0, 60);
}

TEST(Sha1, BlockBoundariesOfThePaddingAgreeWithEachOther) {
  // 55 bytes fit the length in one block, 56 need a second; 64 fill one exactly.
  struct Case {
    size_t length;
    std::string digest;
  } cases[] = {
      {55, "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
      {56, "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
      {64, "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(std::string(c.length, 'a')), c.digest) << c.length;
}

TEST(Sha1, TextIsHashedAsUtf8) {
  EXPECT_EQ(Sha1HexOfText(u"abc"), u"a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1HexOfText(u"\u00e9"), u"bf15be717ac1b080b4f1c456692825891ff5073d") << "the two bytes C3 A9";
}

}  // namespace
