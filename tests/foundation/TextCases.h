#pragma once
// Tables of input and expected output for routines from text to text.
#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/text/Text.h"

struct TextCase {
  Text input;
  Text expected;
};

template <typename Routine>
void ExpectTextCases(Routine routine, std::initializer_list<TextCase> cases) {
  for (const TextCase& c : cases)
    EXPECT_EQ(routine(c.input), c.expected) << "input " << ::testing::PrintToString(c.input);
}
