#pragma once
// Yes-or-no answers to recent short texts, one slot each by the text's length
// and ends, each kept with a stamp of what it was derived from (a memo's count
// of changes, say): an answer is found only under the stamp it was kept with.
// A text that falls in a busy slot takes it over, so a look-up costs one slot,
// and keeping a text allocates nothing.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/text/Text.h"

// The first two and last two units of a text: texts of one length that differ
// mostly differ there already, so comparing these rules most of them out.
inline uint64_t TextEnds(TextView text) {
  if (text.size() < 2) return text.empty() ? 0 : text[0];
  const size_t n = text.size();
  return uint64_t{text[0]} | uint64_t{text[1]} << 16 | uint64_t{text[n - 2]} << 32 | uint64_t{text[n - 1]} << 48;
}

// Not safe across threads: one per thread, or per caller bound to one thread.
template <size_t Slots, size_t MaxUnits>
class TStampedRecentAnswers {
 public:
  // True and the kept answer when `text` was kept under `stamp`.
  bool Find(TextView text, uint64_t stamp, bool& answer) const {
    return FindIf(text, [stamp](uint64_t kept) { return kept == stamp; }, answer);
  }

  // True and the kept answer when `text` was kept under a stamp that `stands`.
  template <typename Stands>
  bool FindIf(TextView text, Stands stands, bool& answer) const {
    const uint64_t ends = TextEnds(text);
    const TSlot& slot = SlotOf(text, ends);
    if (slot.length != text.size() || slot.ends != ends || !stands(slot.stamp) ||
        !std::equal(text.begin(), text.end(), slot.units.begin()))
      return false;
    answer = slot.answer;
    return true;
  }

  // The answer kept for `text` under `stamp`, else `judge(text)`, then kept. The
  // slot is taken only once the judge is done: a judge that asks again (its
  // messages pumped, say) cannot leave its answer under another text.
  template <typename Judge>
  bool Get(TextView text, uint64_t stamp, Judge judge) {
    bool answer = false;
    if (Find(text, stamp, answer)) return answer;
    answer = judge(text);
    Keep(text, stamp, answer);
    return answer;
  }

  // Keeps the answer to `text` when it is short enough.
  void Keep(TextView text, uint64_t stamp, bool answer) {
    if (text.size() > MaxUnits) return;
    const uint64_t ends = TextEnds(text);
    TSlot& slot = SlotOf(text, ends);
    slot.length = text.size();
    slot.ends = ends;
    slot.stamp = stamp;
    slot.answer = answer;
    std::copy(text.begin(), text.end(), slot.units.begin());
  }

  void Clear() { FSlots = {}; }

 private:
  struct TSlot {
    size_t length = SIZE_MAX;  // none kept
    uint64_t ends = 0;
    uint64_t stamp = 0;
    bool answer = false;
    std::array<char16_t, MaxUnits> units;
  };

  const TSlot& SlotOf(TextView text, uint64_t ends) const { return FSlots[(ends ^ ends >> 29 ^ text.size()) % Slots]; }
  TSlot& SlotOf(TextView text, uint64_t ends) { return FSlots[(ends ^ ends >> 29 ^ text.size()) % Slots]; }

  std::array<TSlot, Slots> FSlots{};
};
