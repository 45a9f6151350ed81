#include "foundation/text/FoldedTextHash.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool IsImageByTable(TextView stored, TextView query) {
  if (stored.size() != query.size()) return false;
  for (size_t k = 0; k < stored.size(); ++k)
    if (stored[k] != GLOB_LowerCaseTable[query[k]]) return false;
  return true;
}

// Runs of eight or four ASCII units are compared folded at once, any other run
// unit by unit: a differing, non-ASCII or unfolded unit must count wherever it
// falls, and the units beside the capitals ('@' '[') must not fold onto
// lower case ('`' '{').
TEST(FoldedTextHash, ImageAgreesWithTheTableWhereverAUnitFalls) {
  struct Swap {
    char16_t stored, query;
  };
  const Swap swaps[] = {
      {u'a', u'A'},      {u'a', u'a'},      {u'z', u'Z'},      {u'b', u'a'},           {u'[', u'{'},
      {u'@', u'`'},      {u'A', u'A'},      {0xE9, 0xC9},      {0x436, 0x416},         {0xE9, u'e'},
      {u'e', 0xC9},      {0x7F, 0x7F},      {0x80, 0x80},      {u'\\', u'|'},          {0xFFFF, 0xFFFF},
      {u'`', u'@'},      {u'{', u'['},
  };
  for (size_t length = 1; length <= 25; ++length) {
    const Text stored(length, u'q');
    const Text query(length, u'Q');
    for (const Swap& swap : swaps) {
      for (size_t at = 0; at < length; ++at) {
        Text s = stored, q = query;
        s[at] = swap.stored;
        q[at] = swap.query;
        EXPECT_EQ(IsFoldedImage(s, q), IsImageByTable(s, q))
            << length << " at " << at << ": " << int(swap.stored) << " / " << int(swap.query);
      }
    }
  }
  EXPECT_TRUE(IsFoldedImage(u"", u""));
  EXPECT_FALSE(IsFoldedImage(u"c:\\program files\\x", u"C:\\Program Files\\"));
  EXPECT_TRUE(IsFoldedImage(u"c:\\program files\\\u00e9diteur\\x.exe", u"C:\\Program Files\\\u00c9diteur\\X.EXE"));
}

// A query is hashed folding eight or four ASCII units at once, a stored key
// unit by unit: a key and every spelling of it must land on one hash wherever
// a non-ASCII or upper-case unit falls.
TEST(FoldedTextHash, QueryHashesAsItsLowerCaseImage) {
  const char16_t units[] = {u'A', u'z', u'@', u'[', 0x7F, 0x80, 0xC9, 0x416, 0xFFFF};
  const FoldedTextHash hash;
  for (size_t length = 0; length <= 21; ++length) {
    for (char16_t unit : units) {
      for (size_t at = 0; at < std::max<size_t>(length, 1); ++at) {
        Text query(length, u'Q');
        if (at < length) query[at] = unit;
        Text image = query;
        for (char16_t& c : image) c = GLOB_LowerCaseTable[c];
        EXPECT_EQ(hash(FoldedQuery{query}), hash(TextView(image))) << length << " at " << at << " " << int(unit);
        Text kept(length, u'#');
        EXPECT_EQ(folded_text_detail::HashQueryKeepingImage(query, kept.data()), hash(TextView(image)));
        EXPECT_EQ(kept, image) << length << " at " << at << " " << int(unit);
      }
    }
  }
}

}  // namespace
