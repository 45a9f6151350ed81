#pragma once
// Exact compare of two runs of one length for the small memos of recent texts,
// which hold texts of one folder in a row: such texts share their beginning
// and part near their end, so the last four units, compared in one word, turn
// most of them away without a call. Pure: safe across threads.
#include <cstddef>
#include <cstdint>
#include <cstring>

inline bool SameRecentText(const char16_t* a, const char16_t* b, size_t n) {
  if (n >= 4) {
    uint64_t x, y;
    std::memcpy(&x, a + n - 4, sizeof x);
    std::memcpy(&y, b + n - 4, sizeof y);
    if (x != y) return false;
    n -= 4;
  }
  return std::memcmp(a, b, n * sizeof(char16_t)) == 0;
}
