#pragma once
// A short list of texts kept end to end in one room and read as views: a list
// replaced whole, again and again, allocates only when it outgrows its room.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"

// Not safe across threads while it changes; views read from it last until the next Assign.
class TPackedTexts {
 public:
  // `texts` must not view this list.
  template <typename TTexts>
  void Assign(const TTexts& texts) {
    size_t units = 0;
    for (const TextView text : texts) units += text.size();
    FUnits.resize(units);
    FEnds.clear();
    FEnds.reserve(texts.size());
    size_t at = 0;
    for (const TextView text : texts) {
      text.copy(FUnits.data() + at, text.size());
      at += text.size();
      FEnds.push_back(static_cast<uint32_t>(at));
    }
  }

  size_t size() const { return FEnds.size(); }
  TextView operator[](size_t i) const {
    const size_t start = i == 0 ? 0 : FEnds[i - 1];
    return TextView(FUnits.data() + start, FEnds[i] - start);
  }

  // Whether it holds `texts`, unit for unit, in their order.
  template <typename TTexts>
  bool Holds(const TTexts& texts) const {
    if (texts.size() != size()) return false;
    size_t i = 0;
    for (const TextView text : texts)
      if (!SameCodeUnits((*this)[i++], text)) return false;
    return true;
  }

 private:
  Text FUnits;
  std::vector<uint32_t> FEnds;
};
