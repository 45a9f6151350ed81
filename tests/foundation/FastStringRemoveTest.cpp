#include <gtest/gtest.h>

#include <vector>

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
  }
}
