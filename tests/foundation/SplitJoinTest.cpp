#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "foundation/text/JoinedText.h"
#include "foundation/text/SplitJoin.h"

namespace {

std::vector<Text> Split(char16_t sep, TextView text, bool skipBlank, bool trimSeparators, int32_t maxCount = 1024) {
  return SplitText(sep, text, skipBlank, trimSeparators, maxCount).Strings();
}

using Parts = std::vector<Text>;

}  // namespace

TEST(SplitJoin, SplitText) {
  EXPECT_EQ(Split(u'|', u"a|b|c", false, false), (Parts{u"a", u"b", u"c"}));
  EXPECT_EQ(Split(u'|', u"a|b|c", false, false, 2), (Parts{u"a", u"b"}));
  EXPECT_EQ(Split(u'|', u"a|b|c", false, false, 0), (Parts{u"a"}));
  EXPECT_EQ(Split(u',', u"a,b", false, false), (Parts{u"a", u"b"}));
  EXPECT_EQ(Split(u',', u"abc", false, false), Parts{});
  EXPECT_EQ(Split(u',', u",,,", false, false), Parts{});
  EXPECT_EQ(Split(u',', u"", false, false), Parts{});
  EXPECT_EQ(Split(u',', u",a,,b,", false, false), (Parts{u"a", u"b"}));
  EXPECT_EQ(Split(u',', u" ,a", true, false), (Parts{u"a"}));
  EXPECT_EQ(Split(u',', u" ,a", false, false), (Parts{u" ", u"a"}));
  EXPECT_EQ(Split(u' ', u" one ", true, true), (Parts{u"one"}));
  EXPECT_EQ(Split(u',', u"a , b", false, true), (Parts{u"a", u"b"}));
  EXPECT_EQ(Split(u'x', u"aXb", false, false), (Parts{u"a", u"b"}));
  // Trimming may leave an empty part, which is kept unless blanks are skipped.
  EXPECT_EQ(Split(u',', u"a, ,b", false, true), (Parts{u"a", u"", u"b"}));
  EXPECT_EQ(Split(u',', u"a, ,b", true, true), (Parts{u"a", u"b"}));
}

TEST(SplitJoin, SplitTextViewsListsSplitTextsPartsInPlace) {
  struct Case {
    char16_t sep;
    TextView text;
    bool skipBlank;
    bool trimSeparators;
    int32_t maxCount;
  };
  const Case cases[] = {{u'|', u"a|b|c", false, false, 2},   {u'|', u"a|b|c", false, false, 0},
                        {u',', u",a,,b,", false, false, 9},  {u',', u" ,a", true, false, 9},
                        {u',', u"a, ,b", false, true, 9},    {u'x', u"aXbxxc", false, false, 9},
                        {u'|', u"id1|id2|", true, true, 64}, {u',', u"abc", false, false, 9}};
  std::vector<TextView> parts{u"left from before"};
  for (const Case& c : cases) {
    SplitTextViews(c.sep, c.text, c.skipBlank, c.trimSeparators, c.maxCount, parts);
    const Parts copied = Split(c.sep, c.text, c.skipBlank, c.trimSeparators, c.maxCount);
    const auto at = &c - cases;
    ASSERT_EQ(parts.size(), copied.size()) << at;
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(Text(parts[i]), copied[i]) << at;
      EXPECT_TRUE(parts[i].empty() || (parts[i].data() >= c.text.data() &&
                                       parts[i].data() + parts[i].size() <= c.text.data() + c.text.size()))
          << at;
    }
  }
}

TEST(SplitJoin, GetSplitPartAndSplitTextInto) {
  EXPECT_EQ(GetSplitPart(u'\\', u"hkey_users\\S-1-5-21\\software", 1), u"S-1-5-21");
  EXPECT_EQ(GetSplitPart(u'\\', u"hkey_users\\S-1-5-21\\software", 2), u"software");
  EXPECT_EQ(GetSplitPart(u'\\', u"hkey_users\\S-1-5-21\\software", 5), u"");
  EXPECT_EQ(GetSplitPart(u'\\', u"hkey_users\\S-1-5-21\\software", -1), u"");
  EXPECT_EQ(GetSplitPart(u'\\', u"single", 0), u"");  // no separator, no part

  // Each part is the one SplitText lists at that index, up to its cap.
  Text many;
  for (int k = 0; k < 1100; ++k) many += u"p" + Text(1, static_cast<char16_t>(u'a' + k % 26)) + u";";
  const std::pair<char16_t, Text> cases[] = {{u'\\', u"\\\\a\\\\b\\"}, {u'x', u"aXbxxc"}, {u' ', u"  two  words "},
                                             {u';', many}, {u';', u";"}, {u';', u""}};
  for (const auto& [sep, text] : cases) {
    const TStringList parts = SplitText(sep, text, false, false, 1024);
    for (int32_t k = -1; k <= parts.Count() + 1; ++k)
      EXPECT_EQ(GetSplitPart(sep, text, k), k >= 0 && k < parts.Count() ? parts[k] : Text()) << k;
  }

  TStringList dest;
  dest.Add(u"kept");
  SplitTextInto(u';', u" a ; ;b", true, true, dest);
  EXPECT_EQ(dest.Strings(), (Parts{u"kept", u"a", u"b"}));
  TStringList raw;
  SplitTextInto(u';', u" a ;b", false, false, raw);
  EXPECT_EQ(raw.Strings(), (Parts{u" a ", u"b"}));
}

