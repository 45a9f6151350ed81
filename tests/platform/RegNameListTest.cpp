// A name list is refilled key after key: what it gives must be exactly the
// latest listing's names, the default value's empty name among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/RegNameList.h"

using platform::RegNameList;

namespace {

std::vector<std::u16string> Listed(const RegNameList& list) { return {list.begin(), list.end()}; }

TEST(RegNameList, GivesTheLatestListingAfterEachClear) {
  const std::vector<std::vector<std::u16string>> listings = {
      {u"DisplayName", u"", u"InstallLocation"},
      {u""},
      {},
      {u"", u""},
      {std::u16string(300, u'x'), u"A", u"Publisher"},
      {u"B"},
  };
  RegNameList list;
  for (const auto& listing : listings) {
    list.clear();
    for (const std::u16string& name : listing) list.push_back(name);
    EXPECT_EQ(Listed(list), listing);
    ASSERT_EQ(list.size(), listing.size());
    EXPECT_EQ(list.empty(), listing.empty());
    for (size_t i = 0; i < listing.size(); ++i) EXPECT_EQ(list[i], listing[i]);
  }
}

}  // namespace
