#pragma once
// How many code units two texts begin with alike, four units a step: the
// stores that hold a text as what it adds to one before it compare texts that
// run long and share most of their beginning. Pure: safe across threads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "foundation/text/Text.h"

inline size_t SameBeginningLength(TextView a, TextView b) {
  const size_t most = std::min(a.size(), b.size());
  size_t same = 0;
  for (; same + 4 <= most; same += 4) {
    uint64_t x;
    uint64_t y;
    std::memcpy(&x, a.data() + same, sizeof x);
    std::memcpy(&y, b.data() + same, sizeof y);
    if (x != y) break;
  }
  while (same < most && a[same] == b[same]) ++same;
  return same;
}
