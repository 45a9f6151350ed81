#pragma once
// Answers about the last few texts asked about, found again by the texts'
// content (not by where they lie: the rules' texts are often rebuilt in place).
#include <array>
#include <cstddef>
#include <cstring>

#include "foundation/text/Text.h"

// Not safe across threads.
template <typename TAnswer, size_t Count>
class TBCPTextMemo {
 public:
  // The answer kept for `text`, else `answer(text)`, kept in place of the oldest.
  template <typename Answer>
  TAnswer Get(TextView text, Answer answer) {
    for (const TSlot& slot : FSlots) {
      if (slot.text.size() == text.size() && !text.empty() &&
          std::memcmp(slot.text.data(), text.data(), text.size() * sizeof(char16_t)) == 0) {
        return slot.answer;
      }
    }
    TSlot& slot = FSlots[FNext];
    FNext = (FNext + 1) % Count;
    slot.text.assign(text);
    slot.answer = answer(text);
    return slot.answer;
  }

  void Clear() { FSlots = {}; }

 private:
  struct TSlot {
    Text text;
    TAnswer answer{};
  };
  std::array<TSlot, Count> FSlots{};
  size_t FNext = 0;
};
