/*
 * Hands out numbers in order of first sight: a text equal to the last answer returns at once,
 * otherwise a linearly probed hash table is searched, and a text not found there is stored and
 * placed. The table holds numbers only; a number leads through its place to the units in the
 * store. Growing the table moves slots, never numbers.
 */
#include "foundation/containers/TextPool.h"

#include <algorithm>
#include <cstring>

namespace {

// Byte by byte: the pooled texts are IDs of one length, which a unit-by-unit compare reads slowly.
bool PoolSameUnits(TextView a, TextView b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

}  // namespace

// Four units at a time.
uint32_t TTextPool::HashOf(TextView text) {
  constexpr uint64_t kMix = 0x9E3779B97F4A7C15u;
  uint64_t hash = text.size();
  size_t at = 0;
  for (; at + 4 <= text.size(); at += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof(word));
    hash = (hash ^ word) * kMix;
    hash ^= hash >> 29;
  }
  for (; at < text.size(); ++at) hash = (hash ^ text[at]) * kMix;
  // Products carry bits upwards, so the upper half is the better mixed one.
  return static_cast<uint32_t>(hash >> 32);
}

// Compares no texts: the caller must know that the number is absent and a slot is free. The mask
// needs a power-of-two size.
void TTextPool::Place(uint32_t number, uint32_t hash) {
  const size_t mask = FSlots.size() - 1;
  size_t at = hash & mask;
  while (FSlots[at] != 0) at = (at + 1) & mask;
  FSlots[at] = number + 1;
  FSlotHashes[at] = hash;
}

uint32_t TTextPool::Intern(TextView text) {
  if (text.empty()) return 0;
  // A program gives its ID under many keys in a row.
  if (PoolSameUnits(View(FLast), text)) return FLast;
  const uint32_t hash = HashOf(text);
  if (!FSlots.empty()) {
    const size_t mask = FSlots.size() - 1;
    for (size_t at = hash & mask; FSlots[at] != 0; at = (at + 1) & mask)
      if (FSlotHashes[at] == hash && PoolSameUnits(View(FSlots[at] - 1), text)) return FLast = FSlots[at] - 1;
  }
  // The empty text's place counts too, standing in for the text about to be added: with 16 slots
  // the ninth text doubles them to 32. Probing relies on the free slots to end.
  if (FPlaces.size() * 2 > FSlots.size()) {
    const size_t size = std::max<size_t>(16, FSlots.size() * 2);
    std::vector<uint32_t> slots(size, 0);
    std::vector<uint32_t> hashes(size, 0);
    slots.swap(FSlots);
    hashes.swap(FSlotHashes);
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i] != 0) Place(slots[i] - 1, hashes[i]);
  }
  TPlace place{0, static_cast<uint32_t>(text.size())};
  std::copy(text.begin(), text.end(), FStore.Reserve(text.size(), place.offset));
  const auto number = static_cast<uint32_t>(FPlaces.size());
  FPlaces.push_back(place);
  Place(number, hash);
  return FLast = number;
}

void TTextPool::Clear() {
  FPlaces.resize(1);
  FLast = 0;
  // The hashes may stay, being read only beside a used slot.
  std::fill(FSlots.begin(), FSlots.end(), 0);
  FStore.Clear();
}

void TTextPool::ShrinkToFit() {
  FPlaces.shrink_to_fit();
  FStore.ShrinkToFit();
}
