#include "engine/knowledge/items/LentRoom.h"

#include <gtest/gtest.h>

#include "foundation/text/Text.h"

// A call made while the room is lent works in an empty value of its own and
// leaves the lender's value as it was; the room is free again once both end.
TEST(LentRoom, CallMadeMeanwhileGetsItsOwnValue) {
  TRoomHome<Text> home;
  home.value = u"kept from the last call";
  {
    TLentRoom<Text> outer(home);
    EXPECT_EQ(*outer, u"kept from the last call");
    *outer = u"outer";
    {
      TLentRoom<Text> inner(home);
      EXPECT_TRUE(inner->empty());
      *inner = u"inner";
    }
    EXPECT_EQ(*outer, u"outer");
  }
  EXPECT_FALSE(home.lent);
  EXPECT_EQ(home.value, u"outer");
  TLentRoom<Text> next(home);
  EXPECT_EQ(*next, u"outer");
}
