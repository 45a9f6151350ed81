// The substring index answers as a case-blind search of every text would:
// it never misses a text that holds the pattern, anywhere in it, and a
// pattern never matches across two texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "foundation/search/FoldedSubstringIndex.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

std::vector<int32_t> Holding(const TFoldedSubstringIndex& index, TextView pattern) {
  std::vector<int32_t> found;
  index.AddTextsHolding(pattern, found);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

TEST(FoldedSubstringIndex, FindsEveryTextHoldingThePatternAndNoOther) {
  const Text longName(80, u'q');
  const std::vector<Text> texts = {u"Brightloom Quillpad", u"quillpad", u"ink", u"BRIGHTLOOM\\INKWELL", u"",
                                   u"Ärger Ölfeld", longName + u"x", u"ab", u"cd"};
  const TFoldedSubstringIndex index(texts);
  struct TCase {
    TextView pattern;
    std::vector<int32_t> expected;
  };
  const Text longPattern = longName + u"x";
  const TCase cases[] = {
      {u"quillpad", {0, 1}},          // at the end of one text, the whole of another
      {u"BRIGHT", {0, 3}},            // at the start, either case
      {u"loom\\ink", {3}},            // across a backslash inside a text
      {u"ink", {2, 3}},               // short, in the middle
      {u"ärger öl", {5}},             // beyond ASCII
      {u"bc", {}},                    // never across two texts ("ab" then "cd")
      {u"", {}},                      // nothing for no pattern
      {u"zz", {}},
      {TextView(longPattern), {6}},  // longer than the sorted stretch
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.pattern));
    EXPECT_EQ(Holding(index, c.pattern), c.expected);
    // The same answer as reading every text.
    std::vector<int32_t> read;
    for (size_t i = 0; i < texts.size(); ++i)
      if (!c.pattern.empty() && FastContainsText(c.pattern, texts[i])) read.push_back(static_cast<int32_t>(i));
    EXPECT_EQ(Holding(index, c.pattern), read);
  }
}

}  // namespace
