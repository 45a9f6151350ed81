#include <gtest/gtest.h>

#include <vector>

#include "SearchTestSupport.h"
#include "foundation/search/BMHSearch.h"
#include "foundation/search/FastStringSearch.h"

namespace {

std::vector<Text> TenPatternsWith(const Text& pattern) {
  return {u"alpha", u"bravo", u"charlie", u"delta", u"echo", u"foxtrot", u"golf", u"hotel", u"india", pattern};
}

// Searches of many patterns go through the directory until the automaton pays: after this, through the automaton.
void SearchUntilTheAutomaton(TFastStringSearch& search) {
  for (int32_t i = 0; i < TFastStringSearch::SearchesBeforeAutomaton; ++i) search.HasMatchEx(u"-");
}

}  // namespace

TEST(FastStringSearch, ReducesPatternsThatContainOthers) {
  TFastStringSearch search(std::vector<Text>{u"temp", u"Temporary"});
  EXPECT_EQ(search.PatternCount(), 1);
  EXPECT_EQ(search.HasMatchEx(u"C:\\TEMP\\x"), 4);
  EXPECT_EQ(search.GetPatternsAsText(), u"temp | ");
  EXPECT_EQ(TFastStringSearch(std::vector<Text>{u"a", u"B"}).GetPatternsAsText(), u"a | b | ");
}

// The pattern list depends only on the set of folded texts, so a list goes in
// as it stands, or as views of texts held elsewhere: its order, duplicates and
// case variants change nothing.
TEST(FastStringSearch, PatternsFollowTheSetOfFoldedTextsNotTheListsOrder) {
  const std::vector<Text> texts = {u"Fabrikam Labs", u"contoso", u"FABRIKAM LABS", u"Contoso Photo", u"", u"fabrikam",
                                   u"Tail-spin", u"tailspin", u"Northwind", u"\u00C9diteur", u"\u00E9DITEUR", u"contoso"};
  TStringList sortedUnique;
  sortedUnique.SetDuplicates(TDuplicates::dupIgnore);
  sortedUnique.SetSorted(true);
  for (const Text& t : texts) sortedUnique.Add(t);
  const std::vector<Text> reversed(texts.rbegin(), texts.rend());
  const TFastStringSearch fromList{TextList(texts)};
  EXPECT_EQ(fromList.Patterns().Strings(), TFastStringSearch(sortedUnique).Patterns().Strings());
  EXPECT_EQ(fromList.Patterns().Strings(), TFastStringSearch(TextList(reversed)).Patterns().Strings());
  const std::vector<TextView> views(texts.begin(), texts.end());
  EXPECT_EQ(fromList.Patterns().Strings(), TFastStringSearch(std::span<const TextView>(views)).Patterns().Strings());
  EXPECT_EQ(fromList.GetPatternsAsText(), u"contoso | fabrikam | northwind | tail-spin | tailspin | \u00E9diteur | ");
}

TEST(FastStringSearch, EmptyTextsAndEmptyPatternLists) {
  TFastStringSearch search(u"abc");
  EXPECT_FALSE(search.HasMatch(u""));
  TFastStringSearch none(std::vector<Text>{u"", u""});
  EXPECT_EQ(none.PatternCount(), 0);
  EXPECT_FALSE(none.HasMatch(u"anything"));
  EXPECT_EQ(none.GetPatternsAsText(), u"");
}

TEST(FastStringSearch, ReportsTheFirstOccurrenceWhateverTheEngine) {
  struct Case {
    std::vector<Text> patterns;
    Text text;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {{u"setup", u"install"}, u"C:\\SETUP\\Install.exe", 4},
      {TenPatternsWith(u"install"), u"C:\\SETUP\\Install.exe", 10},
      {{u"Install"}, u"C:\\SETUP\\INSTALL.exe", 10},
      {{u"xyz"}, u"C:\\SETUP\\Install.exe", 0},
      {{u"setup", u"install"}, u"nothing here", 0},
      {TenPatternsWith(u"setup"), u"nothing here", 0},
      // Ends first and starts first: "tup" ends before "setupx" could.
      {TenPatternsWith(u"tup"), u"setupx", 3},
  };
  for (const Case& c : cases) {
    TFastStringSearch search(c.patterns);
    EXPECT_EQ(search.HasMatchEx(c.text), c.expected) << ::testing::PrintToString(c.text) << " with " << c.patterns.size();
    SearchUntilTheAutomaton(search);
    EXPECT_EQ(search.HasMatchEx(c.text), c.expected) << ::testing::PrintToString(c.text) << " searched often";
    // A released engine is built again, from the patterns as reduced, by the next search.
    search.ReleaseEngine();
    EXPECT_EQ(search.HasMatchEx(c.text), c.expected) << ::testing::PrintToString(c.text) << " released";
  }
}

TEST(FastStringSearch, HorspoolComparesTheWholeWindow) {
  const Text pattern = u"q" + Text(199, u'z');
  TBMHSearch bmh(pattern);
  EXPECT_EQ(bmh.Find(u"x" + Text(199, u'z')), 0);
  EXPECT_EQ(bmh.Find(u"ab" + pattern), 3);
  EXPECT_EQ(bmh.Find(u"AB" + FastUpperCase(pattern)), 3);
  EXPECT_EQ(bmh.Find(u"short"), 0);
}

