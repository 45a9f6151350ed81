/*
 * Pins down the version heuristics with tables of inputs and results: recognising a version,
 * reading its first number, spotting placeholders, cleaning, comparing, and splitting a product
 * name from its version. The functions are tested separately, and failure messages print the input
 * so that a failing row can be found. Many rows are near misses, so a loosened rule shows up as a
 * changed result.
 */
#include <gtest/gtest.h>

#include "foundation/text/VersionText.h"

TEST(VersionText, IsLikelyVersion) {
  for (const Text& t : {Text(u"1.2"), Text(u"10.0.19041"), Text(u"1.2 beta"), Text(u"v1.2"), Text(u"\u0661.\u0662")})
    EXPECT_TRUE(IsLikelyVersion(t)) << ::testing::PrintToString(t);
  // Near misses of the accepted forms: "1.2 beta" passes but "1.2 " does not, and "v1.2" passes
  // but "v.1" does not. Digits alone are not enough without a dot.
  for (const Text& t :
       {Text(u"1.exe"), Text(u"12"), Text(u"v.1"), Text(u" 1.2"), Text(u"1.2 "), Text(u"1.2."), Text(u".1.2"),
        Text(u"1.2?"), Text(u"a.b1"), Text(u"1.2.DLL"), Text(u"1.2=3"), Text(u"1'2.3"), Text(u"12345"), Text(u"1.")})
    EXPECT_FALSE(IsLikelyVersion(t)) << ::testing::PrintToString(t);
}

TEST(VersionText, GetLeadingVersionNumber) {
  EXPECT_EQ(GetLeadingVersionNumber(u"12.5"), 12);
  EXPECT_EQ(GetLeadingVersionNumber(u" 7 .1"), 7);
  // Without a dot there is no leading number, so 0 also serves as the answer for "none found".
  EXPECT_EQ(GetLeadingVersionNumber(u"12"), 0);
  EXPECT_EQ(GetLeadingVersionNumber(u"x.1"), 0);
  EXPECT_EQ(GetLeadingVersionNumber(u"-3.1"), -3);
}

TEST(VersionText, IsPlaceholderVersionTakesOnesZerosTenAndHundredAsPlaceholders) {
  for (const Text& t : {Text(u"1.0.0.0"), Text(u"0.0"), Text(u"0"), Text(u"1"), Text(u" 1.0 "), Text(u""),
                        Text(u"10.0"), Text(u"0.1"), Text(u"100")})
    EXPECT_TRUE(IsPlaceholderVersion(t)) << ::testing::PrintToString(t);
  // A 2 or a second 1 is enough to make these count as real versions, whereas "0.1" and "10.0"
  // above do not.
  for (const Text& t : {Text(u"1.0.1"), Text(u"2.0"), Text(u"1.1"), Text(u"11")})
    EXPECT_FALSE(IsPlaceholderVersion(t)) << ::testing::PrintToString(t);
}

TEST(VersionText, CleanVersionString) {
  struct Case {
    Text input, expected;
  } cases[] = {
      {u"ver 1.2.3 (build 45)", u"1.2.3"},
      {u"2.0.1-beta", u"2.0.1"},
      {u"1.0-rc2", u"1.0"},
      {u"1.2.3.456789012345", u"1.2.3.45678901"},
      {u"1..2", u""},
      {u"1.2\u2026", u"1.2"},  // the ellipsis is stripped with the other non-digits
      {u"1\u20262", u""},
      {u"10", u"10"},
      {u"v2.1+build7", u"2.1"},
      {u"no digits", u""},
  };
  // Doubled dots between digits void the whole result instead of being merged. The long case comes
  // back as 14 characters, its last part cut from twelve digits to eight.
  for (const Case& c : cases) EXPECT_EQ(CleanVersionString(c.input), c.expected) << ::testing::PrintToString(c.input);
}

TEST(VersionText, IsVersionGreater) {
  struct Case {
    Text a, b;
    bool greater;
  } cases[] = {
      {u"1.10", u"1.9", true},   {u"1.2.1", u"1.2", true}, {u"1.2", u"1.2.1", false},     {u"2", u"10", false},
      {u"10", u"2", true},       {u"1.0", u"1", false},    {u"2024.1", u"2023.12", true}, {u"1.0", u"1.0", false},
      {u"", u"1", false},        {u"1", u"", false},       {u"1.2b", u"1.2a", false},     {u"1. 3", u"1.2", true},
      {u"V1.2", u"v1.2", false}, {u"1.0.0.1", u"1", true}, {u"2.0", u"1.99.99", true},
  };
  // Parts compare as numbers, so 1.10 beats 1.9, and missing parts count as zero, so 1.0 does not
  // beat 1. An empty text on either side gives false, so false does not prove that a is the lower
  // or equal version.
  for (const Case& c : cases)
    EXPECT_EQ(IsVersionGreater(c.a, c.b), c.greater)
        << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
}

TEST(VersionText, SplitNameAndVersion) {
  struct Case {
    Text text, name, rest;
  } cases[] = {
      {u"Contoso Editor 2.1.0", u"Contoso Editor", u"2.1.0"},
      {u"Editor++ 8.4", u"Editor++", u"8.4"},
      {u"7-Zip 19.00", u"7-Zip", u"19.00"},
      {u"2.0", u"2.0", u""},
      {u"App R2", u"App R", u"2"},
      {u" App, ", u"App", u""},
      {u"Tool v1.2, build 5.", u"Tool v1.2, build", u"5"},
  };
  for (const Case& c : cases) {
    // Both outputs start with a stale value so that a path which leaves one unset fails, notably
    // where rest must become empty. A text that is all version, such as "2.0", is kept as the
    // name.
    Text name = u"stale", rest = u"stale";
    SplitNameAndVersion(c.text, name, rest);
    EXPECT_EQ(name, c.name) << ::testing::PrintToString(c.text);
    EXPECT_EQ(rest, c.rest) << ::testing::PrintToString(c.text);
  }
}
