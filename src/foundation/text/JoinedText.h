#pragma once
// Texts joined into one that is only read while it lives, such as the step
// recorded with an item: held inline when short, so that making it allocates
// nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>

#include "foundation/text/Text.h"

// A plain value: safe across threads. Not copied, so that its view stays its own.
class TJoinedText {
 public:
  explicit TJoinedText(std::initializer_list<TextView> parts) {
    size_t length = 0;
    for (const TextView part : parts) length += part.size();
    char16_t* out = FShort.data();
    if (length > FShort.size()) {
      FLong.resize(length);
      out = FLong.data();
    }
    FView = TextView(out, length);
    for (const TextView part : parts) out = std::copy(part.begin(), part.end(), out);
  }
  TJoinedText(const TJoinedText&) = delete;
  TJoinedText& operator=(const TJoinedText&) = delete;

  TextView View() const { return FView; }

 private:
  std::array<char16_t, 256> FShort;
  Text FLong;
  TextView FView;
};
