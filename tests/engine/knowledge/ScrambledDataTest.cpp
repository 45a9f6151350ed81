#include <gtest/gtest.h>

#include "data/codec/DataScramble.h"
#include "engine/knowledge/ScrambledData.h"

namespace {

TEST(DescrambleDataString, RoundTripsEveryKindOfText) {
  const Text texts[] = {u"microsoft.windowscalculator:appname", u"Windows-Rechner", u"\u8ba1\u7b97\u5668",
                        u"\U0001F600 emoji", u"a", u"", u"line\r\nbreak"};
  for (const Text& plain : texts) {
    const Text scrambled = data_scramble::Scramble(plain);
    ASSERT_EQ(scrambled[0], u'$');
    if (!plain.empty()) EXPECT_NE(scrambled.substr(1), plain);
    EXPECT_EQ(DescrambleDataString(scrambled), plain);
  }
}

TEST(DescrambleDataString, TextNotInTheScrambledFormStaysAsItIs) {
  EXPECT_EQ(DescrambleDataString(u"plain"), u"plain");
  EXPECT_EQ(DescrambleDataString(u"$not base64!"), u"$not base64!");
  EXPECT_EQ(DescrambleDataString(u""), u"");
}

}  // namespace
