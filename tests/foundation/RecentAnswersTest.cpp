#include "foundation/containers/RecentAnswers.h"

#include <gtest/gtest.h>

namespace {

// Answers are kept by the exact text, the oldest giving way to a new one.
TEST(RecentAnswers, KeepsTheLastAnswersByExactText) {
  TRecentAnswers<2> recent;
  int calls = 0;
  auto upper = [&](TextView t) {
    ++calls;
    return Text(t) + u"!";
  };
  EXPECT_EQ(recent.Get(u"a", upper), u"a!");
  EXPECT_EQ(recent.Get(u"A", upper), u"A!");
  EXPECT_EQ(recent.Get(u"a", upper), u"a!");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(recent.Get(u"b", upper), u"b!");  // "a" was the oldest
  EXPECT_EQ(recent.Get(u"a", upper), u"a!");
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(recent.Get(u"", upper), u"!");
  EXPECT_EQ(recent.Get(u"", upper), u"!");
  EXPECT_EQ(calls, 5);
}

// An answer may pump messages, whose handlers ask again: each text keeps its
// own answer however many others they ask meanwhile.
TEST(RecentAnswers, AnAnswerThatAsksAgainKeepsItsText) {
  TRecentAnswers<2> recent;
  auto plain = [](TextView t) { return Text(t) + u"!"; };
  auto asking = [&](TextView t) {
    for (TextView other : {u"x", u"y", u"z"}) recent.Get(other, plain);
    return Text(t) + u"?";
  };
  EXPECT_EQ(recent.Get(u"a", asking), u"a?");
  EXPECT_EQ(recent.Get(u"a", plain), u"a?");
  EXPECT_EQ(recent.Get(u"z", plain), u"z!");
}

}  // namespace
