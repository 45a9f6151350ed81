/*
 * Checks two comparisons of name elements against tables of text pairs. The first has a direction,
 * its first text being the possible prefix of the second; the second comparison is looser and also
 * sees through brackets, case and added words. A failing row prints both of its texts.
 */
#include "engine/model/expansion/NameElemMatch.h"

#include <gtest/gtest.h>

namespace {

// "tool" matches "tool-x" because a word follows the separator; "tool-" has none. "to" fails
// before a proper boundary, and an accented letter continues the word instead of ending it.
TEST(IsSameOrPrefixElem, PrefixEndsAtAWordBoundary) {
  struct Case {
    const char16_t *x, *y;
    bool expected;
  } cases[] = {
      {u"tool", u"TOOL", true},       {u"tool", u"tool-x", true},     {u"tool", u"tool x64", true},
      {u"tool", u"toolbox", false},   {u"tool", u"tool2", false},     {u"tool", u"tool-", false},
      {u"to", u"to-do", false},       {u"tool-x", u"tool", false},    {u"abc", u"ab", false},
      {u"tool", u"tool\u00e9x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSameOrPrefixElem(c.x, c.y), c.expected) << TextToUtf8(c.x) << " / " << TextToUtf8(c.y);
}

TEST(IsSameNameElem, LooseEqualityOfNameElements) {
  struct Case {
    const char16_t *a, *b;
    bool expected;
  } cases[] = {
      {u"Acme", u"ACME", true},
      {u"Acme", u"Acme Studio", true},
      {u"Acme Studio", u"Acme", true},
      {u"(Acme)", u"acme", true},
      {u"Acme%20Studio", u"acme", true},
      {u"AcmeClient", u"Acme", true},
      {u"Acme 2", u"Acme Plugin", true},
      {u"Acme", u"Acmeware", false},
      {u"Acme", u"Other", false},
      {u"ab", u"ab", false},
      // Technical terms never match, not even themselves once reduced.
      {u"(setup)", u"setup", false},
      {u"setup", u"setup-x", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsSameNameElem(c.a, c.b), c.expected) << TextToUtf8(c.a) << " / " << TextToUtf8(c.b);
}

}  // namespace
