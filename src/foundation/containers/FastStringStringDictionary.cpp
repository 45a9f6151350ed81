/*
 * Maps text to text without regard to case: a key's length picks a slot, and the slot's bit filter
 * turns away most absent keys before its table is searched. Slots are made when a key of their
 * length is first added, while look-ups find no slot and answer false. Adding sets the filter bits
 * along with the table entry, so a clear bit proves a key absent. Every change draws a new
 * generation from one program-wide counter. With a value pool, the dictionaries sharing it count
 * themselves as users, and the pool is emptied only after the last of them has left.
 */
#include "foundation/containers/FastStringStringDictionary.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "foundation/text/FastStringCaseUtils.h"

// ---- TFastStringStringDictionarySub ----

namespace {

// The initial size is given for the whole map, but keys spread over up to 255
// slots: a slot reserves up to 256 entries, or a share of a large hint as if the
// keys fell into this many slots, and grows as needed.
constexpr int32_t MaxReservedPerSlot = 256;
constexpr int32_t TypicalSlotsInUse = 64;

// A hint of 1,000 reserves max(256, 15) = 256 entries per slot, and one of 100,000 reserves
// max(256, 1,562) = 1,562. A negative hint gives 0, so the cast to size_t in the constructor can't
// wrap.
int32_t SlotReservation(int32_t initialSize) {
  return std::max(std::clamp(initialSize, 0, MaxReservedPerSlot), initialSize / TypicalSlotsInUse);
}

// One source for every dictionary's generations; safe across threads.
std::atomic<uint64_t> gDictionaryGenerations{0};

// The increment comes before the read, so the first number handed out is 1 and 0 is never a fresh
// dictionary's generation.
uint64_t NextDictionaryGeneration() { return ++gDictionaryGenerations; }

}  // namespace

TFastStringStringDictionarySub::TFastStringStringDictionarySub(TextView ownerCallerID, int32_t expectedLength,
                                                               int32_t initialSize, TTextPool* valuePool)
    : FCallerID(Text(ownerCallerID) + u":" + IntToStr(expectedLength)),
      FLenX(expectedLength / 2 < 1 ? 1 : expectedLength / 2),
      FData(static_cast<size_t>(SlotReservation(initialSize))) {
  if (valuePool != nullptr) FData.ShareValues(valuePool);
}

// Folding each unit first gives "ABC" and "abc" the same bits. The caller must make sure the key
// is non-empty and at least FLenX long, because the units are read without a check.
uint32_t TFastStringStringDictionarySub::FilterBits(TextView key) const {
  const uint32_t first = GLOB_LowerCaseTable[key.front()];
  const uint32_t middle = GLOB_LowerCaseTable[key[static_cast<size_t>(FLenX) - 1]];
  const uint32_t last = GLOB_LowerCaseTable[key.back()];
  return ((first << 16 | last) ^ middle * 0x9E3779B1u) * 0x85EBCA77u;
}

namespace {

bool HasFilterBit(const uint64_t* words, uint32_t bit) { return (words[bit >> 6] >> (bit & 63)) & 1; }
void SetFilterBit(uint64_t* words, uint32_t bit) { words[bit >> 6] |= uint64_t{1} << (bit & 63); }

}  // namespace

bool TFastStringStringDictionarySub::MayExist(TextView key) const {
  if (key.empty()) return false;
  if (key.size() < static_cast<size_t>(FLenX)) return true;
  const uint32_t bits = FilterBits(key);
  // The top 12 bits and the 12 below them each name one of 4,096 filter bits. Two set bits may
  // stem from other keys, so true only means that the table has to be asked.
  return HasFilterBit(FKeyBits.data(), bits >> 20) && HasFilterBit(FKeyBits.data(), (bits >> 8) & 4095);
}

bool TFastStringStringDictionarySub::AddValue(TextView key, TextView value) {
  if (key.empty()) return false;  // an empty key would mark a free entry of FData
  if (key.size() >= static_cast<size_t>(FLenX)) {
    const uint32_t bits = FilterBits(key);
    SetFilterBit(FKeyBits.data(), bits >> 20);
    SetFilterBit(FKeyBits.data(), (bits >> 8) & 4095);
  }
  return FData.Set(key, value);
}

// Where the filter may hold the key its bits are set already: adding it sets none.
bool TFastStringStringDictionarySub::TryGetViewElseAdd(TextView key, TextView value, TextView& held) {
  if (!MayExist(key)) {
    AddValue(key, value);
    return false;
  }
  return FData.FindViewElseSet(key, value, held);
}

bool TFastStringStringDictionarySub::TryGetValue(TextView key, Text& value) const {
  return MayExist(key) && FData.Find(key, value);
}

bool TFastStringStringDictionarySub::TryGetView(TextView key, TextView& value) const {
  return MayExist(key) && FData.FindView(key, value);
}

bool TFastStringStringDictionarySub::Exists(TextView key) const {
  return MayExist(key) && FData.Contains(key);
}

void TFastStringStringDictionarySub::Clear() {
  FData.Clear();
  // Keys share filter bits, so the filter is only ever reset as a whole, together with the table.
  FKeyBits.fill(0);
}

void TFastStringStringDictionarySub::GetKeys(TStringList& list) const {
  ForEachKey([&](TextView key) { list.Add(Text(key)); });
}

// ---- TFastStringStringDictionary ----

TFastStringStringDictionary::TFastStringStringDictionary(Text callerID, int32_t initialSize)
    : FInitialSize(initialSize),
      FCallerID(std::move(callerID)),
      FGeneration(NextDictionaryGeneration()),
      FHeldPairsGeneration(FGeneration) {}

