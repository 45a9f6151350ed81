#include "foundation/containers/KeptTextMemo.h"

#include <gtest/gtest.h>

namespace {

using TMemo = TKeptTextMemo<int, 14>;

Text PathOf(int i) { return u"c:\\program files\\vendor\\app" + Text(static_cast<size_t>(i + 1), u'x') + u".exe"; }
Text FormOf(int i, int round) { return u"c:\\form\\" + PathOf(i) + Text(static_cast<size_t>(round % 7), u'r'); }

// Texts kept again and again leave most of the buffer to overwritten slots,
// which packing drops: the latest answers and texts beside them are still found, whole.
TEST(KeptTextMemoTest, LatestAnswersSurvivePacking) {
  TMemo memo;
  constexpr int kTexts = 40;
  constexpr int kRounds = 600;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < kTexts; ++i) memo.Keep(PathOf(i), FormOf(i, round), i + round);
  }
  for (int i = 0; i < kTexts; ++i) {
    TextView form;
    const int* answer = memo.Find(PathOf(i), &form);
    ASSERT_NE(answer, nullptr) << i;
    EXPECT_EQ(*answer, i + kRounds - 1) << i;
    EXPECT_EQ(form, FormOf(i, kRounds - 1)) << i;
  }
}

TEST(KeptTextMemoTest, FindsOnlyTheExactTextAndForgetsOnClear) {
  TMemo memo;
  EXPECT_EQ(memo.Find(u"c:\\a\\b.exe"), nullptr);
  EXPECT_EQ(memo.Keep(u"c:\\a\\b.exe", u"c:\\A\\b.exe", 1), u"c:\\A\\b.exe");
  EXPECT_EQ(memo.Find(u"C:\\a\\b.exe"), nullptr);
  EXPECT_EQ(memo.Find(u"c:\\a\\b.ex"), nullptr);
  // An answer with nothing beside it.
  memo.Keep(u"xy", TextView(), 2);
  TextView beside = u"stale";
  ASSERT_NE(memo.Find(u"xy", &beside), nullptr);
  EXPECT_TRUE(beside.empty());
  memo.Clear();
  EXPECT_TRUE(memo.Empty());
  EXPECT_EQ(memo.Find(u"c:\\a\\b.exe"), nullptr);
}

}  // namespace
