#include "foundation/paths/PathHead.h"

#include <gtest/gtest.h>

TEST(PathHead, ReplacesUpToTheTextAfterTheNthBackslash) {
  struct HeadCase {
    Text path;
    size_t keep;
    int32_t n;
    Text head;
    Text expected;
  };
  const HeadCase cases[] = {
      {u"c:\\Users\\Anna\\a\\b", 1, 3, u":\\users\\x\\", u"c:\\users\\x\\a\\b"},
      // Ends right after the n-th "\": nothing follows the head.
      {u"c:\\Users\\Anna\\", 1, 3, u":\\users\\x\\", u"c:\\users\\x\\"},
      // Fewer than n: the head takes the place of all the rest.
      {u"c:\\Users\\Anna", 1, 3, u":\\users\\x\\", u"c:\\users\\x\\"},
      {u"hkey_users\\.DEFAULT", 0, 2, u"hkey_local_machine\\", u"hkey_local_machine\\"},
      {u"a\\b", 0, 0, u"x", u"xa\\b"},
  };
  for (const HeadCase& c : cases) {
    Text path = c.path;
    ReplacePathHead(path, c.keep, c.n, c.head);
    EXPECT_EQ(path, c.expected) << testing::PrintToString(c.path);
  }
  EXPECT_EQ(StartAfterNthBackslash(u"a\\b\\c", 2), 4u);
  EXPECT_EQ(StartAfterNthBackslash(u"a\\b", 2), 4u);  // one past the end: fewer
}