// A shift of 65,536 kept in 16 bits would read as 0, that is the pattern length,
// and jump one position past the only occurrence.
TEST(FastStringSearch, HorspoolShiftsBeyondSixteenBitsStaySafe) {
  const int32_t m = 65537;
  const Text pattern = u"q" + Text(static_cast<size_t>(m) - 1, u'z');
  const Text text = Text(static_cast<size_t>(m) - 1, u'x') + pattern;
  EXPECT_EQ(TBMHSearch(pattern).Find(text), m);
  EXPECT_EQ(TFastStringSearch(pattern).HasMatchEx(u"Y" + text), m + 1);
}

TEST(FastStringSearch, FirstLetterCaseIsIgnoredInEveryScriptWhateverTheEngine) {
  // Two to seven patterns: the directory of first characters.
  TFastStringSearch few(std::vector<Text>{u"setup", u"\u00E4rger"});
  EXPECT_EQ(few.HasMatchEx(u"Setup"), 1);
  EXPECT_EQ(few.HasMatchEx(u"\u00E4rger"), 1);
  EXPECT_EQ(few.HasMatchEx(u"\u00C4rger"), 1);
  EXPECT_EQ(few.HasMatchEx(u"x\u00C4RGER"), 2);
  // Eight or more: the directory, then the automaton, ignore case everywhere.
  TFastStringSearch many(TenPatternsWith(u"\u00E4rger"));
  EXPECT_EQ(many.HasMatchEx(u"x\u00C4RGER"), 2);
  SearchUntilTheAutomaton(many);
  EXPECT_EQ(many.HasMatchEx(u"x\u00C4RGER"), 2);
}

// Terms that differ only in the high byte of a code unit must not share states
// or chains, and a term outside Latin-1 is found ignoring case.
TEST(FastStringSearch, AutomatonKeepsTermsApartThatShareLowBytes) {
  TFastStringSearch search(std::vector<Text>{u"qaz", u"q\u4E61z", u"q\u0161z", u"a\u00FFb", u"m\u00B5n", u"\u0434\u043E\u043C",
                                             u"alpha", u"bravo"});
  ASSERT_EQ(search.PatternCount(), 8);
  const std::vector<std::pair<Text, int32_t>> cases = {
      {u"..qaz", 3},
      {u"..q\u4E61z", 3},
      {u"..Q\u0160Z", 3},
      {u"axb", 0},       // U+0178, the upper case of U+00FF, has the low byte of "x"
      {u"a\u0178b", 1},  // ... and is its upper case
      {u"m\u009Cn", 0},  // U+039C, the upper case of U+00B5, has the low byte 0x9C
      {u"m\u039Cn", 0},  // whose lower case is U+03BC, not U+00B5
      {u"\u0414\u041E\u041C", 1},
      {u"\u0434\u043E\u0461", 0},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(search.HasMatchEx(text), expected) << ::testing::PrintToString(text);
  SearchUntilTheAutomaton(search);
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(search.HasMatchEx(text), expected) << ::testing::PrintToString(text) << " by the automaton";
}

// Every engine against trying every reduced term at every position.
TEST(FastStringSearch, AgreesWithThePlainSearchOverGeneratedTexts) {
  search_test::Rng rng(1107);
  std::vector<Text> texts;
  for (int i = 0; i < 1500; ++i) texts.push_back(search_test::RandomText(rng, 0, 60));
  for (size_t termCount : {1, 2, 4, 7, 8, 12, 60, 1000}) {
    for (int round = 0; round < 3; ++round) {
      const std::vector<Text> terms = search_test::RandomTerms(rng, texts, termCount);
      const std::vector<Text> reduced = search_test::Reduced(terms);
      TFastStringSearch search(terms);
      ASSERT_EQ(search.PatternCount(), static_cast<int32_t>(reduced.size()));
      for (const Text& text : texts) {
        ASSERT_EQ(search.HasMatchEx(text), search_test::FirstOccurrence(reduced, text))
            << ::testing::PrintToString(text) << " with " << reduced.size() << " terms";
      }
    }
  }
}

// Terms whose folded units all stay below 256 (the automaton then resolves
// every step ahead), in texts that also hold units above 255, some of which
// fold below it (the Kelvin sign onto "k", U+0178 onto U+00FF). Terms of three
// units or more over few letters, so that matches come late and often only
// through a suffix link.
TEST(FastStringSearch, AgreesWithThePlainSearchWhenTermsFoldBelow256) {
  search_test::Rng rng(2612);
  const Text letters = u"abkABK\\\u00FF\u0178\u212A\u0416";
  auto randomText = [&](size_t maxLength) {
    Text text;
    for (size_t k = rng.Below(maxLength + 1); k > 0; --k) text += letters[rng.Below(letters.size())];
    return text;
  };
  std::vector<Text> texts;
  for (int i = 0; i < 1500; ++i) texts.push_back(randomText(60));
  for (size_t termCount : {8, 12, 40, 300}) {
    for (int round = 0; round < 3; ++round) {
      std::vector<Text> terms;
      while (terms.size() < termCount) {
        const Text& text = texts[rng.Below(texts.size())];
        if (text.size() < 3) continue;
        const size_t start = rng.Below(text.size() - 2);
        const Text term = text.substr(start, 3 + rng.Below(6));
        if (std::all_of(term.begin(), term.end(), [](char16_t c) { return FoldLower(c) < 256; })) terms.push_back(term);
      }
      const std::vector<Text> reduced = search_test::Reduced(terms);
      TFastStringSearch search(terms);
      for (const Text& text : texts) {
        ASSERT_EQ(search.HasMatchEx(text), search_test::FirstOccurrence(reduced, text))
            << ::testing::PrintToString(text) << " with " << reduced.size() << " terms";
      }
    }
  }
}
