#include "foundation/text/SameBeginning.h"

#include <gtest/gtest.h>

namespace {

size_t UnitByUnit(TextView a, TextView b) {
  size_t same = 0;
  while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
  return same;
}

}  // namespace

// The wide steps and the unit-by-unit tail must meet at every length and at
// every place of the first difference, units that differ only in one byte
// included, and the shorter text ending the count.
TEST(SameBeginning, CountsUpToTheFirstDifferenceAtEveryPlace) {
  const Text base = u"c:\\program files\\acme\\\u00E9dition\\data\\x.exe";
  for (size_t length = 0; length <= base.size(); ++length) {
    const Text a = base.substr(0, length);
    EXPECT_EQ(SameBeginningLength(a, a), length);
    EXPECT_EQ(SameBeginningLength(a, base), length);
    EXPECT_EQ(SameBeginningLength(base, a), length);
    for (size_t at = 0; at < length; ++at) {
      for (const char16_t flip : {char16_t{0x0001}, char16_t{0x0100}}) {
        Text b = a;
        b[at] = static_cast<char16_t>(b[at] ^ flip);
        EXPECT_EQ(SameBeginningLength(a, b), at) << length << " " << at;
        EXPECT_EQ(SameBeginningLength(b, a), UnitByUnit(b, a)) << length << " " << at;
      }
    }
  }
}
