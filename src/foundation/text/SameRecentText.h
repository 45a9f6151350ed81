#pragma once
// Exact compare of two runs of one length for the small memos of recent texts,
// which hold texts of one folder in a row: such texts share their beginning
// and part near their end (an extension, a closing backslash), so the last
// four units and the four before them, each compared in one word, turn most
// of them away without a call. Pure: safe across threads.
#include <cstddef>
#include <cstdint>
#include <cstring>

// Whether the four units ending at `end` of `a` and `b` are the same.
inline bool SameWordBefore(const char16_t* a, const char16_t* b, size_t end) {
  uint64_t x, y;
  std::memcpy(&x, a + end - 4, sizeof x);
  std::memcpy(&y, b + end - 4, sizeof y);
  return x == y;
}

inline bool SameRecentText(const char16_t* a, const char16_t* b, size_t n) {
  if (n >= 4) {
    if (!SameWordBefore(a, b, n)) return false;
    n -= 4;
    if (n >= 4) {
      if (!SameWordBefore(a, b, n)) return false;
      n -= 4;
    }
  }
  return std::memcmp(a, b, n * sizeof(char16_t)) == 0;
}
