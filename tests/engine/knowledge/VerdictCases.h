#pragma once
// Tables of texts and the yes-or-no answer a test must give each of them.
#include <gtest/gtest.h>

#include <initializer_list>

#include "foundation/text/Text.h"

struct VerdictCase {
  const char16_t* text;
  bool expected;
};

template <typename Test>
void ExpectVerdicts(Test test, std::initializer_list<VerdictCase> cases) {
  for (const VerdictCase& c : cases) EXPECT_EQ(test(c.text), c.expected) << TextToUtf8(c.text);
}
