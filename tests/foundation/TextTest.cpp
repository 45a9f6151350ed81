/*
 * Checks the text helpers against literal expected values: one-based access and copying, integer
 * formatting and parsing, and conversion between UTF-16 text and Latin-1 or UTF-8 bytes.
 * Out-of-range positions give a zero unit or a clamped copy, a failed parse gives the caller's
 * default, and malformed UTF-8 gives an empty optional. The tests share no state and can run in
 * any order.
 */
#include "foundation/text/Text.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Text, CharAtAnswersZeroOutsideTheText) {
  // Positions count from 1, so 0 and 4 are the two nearest misses for three units. The int32_t
  // minimum would overflow if 1 were subtracted before the range check.
  EXPECT_EQ(CharAt(u"abc", 1), u'a');
  EXPECT_EQ(CharAt(u"abc", 3), u'c');
  EXPECT_EQ(CharAt(u"abc", 0), 0);
  EXPECT_EQ(CharAt(u"abc", 4), 0);
  EXPECT_EQ(CharAt(u"", 1), 0);
  EXPECT_EQ(CharAt(u"abc", std::numeric_limits<int32_t>::min()), 0);
}

TEST(Text, CopyClampsLikeTheClassicCopy) {
  struct Case {
    const char16_t* text;
    int32_t pos, count;
    const char16_t* expected;
  } cases[] = {
      {u"abcdef", 2, 3, u"bcd"}, {u"abcdef", 0, 2, u"ab"},     {u"abcdef", -5, 2, u"ab"},
      {u"abcdef", 5, 10, u"ef"}, {u"abcdef", 7, 1, u""},       {u"abcdef", 2, 0, u""},
      {u"abcdef", 2, -1, u""},   {u"", 1, 1, u""},             {u"abcdef", 1, std::numeric_limits<int32_t>::max(), u"abcdef"},
  };
  // A position below 1 becomes 1 without using up the count: -5 with count 2 still yields "ab". A
  // count past the end is cut, so 5 with count 10 yields "ef". The last case would overflow if the
  // end were computed as pos + count in 32 bits.
  for (const auto& c : cases)
    EXPECT_EQ(Copy(c.text, c.pos, c.count), c.expected) << "pos " << c.pos << " count " << c.count;
  EXPECT_EQ(CopyFrom(u"abcdef", 4), u"def");
  EXPECT_EQ(CopyFrom(u"abcdef", -1), u"abcdef");
  EXPECT_EQ(CopyFrom(u"abcdef", 7), u"");
  // Length counts UTF-16 units, not characters: one for the letter plus two for the surrogate
  // pair.
  EXPECT_EQ(Length(u"a\U0001F600"), 3);
}

TEST(Text, IntToStrCoversTheWholeRange) {
  EXPECT_EQ(IntToStr(0), u"0");
  EXPECT_EQ(IntToStr(-42), u"-42");
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::max()), u"9223372036854775807");
  // The minimum has no positive counterpart in int64_t, so negating it before producing digits
  // would overflow.
  EXPECT_EQ(IntToStr(std::numeric_limits<int64_t>::min()), u"-9223372036854775808");
}

TEST(Text, StrToIntDefAcceptsOnlyASignedDecimal) {
  struct Case {
    const char16_t* text;
    int32_t expected;
  } cases[] = {
      {u"0", 0},           {u"123", 123},         {u"-17", -17},        {u"+5", 5},
      {u"007", 7},         {u"", -1},             {u"-", -1},           {u" 1", -1},
      {u"1 ", -1},         {u"1a", -1},           {u"0x10", -1},        {u"2147483647", 2147483647},
      {u"-2147483648", std::numeric_limits<int32_t>::min()},            {u"2147483648", -1},
      {u"-2147483649", -1}, {u"\u0661", -1},  // Arabic-Indic one is not accepted
  };
  // The default -1 marks rejection, so no accepted case may use -1 as its value.
  for (const auto& c : cases) EXPECT_EQ(StrToIntDef(c.text, -1), c.expected) << Text(c.text).size();
  EXPECT_EQ(StrToInt64Def(u"9223372036854775807", 0), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToInt64Def(u"-9223372036854775808", 0), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(StrToInt64Def(u"9223372036854775808", 5), 5);
  // Twenty nines exceed even the unsigned 64-bit range, so a range check made only after
  // accumulating the digits would see a wrapped value.
  EXPECT_EQ(StrToInt64Def(u"99999999999999999999", 5), 5);
}

TEST(Text, Latin1ToTextMapsEveryByteToItsCodePoint) {
  EXPECT_EQ(Latin1ToText("A\xE9\xFF"), Text(u"A\u00E9\u00FF"));
  // The explicit length is needed because a view built from the bare literal would end at the
  // leading NUL.
  EXPECT_EQ(Latin1ToText(std::string_view("\0x", 2)), Text(u"\0x", 2));
}

TEST(Text, Utf8DecodesEveryLengthAndSurrogatePairs) {
  EXPECT_EQ(Utf8ToText(""), Text());
  EXPECT_EQ(Utf8ToText("abc"), Text(u"abc"));
  EXPECT_EQ(Utf8ToText("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), Text(u"\u00E9\u20AC\U0001F600"));
  EXPECT_EQ(Utf8ToText("\xF4\x8F\xBF\xBF"), Text(u"\U0010FFFF"));
  EXPECT_EQ(Utf8ToText("\xEF\xBF\xBF"), Text(u"\uFFFF"));
}

TEST(Text, Utf8RejectsEveryMalformedSequence) {
  const char* invalid[] = {
      "\x80",              // lone continuation
      "\xC0\x80",          // overlong NUL
      "\xC1\xBF",          // overlong
      "\xE0\x80\xAF",      // overlong three-byte
      "\xF0\x8F\xBF\xBF",  // overlong four-byte
      "\xED\xA0\x80",      // high surrogate
      "\xED\xBF\xBF",      // low surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  // lead byte never valid
      "\xFF",              //
      "\xC3",              // truncated at the end
      "a\xE2\x82",         // truncated three-byte
      "\xE2\x28\xA1",      // bad continuation
      "\xC3\xA9\xC3",      // valid, then truncated
  };
  // Widening each byte to a code point lets the message show the malformed bytes as valid UTF-8.
  for (const char* bytes : invalid) EXPECT_FALSE(Utf8ToText(bytes).has_value()) << TextToUtf8(Latin1ToText(bytes));
}

TEST(Text, TextToUtf8RoundTripsAndReplacesLoneSurrogates) {
  const Text text = u"Program Files \u00E9\u4E2D\U0001F600";
  EXPECT_EQ(Utf8ToText(TextToUtf8(text)), text);
  EXPECT_EQ(TextToUtf8(Text(1, char16_t(0xD800))), "\xEF\xBF\xBD");
  // The literal is split because "a" is a hex digit and would otherwise be read as part of the
  // \xBD escape.
  EXPECT_EQ(TextToUtf8(Text{char16_t(0xDC00), u'a'}), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(TextToUtf8(Text{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");
}

}  // namespace
