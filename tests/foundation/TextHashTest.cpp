#include <gtest/gtest.h>

#include <array>

#include "foundation/text/NaturalCompare.h"
#include "foundation/text/TextConverters.h"
#include "foundation/text/TextHash.h"
#include "platform/Machine.h"

TEST(TextHash, StoredTranslationIdsDependOnTheseExactValues) {
  struct Case {
    Text text;
    uint32_t hash;
  } cases[] = {
      {u"", 0x106E08D9u}, {u"a", 0x81DCCB7Du}, {u"ab", 0x102E6257u}, {u"abc", 0x0B4D94DEu}, {u"abcd", 0x7D9A6DEAu},
  };
  for (const Case& c : cases) EXPECT_EQ(TextHash32(c.text), c.hash) << ::testing::PrintToString(c.text);
}

TEST(TextHash, HashesTheAnsiBytes) {
  // A character outside the code page hashes like the code page's default character.
  platform::Environment& env = platform::Current().environment();
  const Text outside = u"a\u0F00b";  // Tibetan: in no ANSI code page
  const std::string bytes = env.TextToAnsi(outside);
  EXPECT_EQ(TextHash32(outside), TextHash32Bytes(bytes));
  EXPECT_EQ(TextHash32(outside), TextHash32(env.AnsiToText(bytes)));
  // The value itself is pinned: stored ids of such texts depend on it.
  EXPECT_EQ(TextHash32(outside), 0x9A1EC3A5u);
  // Bytes above 0x7F enter unsigned.
  EXPECT_NE(TextHash32Bytes("\xE9"), TextHash32Bytes("\x69"));
}

TEST(TextConverters, CharArrayToStringStopsAtTheFirstNul) {
  const std::array<char16_t, 4> withNul = {u'a', u'b', 0, u'c'};
  EXPECT_EQ(CharArrayToString(withNul), u"ab");
  const std::array<char16_t, 3> without = {u'x', u'y', u'z'};
  EXPECT_EQ(CharArrayToString(without), u"xyz");
  const std::array<char16_t, 2> leading = {0, u'a'};
  EXPECT_EQ(CharArrayToString(leading), u"");
  EXPECT_EQ(CharArrayToString({}), u"");
  EXPECT_EQ(BoolToDigit(true), u"1");
  EXPECT_EQ(BoolToDigit(false), u"0");
}

TEST(NaturalCompare, DigitRunsCompareByValueAndLettersIgnoreCase) {
  EXPECT_LT(CompareTextLogical(u"file2", u"file10"), 0);
  EXPECT_GT(CompareTextLogical(u"file10", u"file2"), 0);
  EXPECT_EQ(CompareTextLogical(u"A", u"a"), 0);
  EXPECT_EQ(CompareTextLogical(u"", u""), 0);
  EXPECT_LT(CompareTextLogical(u"", u"a"), 0);
  EXPECT_LT(CompareTextLogical(u"file", u"file1"), 0);
  EXPECT_LT(CompareTextLogical(u"1.9.2", u"1.10.0"), 0);
  EXPECT_LT(CompareTextLogical(u"App 9", u"app 10"), 0);
  EXPECT_LT(CompareTextLogical(u"a1", u"ab"), 0);  // numbers before letters
  EXPECT_GT(CompareTextLogical(u"Zeta", u"alpha"), 0);
  // Runs longer than any integer still compare by value.
  EXPECT_LT(CompareTextLogical(u"v99999999999999999999", u"v100000000000000000000"), 0);
  EXPECT_EQ(CompareTextLogical(u"x007", u"x7"), 0);
}
