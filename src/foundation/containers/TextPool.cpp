#include "foundation/containers/TextPool.h"

#include <algorithm>
#include <functional>

uint32_t TTextPool::HashOf(TextView text) { return static_cast<uint32_t>(std::hash<TextView>()(text)); }

void TTextPool::Place(uint32_t number, uint32_t hash) {
  const size_t mask = FSlots.size() - 1;
  size_t at = hash & mask;
  while (FSlots[at] != 0) at = (at + 1) & mask;
  FSlots[at] = number + 1;
  FSlotHashes[at] = hash;
}

uint32_t TTextPool::Intern(TextView text) {
  if (text.empty()) return 0;
  const uint32_t hash = HashOf(text);
  if (!FSlots.empty()) {
    const size_t mask = FSlots.size() - 1;
    for (size_t at = hash & mask; FSlots[at] != 0; at = (at + 1) & mask)
      if (FSlotHashes[at] == hash && View(FSlots[at] - 1) == text) return FSlots[at] - 1;
  }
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
  return number;
}

void TTextPool::Clear() {
  FPlaces.resize(1);
  std::fill(FSlots.begin(), FSlots.end(), 0);
  FStore.Clear();
}

void TTextPool::ShrinkToFit() {
  FPlaces.shrink_to_fit();
  FStore.ShrinkToFit();
}
