/*
 * Looks up and stores forms through a table of slots over one shared buffer. A lookup hashes the
 * text to one slot and compares the stored text in full, so a hash collision gives a miss, not a
 * wrong form. Keeping a pair takes over its slot and appends both texts; the units it replaces
 * stay dead until a pack.
 */
#include "engine/knowledge/paths/GenericFormMemo.h"

#include <cstring>

namespace {

// Below this the buffer is never packed: small scans keep every form.
constexpr size_t kUnpackedUnits = size_t{1} << 20;

}  // namespace

// Four units a step over the whole text: many asked paths share all but a few
// units. The multiplications mix upwards, so the slot is taken from the top bits.
size_t TGenericFormMemo::SlotOf(TextView text) {
  uint64_t h = text.size() * 0x9E3779B97F4A7C15u;
  size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    h = ((h ^ word) * 0xC2B2AE3D27D4EB4Fu) ^ (h >> 31);
  }
  // The last one to three units, too few for a whole word, go in singly.
  for (; i < text.size(); ++i) h = (h ^ text[i]) * 0x9E3779B97F4A7C15u;
  h ^= h >> 29;
  return static_cast<size_t>((h * 0xBF58476D1CE4E5B9u) >> (64 - kSlotBits));
}

bool TGenericFormMemo::Find(TextView text, TAnswer& answer) const {
  if (!FSlots) return false;
  const TSlot& slot = FSlots[SlotOf(text)];
  if (!slot.used || slot.textLength != text.size() ||
      std::memcmp(FUnits.data() + slot.at, text.data(), text.size() * sizeof(char16_t)) != 0)
    return false;
  answer.form = TextView(FUnits.data() + slot.at + slot.textLength, slot.formLength);
  answer.ownForm = slot.ownForm;
  return true;
}

TextView TGenericFormMemo::Keep(TextView text, TextView form, bool ownForm) {
  if (!FSlots) FSlots = std::make_unique<TSlot[]>(kSlots);
  TSlot& slot = FSlots[SlotOf(text)];
  if (slot.used) FLiveUnits -= slot.textLength + slot.formLength;
  // Released before the packing test, so that Pack drops the replaced pair instead of copying it.
  slot.used = false;
  // With 700,000 live units, a buffer of 1,500,000 passes both limits and packs down to 700,000.
  if (FUnits.size() > kUnpackedUnits && FUnits.size() > 2 * FLiveUnits) Pack();
  slot.at = static_cast<uint32_t>(FUnits.size());
  slot.textLength = static_cast<uint32_t>(text.size());
  slot.formLength = static_cast<uint32_t>(form.size());
  slot.ownForm = ownForm;
  slot.used = true;
  FUnits.append(text).append(form);
  FLiveUnits += text.size() + form.size();
  // Built after the append, which may move the buffer.
  return TextView(FUnits.data() + slot.at + slot.textLength, slot.formLength);
}

void TGenericFormMemo::Pack() {
  Text packed;
  packed.reserve(2 * FLiveUnits);
  for (size_t i = 0; i < kSlots; ++i) {
    TSlot& slot = FSlots[i];
    if (!slot.used) continue;
    const uint32_t at = static_cast<uint32_t>(packed.size());
    packed.append(FUnits, slot.at, slot.textLength + slot.formLength);
    slot.at = at;
  }
  FUnits.swap(packed);
}

void TGenericFormMemo::Clear() {
  FSlots.reset();
  // Swapping with an empty temporary gives up the storage, where clear() could keep the capacity.
  Text().swap(FUnits);
  FLiveUnits = 0;
}