TFastStringStringDictionary::~TFastStringStringDictionary() { LeaveValuePool(false); }

void TFastStringStringDictionary::HoldValuesOnce(std::shared_ptr<TSharedValuePool> shared) {
  // A slot receives its pool pointer when it is made, so a pool can't be brought in once slots
  // exist; such a call is ignored, as is one made when a pool is already set.
  if (FSubs.empty() && !FValuePool) FValuePool = shared ? std::move(shared) : std::make_shared<TSharedValuePool>();
}

void TFastStringStringDictionary::UseValuePool() {
  // A dictionary counts once, however many values it adds.
  if (!FValuePool || FUsesValuePool) return;
  FUsesValuePool = true;
  ++FValuePool->FUsers;
}

void TFastStringStringDictionary::LeaveValuePool(bool release) {
  if (!FValuePool) return;
  if (FUsesValuePool) {
    FUsesValuePool = false;
    --FValuePool->FUsers;
  }
  // With two dictionaries holding values, clearing the first takes the count from 2 to 1 and the
  // pool keeps its texts for the second; clearing that one brings it to 0.
  if (FValuePool->FUsers > 0) return;
  if (release) {
    // Assigning a fresh pool keeps the object at its address, which the slots of other sharing
    // dictionaries may still point to.
    FValuePool->FPool = TTextPool();
  } else {
    FValuePool->FPool.Clear();
  }
}

TFastStringStringDictionarySub* TFastStringStringDictionary::SubToAdd(TextView key) {
  const int32_t slot = SlotFor(key.size());
  TFastStringStringDictionarySub* sub = SubAt(slot);
  UseValuePool();
  if (!sub) {
    FSubs.push_back(std::make_unique<TFastStringStringDictionarySub>(FCallerID, slot, FInitialSize,
                                                                     FValuePool ? &FValuePool->FPool : nullptr));
    // The size after the push is the place + 1: if the first key has 3 units, entry 3 becomes 1
    // and leads to FSubs[0]. At most 255 slots exist, so the number fits in a uint8_t.
    FSubOfSlot[static_cast<size_t>(slot)] = static_cast<uint8_t>(FSubs.size());
    sub = FSubs.back().get();
  }
  return sub;
}

void TFastStringStringDictionary::AddValue(TextView key, TextView value) {
  if (key.empty()) return;
  TFastStringStringDictionarySub* sub = SubToAdd(key);
  // The count is taken beforehand to tell a replaced value from a new key, as the slot answers
  // true for both.
  const int32_t held = sub->Count();
  if (!sub->AddValue(key, value)) return;
  FGeneration = NextDictionaryGeneration();
  // As many keys as before: the key was held, with another value.
  if (sub->Count() == held) FHeldPairsGeneration = FGeneration;
}

// A held key means a value went in since the dictionary was last emptied: the
// pool is in use already, so taking it up first changes nothing.
bool TFastStringStringDictionary::TryGetViewElseAdd(TextView key, TextView value, TextView& held) {
  if (key.empty()) return false;
  if (SubToAdd(key)->TryGetViewElseAdd(key, value, held)) return true;
  // Only this generation moves: a held value is returned and never replaced here, so pairs already
  // held stay valid.
  FGeneration = NextDictionaryGeneration();
  return false;
}

bool TFastStringStringDictionary::TryGetValue(TextView key, Text& value) const {
  if (key.empty()) return false;
  const TFastStringStringDictionarySub* sub = SubAt(SlotFor(key.size()));
  return sub && sub->TryGetValue(key, value);
}

bool TFastStringStringDictionary::TryGetView(TextView key, TextView& value) const {
  if (key.empty()) return false;
  const TFastStringStringDictionarySub* sub = SubAt(SlotFor(key.size()));
  return sub && sub->TryGetView(key, value);
}

bool TFastStringStringDictionary::Exists(TextView key) const {
  if (key.empty()) return false;
  const TFastStringStringDictionarySub* sub = SubAt(SlotFor(key.size()));
  return sub && sub->Exists(key);
}

void TFastStringStringDictionary::Clear() {
  FGeneration = NextDictionaryGeneration();
  FHeldPairsGeneration = FGeneration;
  for (auto& sub : FSubs) sub->Clear();
  // Comes after the slots are emptied, so that none of their entries still refers to texts the
  // pool drops.
  LeaveValuePool(false);
}

void TFastStringStringDictionary::Release() {
  FGeneration = NextDictionaryGeneration();
  FHeldPairsGeneration = FGeneration;
  FSubs.clear();
  // The places index FSubs, so they must be zeroed with it, or SubAt would reach past its end.
  FSubOfSlot.fill(0);
  LeaveValuePool(true);
}

void TFastStringStringDictionary::ShrinkToFit() {
  for (auto& sub : FSubs) {
    sub->ShrinkToFit();
    if (FKeyOrderFree) sub->PackTable();
  }
  // Done once, outside the loop, since all slots share the one pool. Neither generation changes,
  // as every pair is kept.
  if (FValuePool) FValuePool->FPool.ShrinkToFit();
}

// In slot order, whatever order the slots were made in.
TStringList TFastStringStringDictionary::GetKeys() const {
  TStringList list;
  ForEachKey([&](TextView key) { list.Add(Text(key)); });
  return list;
}

int32_t TFastStringStringDictionary::Count() const {
  int32_t count = 0;
  for (const auto& sub : FSubs) count += sub->Count();
  return count;
}
