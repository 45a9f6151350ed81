#include "foundation/containers/FoldedTextMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A caller that hashes a key once for a look-up and a store must meet the
// entries the plain calls make, and they its, whatever the key's case, length
// (short keys are folded on the stack) or units beyond ASCII.
TEST(FoldedTextMap, HashedCallsMeetThePlainOnes) {
  const std::vector<Text> keys = {u"C:\\Program Files\\Tool", u"x", u"HKEY_LOCAL_MACHINE\\Software\\\u00c9diteur",
                                  Text(300, u'K') + u"Z", u"\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416\u0416"};
  for (const Text& key : keys) {
    Text image(key.size(), u'#');
    const uint32_t hash = FoldedTextMap::HashFolding(key, image.data());
    Text lower = key;
    for (char16_t& c : lower) c = GLOB_LowerCaseTable[c];
    EXPECT_EQ(image, lower);

    FoldedTextMap hashedFirst;
    EXPECT_TRUE(hashedFirst.SetHashed(image, hash, u"1"));
    EXPECT_FALSE(hashedFirst.Set(key, u"1"));
    TextView value;
    ASSERT_TRUE(hashedFirst.FindView(lower, value));
    EXPECT_EQ(value, u"1");

    FoldedTextMap plainFirst;
    EXPECT_TRUE(plainFirst.Set(key, u"0"));
    ASSERT_TRUE(plainFirst.FindViewHashed(image, hash, value));
    EXPECT_EQ(value, u"0");
    EXPECT_TRUE(plainFirst.SetHashed(image, hash, u"1"));
    ASSERT_TRUE(plainFirst.FindView(key, value));
    EXPECT_EQ(value, u"1");
    EXPECT_EQ(plainFirst.Size(), 1u);
    EXPECT_FALSE(plainFirst.FindViewHashed(image.substr(1), hash, value));
  }
}

}  // namespace
