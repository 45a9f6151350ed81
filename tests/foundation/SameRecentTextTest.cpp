#include "foundation/text/SameRecentText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Texts of every length around the four-unit words compared before the rest:
// equal ones are the same, and one unit changed anywhere, in the last word,
// the word before it or the rest, tells them apart.
TEST(SameRecentText, TellsApartTextsDifferingInAnyOneUnit) {
  const std::u16string source = u"c:\\program files\\vendor\\x.dll";
  for (const size_t length : {0u, 1u, 3u, 4u, 5u, 7u, 8u, 9u, 11u, 12u, 13u, 17u, 29u}) {
    const std::u16string a = source.substr(0, length);
    std::u16string b = a;
    EXPECT_TRUE(SameRecentText(a.data(), b.data(), length)) << length;
    for (size_t at = 0; at < length; ++at) {
      b[at] = u'\u00E9';
      EXPECT_FALSE(SameRecentText(a.data(), b.data(), length)) << length << " at " << at;
      b[at] = a[at];
    }
  }
}

}  // namespace
