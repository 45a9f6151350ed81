#pragma once
// Tables of input and expected yes/no answer for routines from text to Boolean.
#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/text/Text.h"

struct BoolCase {
  Text input;
  bool expected;
};

template <typename Rule>
void ExpectBoolCases(Rule rule, std::initializer_list<BoolCase> cases) {
  for (const BoolCase& c : cases) EXPECT_EQ(rule(c.input), c.expected) << ::testing::PrintToString(c.input);
}
