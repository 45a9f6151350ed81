#include "foundation/containers/TextAnswerMemo.h"

#include <gtest/gtest.h>

namespace {

// An answer comes back only for the text it was kept for, under its stamp:
// exact texts by default, any case with Folded.
TEST(TextAnswerMemo, FindsOnlyTheTextAndStampKept) {
  TTextAnswerMemo<int> exact;
  TTextAnswerMemo<int, true> folded;
  EXPECT_EQ(exact.Find(u"a", 0), nullptr);
  for (TextView text : {u"C:\\Tools\\x.exe", u"", u"\u00C9t\u00E9\\\u0416"}) {
    exact.Keep(text, 7, 1);
    folded.Keep(text, 7, 2);
  }
  struct Case {
    TextView text;
    uint64_t stamp;
    bool exactFound;
    bool foldedFound;
  };
  const Case cases[] = {
      {u"C:\\Tools\\x.exe", 7, true, true},
      {u"c:\\tools\\X.EXE", 7, false, true},
      {u"C:\\Tools\\x.exe\\", 7, false, false},  // a trailing separator is another text
      {u"C:\\Tools\\x.ex", 7, false, false},
      {u"C:\\Tools\\x.exe", 8, false, false},  // what the answers read has changed
      {u"", 7, true, true},
      {u"\u00E9T\u00C9\\\u0436", 7, false, true},  // Latin-1 and Cyrillic fold too
  };
  for (const Case& c : cases) {
    const int* e = exact.Find(c.text, c.stamp);
    const int* f = folded.Find(c.text, c.stamp);
    EXPECT_EQ(e != nullptr, c.exactFound) << testing::PrintToString(Text(c.text));
    EXPECT_EQ(f != nullptr, c.foldedFound) << testing::PrintToString(Text(c.text));
    if (e) {
      EXPECT_EQ(*e, 1);
    }
    if (f) {
      EXPECT_EQ(*f, 2);
    }
  }
  exact.Clear();
  EXPECT_TRUE(exact.Empty());
  EXPECT_EQ(exact.Find(u"C:\\Tools\\x.exe", 7), nullptr);
}

// Texts that share a slot replace each other and never answer for each other.
TEST(TextAnswerMemo, ASharedSlotHoldsTheLastKept) {
  TTextAnswerMemo<Text> memo;
  const size_t texts = TTextAnswerMemo<Text>::kSlots * 2;
  for (size_t i = 0; i < texts; ++i) {
    const Text t = u"item " + Text(1, static_cast<char16_t>(u'a' + i % 26)) + Text(i / 26 % 500 + 1, u'x');
    memo.Keep(t, 0, t + u"!");
  }
  size_t found = 0;
  for (size_t i = 0; i < texts; ++i) {
    const Text t = u"item " + Text(1, static_cast<char16_t>(u'a' + i % 26)) + Text(i / 26 % 500 + 1, u'x');
    if (const Text* a = memo.Find(t, 0)) {
      EXPECT_EQ(*a, t + u"!");
      ++found;
    }
  }
  EXPECT_GT(found, 0u);
}

}  // namespace
