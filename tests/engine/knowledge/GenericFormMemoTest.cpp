#include "engine/knowledge/paths/GenericFormMemo.h"

#include <gtest/gtest.h>

namespace {

Text PathOf(int i) { return u"c:\\program files\\vendor\\app" + Text(static_cast<size_t>(i + 1), u'x') + u".exe"; }
Text FormOf(int i, int round) { return u"c:\\form\\" + PathOf(i) + Text(static_cast<size_t>(round % 7), u'r'); }

// Texts kept again and again leave most of the buffer to overwritten slots,
// which packing drops: the latest forms are still found, whole.
TEST(GenericFormMemoTest, LatestFormsSurvivePacking) {
  TGenericFormMemo memo;
  constexpr int kTexts = 40;
  for (int round = 0; round < 600; ++round) {
    for (int i = 0; i < kTexts; ++i) memo.Keep(PathOf(i), FormOf(i, round), (i + round) % 2 == 0);
  }
  for (int i = 0; i < kTexts; ++i) {
    TGenericFormMemo::TAnswer answer;
    ASSERT_TRUE(memo.Find(PathOf(i), answer)) << i;
    EXPECT_EQ(answer.form, FormOf(i, 599)) << i;
    EXPECT_EQ(answer.ownForm, (i + 599) % 2 == 0) << i;
  }
}

TEST(GenericFormMemoTest, FindsOnlyTheExactTextAndForgetsOnClear) {
  TGenericFormMemo memo;
  TGenericFormMemo::TAnswer answer;
  EXPECT_FALSE(memo.Find(u"c:\\a\\b.exe", answer));
  EXPECT_EQ(memo.Keep(u"c:\\a\\b.exe", u"c:\\A\\b.exe", false), u"c:\\A\\b.exe");
  EXPECT_FALSE(memo.Find(u"C:\\a\\b.exe", answer));
  EXPECT_FALSE(memo.Find(u"c:\\a\\b.ex", answer));
  // An empty form is an answer too.
  memo.Keep(u"xy", u"", false);
  ASSERT_TRUE(memo.Find(u"xy", answer));
  EXPECT_TRUE(answer.form.empty());
  memo.Clear();
  EXPECT_TRUE(memo.Empty());
  EXPECT_FALSE(memo.Find(u"c:\\a\\b.exe", answer));
}

}  // namespace
