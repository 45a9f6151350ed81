#include <gtest/gtest.h>

#include "data/codec/DataScramble.h"
#include "data/lists/MSPackageNames.h"
#include "data/lists/RejectNames.h"
#include "data/lists/SpecialAppNamesMore.h"
#include "data/lists/WinMsResData.h"
#include "engine/knowledge/globals/ScrambledData.h"

namespace {

TEST(DescrambleDataString, RoundTripsEveryKindOfText) {
  const Text texts[] = {u"microsoft.windowscalculator:appname", u"Windows-Rechner", u"\u8ba1\u7b97\u5668",
                        u"\U0001F600 emoji", u"a", u"", u"line\r\nbreak"};
  for (const Text& plain : texts) {
    const Text scrambled = data_scramble::Scramble(plain);
    ASSERT_EQ(scrambled[0], u'$');
    if (!plain.empty()) {
      EXPECT_NE(scrambled.substr(1), plain);
    }
    EXPECT_EQ(DescrambleDataString(scrambled), plain);
  }
}

TEST(DescrambleDataString, TextNotInTheScrambledFormStaysAsItIs) {
  EXPECT_EQ(DescrambleDataString(u"plain"), u"plain");
  EXPECT_EQ(DescrambleDataString(u"$not base64!"), u"$not base64!");
  EXPECT_EQ(DescrambleDataString(u""), u"");
}

// The built-in scrambled lists carry the marker and decode to readable text;
// a resource-string entry keeps its key and value apart.
TEST(DescrambleDataString, BuiltinScrambledListsDecode) {
  for (TBuiltinTexts list : {BuiltinList_MSPackageNames(), BuiltinList_RejectNames(), BuiltinList_SpecialAppNamesMore()}) {
    for (TextView entry : list) {
      ASSERT_EQ(entry.front(), u'$');
      const Text plain = DescrambleDataString(entry);
      EXPECT_FALSE(plain.empty());
      EXPECT_EQ(plain.find(u'$'), Text::npos);
    }
  }
  size_t pairs = 0;
  for (TextView entry : BuiltinList_WinMsResData()) {
    const size_t colon = entry.find(u':');
    ASSERT_NE(colon, TextView::npos);
    const Text key = DescrambleDataString(entry.substr(0, colon));
    if (key == u"microsoft.windowscalculator:appname") {
      EXPECT_EQ(DescrambleDataString(entry.substr(colon + 1)), u"Windows Calculator");
      ++pairs;
    }
  }
  EXPECT_EQ(pairs, 1u);
}

}  // namespace
