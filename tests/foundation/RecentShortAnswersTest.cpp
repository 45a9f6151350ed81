#include "foundation/containers/RecentShortAnswers.h"

#include <gtest/gtest.h>

namespace {

// Answers are kept by the exact text, the oldest giving way to a new one; a
// text longer than the room for it is answered every time.
TEST(RecentShortAnswers, KeepsTheLastShortAnswersByExactText) {
  TRecentShortAnswers<2, 4> recent;
  int calls = 0;
  auto endsInS = [&](TextView t) {
    ++calls;
    return !t.empty() && t.back() == u's';
  };
  EXPECT_TRUE(recent.Get(u"bus", endsInS));
  EXPECT_FALSE(recent.Get(u"BUS", endsInS));
  EXPECT_TRUE(recent.Get(u"bus", endsInS));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(recent.Get(u"", endsInS));  // "bus" was the oldest
  EXPECT_TRUE(recent.Get(u"bus", endsInS));
  EXPECT_FALSE(recent.Get(u"", endsInS));
  EXPECT_EQ(calls, 4);
  EXPECT_TRUE(recent.Get(u"buses", endsInS));
  EXPECT_TRUE(recent.Get(u"buses", endsInS));
  EXPECT_EQ(calls, 6);
  recent.Clear();
  EXPECT_TRUE(recent.Get(u"bus", endsInS));
  EXPECT_EQ(calls, 7);
}

}  // namespace
