#include "foundation/containers/KeptTextMemo.h"

#include <gtest/gtest.h>

namespace {

using TMemo = TKeptTextMemo<int, 14>;

Text PathOf(int i) { return u"c:\\program files\\vendor\\app" + Text(static_cast<size_t>(i + 1), u'x') + u".exe"; }
// Every third text is its own form, as most paths asked are.
Text FormOf(int i, int round) {
  if (i % 3 == 0) return PathOf(i);
  return u"c:\\form\\" + PathOf(i) + Text(static_cast<size_t>(round % 7), u'r');
}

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

// A miss and the Keep after it share one placing of the text: what is kept at
// that slot is what Find and FindAt then answer, and another text's slot holds nothing of it.
TEST(KeptTextMemoTest, KeepAtTheSlotOfAMissIsFoundAsKeep) {
  TMemo memo;
  const Text text = PathOf(3);
  const size_t slot = TMemo::SlotFor(text);
  EXPECT_EQ(memo.FindAt(slot, text), nullptr);
  EXPECT_EQ(memo.KeepAt(slot, text, FormOf(3, 1), 7), FormOf(3, 1));
  TextView form;
  const int* answer = memo.Find(text, &form);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(*answer, 7);
  EXPECT_EQ(form, FormOf(3, 1));
  ASSERT_NE(memo.FindAt(slot, text), nullptr);
  EXPECT_EQ(memo.FindAt(slot, PathOf(4)), nullptr);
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

// Texts of no units hold no room of their own: an empty text or an empty text
// beside is still told apart from the others kept around it.
TEST(KeptTextMemoTest, EmptyTextsAreKeptBesideOthers) {
  struct TCase {
    const char16_t* text;
    const char16_t* beside;
    int answer;
  };
  const TCase cases[] = {{u"", u"", 1}, {u"c:\\a", u"", 2}, {u"c:\\b", u"c:\\form", 3}};
  for (const TCase& c : cases) {
    TMemo memo;
    // Other texts before and after, so the one asked does not lie alone in the store.
    for (int i = 0; i < 50; ++i) memo.Keep(PathOf(i), FormOf(i, 1), -1);
    EXPECT_EQ(memo.Keep(c.text, c.beside, c.answer), TextView(c.beside)) << c.answer;
    for (int i = 50; i < 100; ++i) memo.Keep(PathOf(i), FormOf(i, 1), -1);
    TextView beside = u"stale";
    const int* found = memo.Find(c.text, &beside);
    ASSERT_NE(found, nullptr) << c.answer;
    EXPECT_EQ(*found, c.answer);
    EXPECT_EQ(beside, TextView(c.beside)) << c.answer;
    TextView form;
    ASSERT_NE(memo.Find(PathOf(7), &form), nullptr) << c.answer;
    EXPECT_EQ(form, FormOf(7, 1)) << c.answer;
  }
}

// Slots stay where they were for texts of every length of remainder past the
// eight-unit steps: memos sized for a scan's forms rely on how they spread.
TEST(KeptTextMemoTest, SlotsOfEveryRemainderLengthStayPut) {
  using TWideMemo = TKeptTextMemo<bool, 16>;
  const TextView key = u"hkey_local_machine\\so";
  const size_t slots[] = {0,     12199, 14541, 1011,  55750, 25264, 44627, 12318, 37183, 9577,  3078,
                          65451, 13845, 24683, 23315, 11600, 55807, 29041, 41387, 9306,  41146, 20694};
  for (size_t length = 0; length <= key.size(); ++length)
    EXPECT_EQ(TWideMemo::SlotFor(key.substr(0, length)), slots[length]) << length;
}

// Slots come from fresh room, again after a Clear: none but the one kept
// answers, not even for the empty text, which a slot never written could match.
TEST(KeptTextMemoTest, EverySlotButTheKeptOneStartsEmpty) {
  TMemo memo;
  for (int round = 0; round < 2; ++round) {
    const Text kept = PathOf(round);
    memo.Keep(kept, TextView(), round);
    for (size_t at = 0; at < TMemo::kSlots; ++at) {
      if (at == TMemo::SlotFor(kept)) continue;
      ASSERT_EQ(memo.FindAt(at, TextView()), nullptr) << at;
      ASSERT_EQ(memo.FindAt(at, kept), nullptr) << at;
    }
    memo.Clear();
  }
}

}  // namespace
