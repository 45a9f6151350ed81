#pragma once
// The lower-case form of a text, as FastTrimLowerCase (TFoldedKey) or
// FastLowerCase (TLowerKey) makes it, held inline when short: a look-up by a
// folded key then allocates nothing.
#include <array>
#include <cstddef>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Text.h"

// A plain value: safe across threads. Not copied, so that its view stays its own.
class TFoldedKey {
 public:
  // The units held inline: the paths of a program's items run past a hundred
  // units, few past this; a longer text is folded into a heap copy.
  static constexpr size_t kInlineUnits = 160;

  explicit TFoldedKey(TextView text) { Fill(FastTrimmedView(text)); }
  TFoldedKey(const TFoldedKey&) = delete;
  TFoldedKey& operator=(const TFoldedKey&) = delete;

  TextView View() const { return FView; }

 protected:
  struct TWhole {};
  TFoldedKey(TextView text, TWhole) { Fill(text); }

 private:
  void Fill(TextView kept) {
    if (kept.size() > FShort.size()) {
      FLong = FastLowerCase(kept);
      FView = FLong;
      return;
    }
    FoldLowerInto(kept, FShort.data());
    FView = TextView(FShort.data(), kept.size());
  }

  std::array<char16_t, kInlineUnits> FShort;
  Text FLong;
  TextView FView;
};

// The whole text lower-cased, blank ends kept. A plain value: safe across threads.
class TLowerKey : public TFoldedKey {
 public:
  explicit TLowerKey(TextView text) : TFoldedKey(text, TWhole{}) {}
};
