#pragma once
// The trimmed lower-case form of a text, as FastTrimLowerCase makes it, held
// inline when short: a look-up by a folded key then allocates nothing.
#include <array>
#include <cstddef>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// A plain value: safe across threads. Not copied, so that its view stays its own.
class TFoldedKey {
 public:
  explicit TFoldedKey(TextView text) {
    const TextView kept = FastTrimmedView(text);
    if (kept.size() > FShort.size()) {
      FLong = FastTrimLowerCase(text);
      FView = FLong;
      return;
    }
    for (size_t i = 0; i < kept.size(); ++i) FShort[i] = GLOB_LowerCaseTable[kept[i]];
    FView = TextView(FShort.data(), kept.size());
  }
  TFoldedKey(const TFoldedKey&) = delete;
  TFoldedKey& operator=(const TFoldedKey&) = delete;

  TextView View() const { return FView; }

 private:
  std::array<char16_t, 96> FShort;
  Text FLong;
  TextView FView;
};
