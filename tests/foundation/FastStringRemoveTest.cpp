#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SearchTestSupport.h"
#include "foundation/containers/StringList.h"
#include "foundation/search/FastStringRemove.h"

TEST(FastStringRemove, RemovesEveryOccurrenceOfTheTerms) {
  struct Case {
    std::vector<Text> terms;
    Text input;
    Text expected;
  };
  const std::vector<Case> cases = {
      {{u"setup", u"installer"}, u"Vendor Setup Installer", u"Vendor  "},
      {{u"setup", u"installer"}, u"abc", u"abc"},
      {{u"setup", u"installer"}, u"", u""},
      {{u"setup", u"installer"}, u"setu", u"setu"},
      // Among terms of one first letter the alphabetically first wins.
      {{u"abc", u"ab"}, u"xabcx", u"xcx"},
      // Terms sharing their first units, longer and shorter.
      {{u"\\ie\\low", u"\\ie\\main"}, u"a\\IE\\MAIN\\b\\ie\\lo", u"a\\b\\ie\\lo"},
      {{u"\\ie\\low", u"\\ie\\main", u"\\i"}, u"a\\IE\\Main", u"aE\\Main"},
      {{u"\\ms\\windows\\", u"\\ms\\windows nt\\", u"\\ms\\windowsnt\\", u"\\ms\\internet"},
       u"a\\MS\\Windows NT\\b\\ms\\windowsnt\\c\\ms\\wide\\ms\\windows", u"abc\\ms\\wide\\ms\\windows"},
      // Terms of five units and more, up to the text's last units.
      {{u"abcdef", u"cdefg"}, u"xCDEFGabcdefabcde", u"xabcde"},
      {{u"abcdef", u"cdefg"}, u"abcdeXcdef", u"abcdeXcdef"},
      // Removals never overlap and joined-up text is not scanned again.
      {{u"aa"}, u"aaa", u"a"},
      {{u"ab"}, u"aabb", u"ab"},
      // A capital first letter matches in every script, not only A to Z.
      {{u"\u00E9cran"}, u"\u00E9cran \u00C9CRAN \u00E9CRAN", u"  "},
      {{u"\u0434\u043E\u043C"}, u"\u0434\u041E\u041C-\u0414\u043E\u043C", u"-"},
  };
  for (const Case& c : cases) {
    const TFastStringRemove remover(c.terms);
    EXPECT_EQ(remover.Process(c.input), c.expected) << ::testing::PrintToString(c.input);
    Text inPlace = c.input;
    remover.ProcessInPlace(inPlace);
    EXPECT_EQ(inPlace, c.expected) << ::testing::PrintToString(c.input);
    // A room holding an earlier answer: only a removal writes it.
    Text room = u"earlier";
    EXPECT_EQ(remover.ProcessView(c.input, room), c.expected) << ::testing::PrintToString(c.input);
  }
}

namespace {

// At each position the first term in the list's order that occurs there goes.
Text PlainRemove(const std::vector<Text>& terms, TextView text) {
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(TDuplicates::dupIgnore);
  for (const Text& term : terms)
    if (!term.empty()) sorted.Add(term);
  Text kept;
  for (size_t i = 0; i < text.size();) {
    const auto hit = std::find_if(sorted.begin(), sorted.end(),
                                  [&](const Text& term) { return search_test::FoldedEqualAt(text, i, term); });
    if (hit != sorted.end())
      i += hit->size();
    else
      kept += text[i++];
  }
  return kept;
}

}  // namespace

// Terms of one unit and longer, sharing low bytes across scripts, against
// trying every term at every position.
TEST(FastStringRemove, AgreesWithThePlainRemovalOverGeneratedTexts) {
  search_test::Rng rng(3141);
  std::vector<Text> texts;
  for (int i = 0; i < 1500; ++i) texts.push_back(search_test::RandomText(rng, 0, 60));
  for (size_t termCount : {1, 3, 8, 40}) {
    for (int round = 0; round < 4; ++round) {
      const std::vector<Text> terms = search_test::RandomTerms(rng, texts, termCount);
      const TFastStringRemove remover(terms);
      for (const Text& text : texts) {
        const Text expected = PlainRemove(terms, text);
        ASSERT_EQ(remover.Process(text), expected) << ::testing::PrintToString(text);
        Text inPlace = text;
        remover.ProcessInPlace(inPlace);
        ASSERT_EQ(inPlace, expected) << ::testing::PrintToString(text);
      }
    }
  }
}
