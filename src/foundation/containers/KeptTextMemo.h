#pragma once
// Answers kept by the exact text asked, each with a text of its own beside it
// (empty for most). One slot per hash: the last text kept of a hash holds it.
// The texts lie end to end in chunks, so keeping one costs no allocation of its
// own, and growing adds a chunk rather than moving every text kept into a
// larger block the system must map and clear anew; a store more than a third
// overwritten is packed, so that it holds little beyond what is live. A text
// beside that is the asked text itself is not written twice. Not safe across
// threads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/text/Text.h"

template <typename TAnswer, int SlotBits>
class TKeptTextMemo {
 public:
  static constexpr size_t kSlots = size_t{1} << SlotBits;

  // nullptr when `text` is not kept. `beside` receives the text kept with the
  // answer; both stay valid until the next Keep or Clear.
  const TAnswer* Find(TextView text, TextView* beside = nullptr) const { return FindAt(SlotFor(text), text, beside); }

  // Where `text` is kept or would be: a look-up that misses and the Keep after
  // it place the text once between them.
  static size_t SlotFor(TextView text) { return SlotOf(text); }
  // Find and Keep for the slot SlotFor(text) gave.
  const TAnswer* FindAt(size_t at, TextView text, TextView* beside = nullptr) const {
    if (!FSlots) return nullptr;
    const TSlot& slot = FSlots[at];
    if (!slot.used || slot.textLength != text.size() ||
        (!text.empty() && std::memcmp(FUnits.At(slot.at), text.data(), text.size() * sizeof(char16_t)) != 0))
      return nullptr;
    if (beside) *beside = BesideOf(slot);
    return &slot.answer;
  }

  // `text` and `beside` must not lie in the memo's own store. Returns the kept `beside`.
  TextView Keep(TextView text, TextView beside, TAnswer answer) {
    return KeepAt(SlotFor(text), text, beside, answer);
  }
  TextView KeepAt(size_t at, TextView text, TextView beside, TAnswer answer) {
    if (!FSlots) FSlots = ZeroedSlots();
    TSlot& slot = FSlots[at];
    if (slot.used) FLiveUnits -= StoredUnits(slot);
    slot.used = false;
    const bool besideIsText = !beside.empty() && beside.size() == text.size() &&
                              std::memcmp(beside.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
    const size_t adding = text.size() + (besideIsText ? 0 : beside.size());
    // Rather than grow a store that is largely overwritten slots, pack it.
    if (FUnits.Used() > FLiveUnits + FLiveUnits / 2 + kPackSlack) Pack();
    slot.at = 0;
    if (adding != 0) {
      char16_t* out = std::copy(text.begin(), text.end(), FUnits.Reserve(adding, slot.at));
      if (!besideIsText) std::copy(beside.begin(), beside.end(), out);
    }
    slot.textLength = static_cast<uint32_t>(text.size());
    slot.besideLength = static_cast<uint32_t>(beside.size());
    slot.besideIsText = besideIsText;
    slot.answer = answer;
    slot.used = true;
    FLiveUnits += adding;
    return BesideOf(slot);
  }

  // Gives the room back.
  void Clear() {
    FSlots.reset();
    FUnits = TChunkedTextStore();
    FLiveUnits = 0;
  }
  bool Empty() const { return FSlots == nullptr; }

 private:
  struct TSlot {
    uint32_t at = 0;  // where the text starts in FUnits; the text beside it follows
    uint32_t textLength = 0;
    uint32_t besideLength = 0;
    bool besideIsText = false;  // the text beside is the text itself, held once
    bool used = false;
    TAnswer answer{};
  };

  // Overwritten units the store may hold beyond half the live ones: a small
  // store is not packed over and over.
  static constexpr size_t kPackSlack = TChunkedTextStore::ChunkUnits;

  TextView BesideOf(const TSlot& slot) const {
    if (slot.besideLength == 0) return TextView();
    return TextView(FUnits.At(slot.at) + (slot.besideIsText ? 0 : slot.textLength), slot.besideLength);
  }
  // Units of FUnits the slot holds.
  static size_t StoredUnits(const TSlot& slot) {
    return slot.textLength + (slot.besideIsText ? 0 : slot.besideLength);
  }

  // Eight units a step over the whole text: many asked paths share all but a
  // few units. The multiplications mix upwards, so the slot is taken from the top bits.
  static size_t SlotOf(TextView text) {
    uint64_t h = text.size() * 0x9E3779B97F4A7C15u;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      uint64_t low, high;
      std::memcpy(&low, text.data() + i, sizeof low);
      std::memcpy(&high, text.data() + i + 4, sizeof high);
      h = (((h ^ low) * 0xC2B2AE3D27D4EB4Fu) ^ high) * 0x9E3779B97F4A7C15u;
    }
    // The fewer than eight units left: up to four, and the last four when more.
    // Each load has a fixed size, so none goes through a call.
    const size_t left = text.size() - i;
    const char16_t* rest = text.data() + i;
    uint64_t head = 0, tail = 0;
    switch (left < 4 ? left : 4) {
      case 0: break;
      case 1: std::memcpy(&head, rest, 1 * sizeof(char16_t)); break;
      case 2: std::memcpy(&head, rest, 2 * sizeof(char16_t)); break;
      case 3: std::memcpy(&head, rest, 3 * sizeof(char16_t)); break;
      default: std::memcpy(&head, rest, 4 * sizeof(char16_t)); break;
    }
    if (left > 4) std::memcpy(&tail, text.data() + text.size() - 4, sizeof tail);
    h = (((h ^ head) * 0xC2B2AE3D27D4EB4Fu) ^ tail) * 0x9E3779B97F4A7C15u;
    h ^= h >> 29;
    return static_cast<size_t>((h * 0xBF58476D1CE4E5B9u) >> (64 - SlotBits));
  }

  // Moves the live texts into a store of their own; the chunks let go serve the growth after.
  void Pack() {
    TChunkedTextStore packed;
    for (size_t i = 0; i < kSlots; ++i) {
      TSlot& slot = FSlots[i];
      const size_t units = StoredUnits(slot);
      if (!slot.used || units == 0) continue;
      const char16_t* from = FUnits.At(slot.at);
      std::copy_n(from, units, packed.Reserve(units, slot.at));
    }
    FUnits = std::move(packed);
  }

  // The slots come zeroed from the allocator, which hands a block this large
  // fresh from the system, already zero, rather than clearing it unit by unit;
  // an unused slot is told by `used` alone, and zero bytes say false.
  struct TFreeSlots {
    void operator()(TSlot* slots) const { std::free(slots); }
  };
  using TSlots = std::unique_ptr<TSlot[], TFreeSlots>;
  static_assert(std::is_trivially_copyable_v<TSlot> && std::is_trivially_destructible_v<TSlot>);
  static TSlots ZeroedSlots() {
    void* room = std::calloc(kSlots, sizeof(TSlot));
    if (!room) throw std::bad_alloc();
    return TSlots(static_cast<TSlot*>(room));
  }

  TSlots FSlots;
  TChunkedTextStore FUnits;
  size_t FLiveUnits = 0;  // units of FUnits that used slots point to
};
