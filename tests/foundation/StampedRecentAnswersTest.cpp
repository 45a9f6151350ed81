#include "foundation/containers/StampedRecentAnswers.h"

#include <gtest/gtest.h>

namespace {

struct TAsked {
  const char16_t* text;
  uint64_t stamp;
  bool found;
  bool answer;  // when found
};

// Kept: "bus" under 1 (yes), "" under 1 (no), a text over the room under 1.
// An answer is found by the exact units and the stamp it was kept with.
TEST(StampedRecentAnswers, FindsAnAnswerOnlyByItsExactTextAndStamp) {
  TStampedRecentAnswers<8, 4> recent;
  recent.Keep(u"bus", 1, true);
  recent.Keep(u"", 1, false);
  recent.Keep(u"buses", 1, true);
  const TAsked cases[] = {
      {u"bus", 1, true, true},  {u"", 1, true, false},     {u"bus", 2, false, false},
      {u"BUS", 1, false, false}, {u"bu", 1, false, false}, {u"buses", 1, false, false},
  };
  for (const TAsked& asked : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&asked - cases));
    bool answer = !asked.answer;
    EXPECT_EQ(recent.Find(asked.text, asked.stamp, answer), asked.found);
    if (asked.found) {
      EXPECT_EQ(answer, asked.answer);
    }
  }
}

// One slot a text: keeping it anew replaces its answer and stamp; Clear forgets all.
TEST(StampedRecentAnswers, KeepingAgainReplacesAndClearForgets) {
  TStampedRecentAnswers<8, 4> recent;
  bool answer = false;
  recent.Keep(u"bus", 1, true);
  recent.Keep(u"bus", 2, false);
  EXPECT_FALSE(recent.Find(u"bus", 1, answer));
  ASSERT_TRUE(recent.Find(u"bus", 2, answer));
  EXPECT_FALSE(answer);
  recent.Clear();
  EXPECT_FALSE(recent.Find(u"bus", 2, answer));
}

// A single slot is shared by every text: each text kept takes it over.
TEST(StampedRecentAnswers, ATextInABusySlotTakesItOver) {
  TStampedRecentAnswers<1, 4> recent;
  const char16_t* const texts[] = {u"bus", u"car", u"bus"};
  for (size_t k = 0; k < std::size(texts); ++k) {
    recent.Keep(texts[k], 1, k % 2 == 0);
    bool answer = false;
    EXPECT_TRUE(recent.Find(texts[k], 1, answer) && answer == (k % 2 == 0));
    if (k > 0) {
      EXPECT_FALSE(recent.Find(texts[k - 1], 1, answer));
    }
  }
}

// Get asks the judge only for a text not kept under the stamp; a text over the
// room is judged every time, and a new stamp judges a kept text again.
TEST(StampedRecentAnswers, GetJudgesOnlyWhatIsNotKept) {
  TStampedRecentAnswers<64, 4> recent;  // "bus", "BUS", "" and "buses" in slots of their own
  int calls = 0;
  auto endsInS = [&](TextView t) {
    ++calls;
    return !t.empty() && t.back() == u's';
  };
  struct TGet {
    const char16_t* text;
    uint64_t stamp;
    bool answer;
    int callsAfter;
  };
  const TGet gets[] = {
      {u"bus", 1, true, 1},    {u"BUS", 1, false, 2},   {u"bus", 1, true, 2},    {u"", 1, false, 3},
      {u"", 1, false, 3},      {u"buses", 1, true, 4},  {u"buses", 1, true, 5},  {u"bus", 2, true, 6},
      {u"bus", 2, true, 6},
  };
  for (const TGet& get : gets) {
    SCOPED_TRACE(testing::Message() << "get " << (&get - gets));
    EXPECT_EQ(recent.Get(get.text, get.stamp, endsInS), get.answer);
    EXPECT_EQ(calls, get.callsAfter);
  }
}

// A judge may pump messages, whose handlers ask again: each text keeps its own
// answer however many others they ask meanwhile.
TEST(StampedRecentAnswers, AJudgeThatAsksAgainKeepsItsText) {
  TStampedRecentAnswers<1, 4> recent;
  auto no = [](TextView) { return false; };
  auto asking = [&](TextView) {
    for (TextView other : {u"x", u"y", u"z"}) recent.Get(other, 1, no);
    return true;
  };
  EXPECT_TRUE(recent.Get(u"a", 1, asking));
  EXPECT_TRUE(recent.Get(u"a", 1, no));
}

}  // namespace