TEST(SplitJoin, JoinStringsAndWordPairs) {
  const Text abc[] = {u"a", u"b", u"c"};
  EXPECT_EQ(JoinStrings(u", ", abc, 99), u"a, b, c");
  EXPECT_EQ(JoinStrings(u", ", abc, 2), u"a, b, ");
  EXPECT_EQ(JoinStrings(u", ", abc, 0), u"a, ");
  const Text one[] = {u"only"};
  EXPECT_EQ(JoinStrings(u", ", one, 0), u"only");
  EXPECT_EQ(JoinStrings(u", ", {}, 5), u"");

  TStringList words;
  words.Add(u"a");
  words.Add(u"b");
  words.Add(u"c");
  TStringList dest;
  AddWordsAndPairs(dest, words.Strings(), true);
  EXPECT_EQ(dest.Strings(), (Parts{u"a", u"b", u"a b", u"c", u"b c"}));
  TStringList plain;
  AddWordsAndPairs(plain, words.Strings(), false);
  EXPECT_EQ(plain.Strings(), (Parts{u"a", u"b", u"c"}));
}

TEST(SplitJoin, TextAroundTheNthSeparator) {
  EXPECT_EQ(GetTextAfterNth(u"\\", u"a\\b\\c", 2), u"c");
  EXPECT_EQ(GetTextAfterNth(u"\\", u"a\\b\\c", 3), u"");
  EXPECT_EQ(GetTextAfterNth(u"\\", u"a\\b\\c", 0), u"a\\b\\c");
  EXPECT_EQ(GetTextAfterNth(u"\\", u"a\\b\\c", -4), u"b\\c");
  EXPECT_EQ(GetTextAfterNth(u"::", u"a::b::c", 2), u"c");
  EXPECT_EQ(GetTextAfterNth(u"X", u"axbXc", 2), u"c");

  EXPECT_EQ(GetTextAfterNthSep(u"a\\b\\c", u"\\", 1, 0), u"b\\c");
  EXPECT_EQ(GetTextAfterNthSep(u"a\\b\\c", u"\\", 0, 0), u"\\b\\c");
  EXPECT_EQ(GetTextAfterNthSep(u"a\\b\\c", u"\\", 1, 2), u"");
  EXPECT_EQ(GetTextUpToNthSep(u"a\\b\\c", u"\\", 0, 1), u"a\\b\\");
  EXPECT_EQ(GetTextUpToNthSep(u"a\\b\\c", u"\\", -1, 0), u"a");
  EXPECT_EQ(GetTextUpToNthSep(u"a\\b\\c", u"/", 0, 0), u"");

  const Text markers[] = {u" /", u"\"", u"", u" -"};
  EXPECT_EQ(CutAtFirstOfAny(u"app.exe -x /y", markers), u"app.exe");
  EXPECT_EQ(CutAtFirstOfAny(u"app.exe", markers), u"app.exe");
}

TEST(SplitJoin, CountsNearTheIntegerLimitsDoNotWrap) {
  constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
  EXPECT_EQ(GetTextAfterNthSep(u"a\\b", u"\\", kMax, 0), u"");
  EXPECT_EQ(GetTextAfterNthSep(u"a\\b", u"\\", kMin, 0), u"a\\b");
  EXPECT_EQ(GetTextUpToNthSep(u"a\\b", u"\\", kMax, 0), u"a\\b");
  EXPECT_EQ(GetTextUpToNthSep(u"a\\b", u"\\", kMin, 0), u"");
  EXPECT_EQ(GetTextAfterNthSep(u"a\\b", u"\\", 1, kMax), u"");
}

TEST(SplitJoin, GetXmlTagText) {
  EXPECT_EQ(GetXmlTagText(u"<r><Name> App </name></r>", u"name"), u"App");
  EXPECT_EQ(GetXmlTagText(u"<r><Name> App </r>", u"name"), u"App");
  EXPECT_EQ(GetXmlTagText(u"<r><Name> App </r>", u" <Name> "), u"App");
  EXPECT_EQ(GetXmlTagText(u"<r><Name>App", u"name"), u"");
  EXPECT_EQ(GetXmlTagText(u"<r></r>", u"name"), u"");
  EXPECT_EQ(GetXmlTagText(u"<r><name>x</name></r>", u"<>"), u"");
  EXPECT_EQ(GetXmlTagText(u"<a>1</a><a>2</a>", u"a"), u"1");
}

TEST(SplitJoin, GetShortestEntry) {
  const Text entries[] = {u"abc", u"de", u"fg", u"h"};
  EXPECT_EQ(GetShortestEntry(entries, 2), u"de");
  EXPECT_EQ(GetShortestEntry(entries, 0), u"h");
  EXPECT_EQ(GetShortestEntry(entries, 4), u"");
}

// The inline room and the heap copy join alike: a step's text must not read
// differently by its length, at the room's edge included.
TEST(SplitJoin, JoinedTextIsTheConcatenationAtEveryLength) {
  const Text room(256, u'x');
  const struct {
    TextView a, b, c;
  } cases[] = {{u"", u"", u""},
               {u"Step: ", u"Acme", u", Item: c:\\acme\\"},
               {room, u"", u""},
               {TextView(room).substr(2), u"y", u"z"},
               {room, u"y", u""},
               {u"y", room, room}};
  for (const auto& c : cases) {
    const Text expected = Text(c.a) + Text(c.b) + Text(c.c);
    const TJoinedText joined({c.a, c.b, c.c});
    EXPECT_EQ(joined.View(), expected) << expected.size();
  }
}
