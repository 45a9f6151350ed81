// Registry data as bytes to values: the one reading behind the real registry
// and the fake's importer.
#include <gtest/gtest.h>

#include "platform/RegData.h"
#include "platform/Utf16Bytes.h"

using namespace platform;

namespace {

std::vector<uint8_t> Utf16Le(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(uint8_t(c & 0xFF));
    bytes.push_back(uint8_t(c >> 8));
  }
  return bytes;
}

RegValue Decode(RegType type, const std::vector<uint8_t>& bytes) {
  return DecodeRegData(u"v", uint32_t(type), bytes.data(), bytes.size());
}

}  // namespace

TEST(DecodeRegData, TextsEndAtTheirTerminator) {
  struct Case {
    std::u16string_view stored;
    std::u16string_view text;
  } cases[] = {
      {u"plain", u"plain"},
      {std::u16string_view(u"with null\0", 10), u"with null"},
      {std::u16string_view(u"ab\0garbage\0", 11), u"ab"},
      {u"", u""},
      {u"Ωμέγα €", u"Ωμέγα €"},
  };
  for (auto& c : cases) {
    RegValue v = Decode(RegType::ExpandSz, Utf16Le(c.stored));
    EXPECT_EQ(v.type, RegType::ExpandSz);
    EXPECT_EQ(v.text, c.text) << "case " << (&c - cases);
  }
  // An odd last byte is no code unit.
  std::vector<uint8_t> odd = Utf16Le(u"ab");
  odd.push_back('c');
  EXPECT_EQ(Decode(RegType::Sz, odd).text, u"ab");

  EXPECT_EQ(Decode(RegType::MultiSz, Utf16Le(std::u16string_view(u"one\0two\0\0three\0\0", 17))).strings,
            (std::vector<std::u16string>{u"one", u"two"}));
  EXPECT_EQ(Decode(RegType::MultiSz, Utf16Le(u"unterminated")).strings, std::vector<std::u16string>{u"unterminated"});
  EXPECT_TRUE(Decode(RegType::MultiSz, {}).strings.empty());
}

TEST(DecodeRegData, NumbersNeedTheirWholeSize) {
  struct Case {
    RegType type;
    std::vector<uint8_t> stored;
    uint64_t number;
    bool keepsBytes;
  } cases[] = {
      {RegType::Dword, {0x2a, 0, 0, 0}, 42, false},
      {RegType::Dword, {0x01, 0x02, 0x03, 0x84}, 0x84030201u, false},
      {RegType::Dword, {1, 2, 3, 4, 5}, 0x04030201u, false},  // what follows the number is ignored
      {RegType::Dword, {1, 2}, 0, true},
      {RegType::Dword, {}, 0, false},
      {RegType::Qword, {5, 0, 0, 0, 0, 1, 0, 0}, (uint64_t(1) << 40) + 5, false},
      {RegType::Qword, {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}, ~uint64_t(0), false},
      {RegType::Qword, {1, 2, 3, 4}, 0, true},
  };
  for (auto& c : cases) {
    RegValue v = Decode(c.type, c.stored);
    EXPECT_EQ(v.type, c.type) << "case " << (&c - cases);
    EXPECT_EQ(v.number, c.number) << "case " << (&c - cases);
    EXPECT_EQ(v.bytes, c.keepsBytes ? c.stored : std::vector<uint8_t>()) << "case " << (&c - cases);
  }
}

TEST(DecodeRegData, OtherTypesKeepTheirBytes) {
  // REG_DWORD_BIG_ENDIAN (5) and REG_RESOURCE_LIST (8) are not read as numbers or text.
  for (uint32_t type : {3u, 5u, 8u, 0u, 0x12345u}) {
    const std::vector<uint8_t> stored{0, 1, 0xfe};
    RegValue v = DecodeRegData(u"name", type, stored.data(), stored.size());
    EXPECT_EQ(uint32_t(v.type), type);
    EXPECT_EQ(v.name, u"name");
    EXPECT_EQ(v.bytes, stored);
    EXPECT_TRUE(v.text.empty());
  }
}

TEST(TextFromUtf16Bytes, BothByteOrders) {
  const char le[] = {'a', 0, char(0xA9), 0x03, 'z'};
  EXPECT_EQ(TextFromUtf16Bytes(le, sizeof le), u"aΩ");
  const char be[] = {0, 'a', 0x03, char(0xA9)};
  EXPECT_EQ(TextFromUtf16Bytes(be, sizeof be, ByteOrder::BigEndian), u"aΩ");
  EXPECT_EQ(TextFromUtf16Bytes(le, 1), u"");
}
