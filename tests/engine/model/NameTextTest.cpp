// Offers of search elements to the name lists.
#include <gtest/gtest.h>

#include <vector>

#include "engine/model/names/NameText.h"
#include "foundation/containers/StringListTools.h"
#include "ModelFixture.h"

namespace {

class NameTextTest : public ModelTest {};

TEST_F(NameTextTest, AnOfferRightAfterTheSameTextAddsOnlyWhereTheListKeepsRepeats) {
  struct Case {
    bool sortedUnique;
    Text offered, elem;
    std::vector<Text> expected;
  };
  // The same pair, "zorbit" twice, gives one entry in the sorted unique list and two in the plain
  // one. In the last row the second text differs from the first and is refused on its own account.
  const Case cases[] = {
      {true, u"zorbit", u"zorbit", {u"zorbit"}},
      {false, u"zorbit", u"zorbit", {u"zorbit", u"zorbit"}},
      {true, u"zorbit", u"zorbit studio", {u"zorbit", u"zorbit studio"}},
      {false, u"zorbit studio", u"zorbit", {u"zorbit studio", u"zorbit"}},
      // A text the rules refuse stays out however often it is offered.
      {false, u"readme.txt", u"readme.txt", {}},
      {true, u"zorbit", u"readme.txt", {u"zorbit"}},
  };
  for (const Case& c : cases) {
    TStringList list = c.sortedUnique ? SortedUniqueList() : TStringList();
    AddIfUsableSearchElem(list, c.offered);
    // The second argument names the text offered just before to the same list, so this call
    // belongs directly after the offer above. Its result must equal that of two ordinary offers in
    // a row.
    AddIfUsableSearchElemAfter(list, c.offered, c.elem);
    EXPECT_EQ(list.Strings(), c.expected) << ::testing::PrintToString(c.offered) << " then "
                                          << ::testing::PrintToString(c.elem) << ", sorted " << c.sortedUnique;
  }
}

}  // namespace
