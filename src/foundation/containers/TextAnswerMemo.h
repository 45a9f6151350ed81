#pragma once
// Answers of a routine kept by the text asked, for routines that meet the same
// texts again thousands of asks later. One slot per hash: a text shares it with
// the other texts of its hash, and the last kept of them holds it. An answer is
// found only for the very text it was kept for (with `Folded`, for that text in
// any case) and under the same stamp, which the owner changes whenever what the
// answers were derived from changes. Each slot keeps its text's room once
// filled: `Slots` bounds what the memo holds. Not safe across threads.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/Text.h"

template <typename TAnswer, bool Folded = false, size_t Slots = 16384>
class TTextAnswerMemo {
 public:
  static constexpr size_t kSlots = Slots;

  // nullptr when no answer is kept for `text` under `stamp`.
  const TAnswer* Find(TextView text, uint64_t stamp) const {
    if (!FSlots) return nullptr;
    const TSlot& slot = FSlots[SlotOf(text)];
    if (!slot.used || slot.stamp != stamp || !SameText(slot.text, text)) return nullptr;
    return &slot.answer;
  }

  void Keep(TextView text, uint64_t stamp, TAnswer answer) {
    KeepFilled(text, stamp, [&answer](TAnswer& kept) { kept = std::move(answer); });
  }

  // Keep, the answer written by `fill` over the slot's former one, whole: texts
  // of the answer are copied into the room the slot holds.
  template <typename Fill>
  void KeepFilled(TextView text, uint64_t stamp, Fill fill) {
    if (!FSlots) FSlots = std::make_unique<TSlot[]>(kSlots);
    TSlot& slot = FSlots[SlotOf(text)];
    slot.text.assign(text);
    if constexpr (Folded)
      FastLowerCaseInPlace(slot.text);
    slot.stamp = stamp;
    slot.used = true;
    fill(slot.answer);
  }

  // Gives the room back.
  void Clear() { FSlots.reset(); }
  bool Empty() const { return FSlots == nullptr; }

 private:
  struct TSlot {
    Text text;
    uint64_t stamp = 0;
    bool used = false;
    TAnswer answer{};
  };

  static bool SameText(TextView stored, TextView text) {
    if constexpr (Folded) {
      return IsFoldedImage(stored, text);
    } else {
      return stored.size() == text.size() &&
             std::memcmp(stored.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
    }
  }

  static size_t SlotOf(TextView text) {
    if constexpr (Folded) {
      return folded_text_detail::HashQuery(text) % kSlots;
    } else {
      // Eight code units a step in two lanes that do not wait on each other:
      // most texts asked are paths of sixty units and more. The lanes mix
      // upwards only; the end brings their high bits down to the slot's.
      uint64_t h = text.size(), g = 0x2545F4914F6CDD1Du;
      size_t i = 0;
      for (; i + 8 <= text.size(); i += 8) {
        uint64_t first, second;
        std::memcpy(&first, text.data() + i, sizeof first);
        std::memcpy(&second, text.data() + i + 4, sizeof second);
        h = (h ^ first) * 0x9E3779B97F4A7C15u;
        g = (g ^ second) * 0xC2B2AE3D27D4EB4Fu;
      }
      if (i + 4 <= text.size()) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        h = (h ^ word) * 0x9E3779B97F4A7C15u;
        i += 4;
      }
      for (; i < text.size(); ++i) g = (g ^ text[i]) * 0x100000001B3u;
      h ^= (g >> 31) | (g << 33);
      h ^= h >> 29;
      h *= 0xBF58476D1CE4E5B9u;
      return static_cast<size_t>((h ^ (h >> 32)) % kSlots);
    }
  }

  std::unique_ptr<TSlot[]> FSlots;
};
