#pragma once
// The shapes in which the generator hands built-in word lists to the engine.
#include <cstdint>
#include <span>

#include "foundation/text/Text.h"

// One word stored as an integer array: a key element, then Count numbers.
struct TIntArrayWord {
  const int32_t* values;
  int32_t count;
};

using TBuiltinTexts = std::span<const TextView>;
using TBuiltinIntWords = std::span<const TIntArrayWord>;
