// A list is refilled again and again (a registry walk, key after key): what it
// gives must be exactly the latest filling's texts, empty texts among them,
// whether each text was pushed whole or made in place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PackedTexts.h"

using platform::PackedTexts;

namespace {

std::vector<std::u16string> Listed(const PackedTexts& list) { return {list.begin(), list.end()}; }

void ExpectGives(const PackedTexts& list, const std::vector<std::u16string>& listing) {
  EXPECT_EQ(Listed(list), listing);
  ASSERT_EQ(list.size(), listing.size());
  EXPECT_EQ(list.empty(), listing.empty());
  for (size_t i = 0; i < listing.size(); ++i) EXPECT_EQ(list[i], listing[i]);
}

TEST(PackedTexts, GivesTheLatestFillingAfterEachClear) {
  const std::vector<std::vector<std::u16string>> listings = {
      {u"DisplayName", u"", u"InstallLocation"},
      {u""},
      {},
      {u"", u""},
      {std::u16string(300, u'x'), u"A", u"Publisher"},
      {u"B"},
  };
  PackedTexts pushed;
  PackedTexts madeInPlace;
  for (const auto& listing : listings) {
    pushed.clear();
    madeInPlace.clear();
    for (const std::u16string& text : listing) {
      pushed.push_back(text);
      for (const char16_t unit : text) madeInPlace.Units() += unit;
      madeInPlace.EndText();
    }
    ExpectGives(pushed, listing);
    ExpectGives(madeInPlace, listing);
  }
}

}  // namespace
