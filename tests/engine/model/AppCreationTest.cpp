// A program's identity and the forms its given name takes at creation.
#include <gtest/gtest.h>

#include "engine/model/record/AppID.h"
#include "engine/model/record/NameCleaning.h"
#include "ModelFixture.h"

namespace {

class AppCreationTest : public ModelTest {};

struct IDCase {
  Text a, b, c, expected;
};

TEST(AppIDTest, LengthPrefixesUntil32Characters) {
  const IDCase cases[] = {
      {u"1234", u"ABCDEF", u"0FA0", u"3028262422201816141234ABCDEF0FA0"},
      {u"1869E", u"FFFFFFFF", u"1869E", u"302826242220181869EFFFFFFFF1869E"},
      {u"0000", u"0000", u"0000", u"30282624222018161412000000000000"},
      // An odd start ends one character over and loses its last one.
      {u"12345", u"ABCDEF", u"0FA0", u"31292725232119171512345ABCDEF0FA"},
  };
  for (const IDCase& c : cases) EXPECT_EQ(MakeAppID(c.a, c.b, c.c), c.expected) << ::testing::PrintToString(c.a);
}

TEST(AppIDTest, HexPartsHaveAtLeastFourDigits) {
  EXPECT_EQ(HexAtLeast4(0), u"0000");
  EXPECT_EQ(HexAtLeast4(0x1869E), u"1869E");
  EXPECT_EQ(HexAtLeast4(0xFFFFFFFF), u"FFFFFFFF");
}

}  // namespace
