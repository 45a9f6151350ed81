/*
 * Keeps a set of texts that ignores case. TFastStringCache picks a bucket from a few folded units
 * of the key, and the bucket holds the key in an open-addressed table whose slots refer to
 * lower-case text in FStore. When a run of taken slots reaches MaxProbes, the bucket moves its
 * keys to FFailSafeData and works from there. Length tables at both levels turn away many absent
 * keys before they are hashed. Buckets are made on first use, survive Clear and go with Release.
 */
#include "foundation/containers/FastStringCache.h"

#include <atomic>
#include <utility>

#include "foundation/text/FastStringCaseUtils.h"

namespace {

// The low byte of the folded k-th code unit (0-based here).
inline uint32_t FoldedByte(TextView key, size_t k) { return GLOB_LowerCaseTable[key[k]] & 0xFFu; }

void MarkLength(std::bitset<256>& table, size_t length) {
  if (length <= 255) table.set(length);
}

// May say yes for an absent key but not no for a stored one: lengths above 255 are not recorded
// and so always pass.
bool LengthSeen(const std::bitset<256>& table, size_t length) {
  return length > 255 || table.test(length);
}

}  // namespace

// ---- TFastStringCacheSub ----

TFastStringCacheSub::TFastStringCacheSub(int32_t initialSize) : FInitialSize(TableSizeFor(initialSize)) {
  ResetTable(static_cast<size_t>(FInitialSize));
}

// The result must be a power of two, because FMask is the size less one: 100 gives 128, 3 gives
// 32, and doubling ends at 524288.
int32_t TFastStringCacheSub::TableSizeFor(int32_t initialSize) {
  if (initialSize <= 2) return 2;
  int32_t size = 32;
  while (size < initialSize && size < 524288) size *= 2;
  return size;
}

// Reads folded bytes only, so every spelling of a key that differs in case gets the same hash.
uint32_t TFastStringCacheSub::SlotHash(TextView key) {
  const size_t n = key.size();
  uint32_t h = 0;
  if (n < 16) {
    for (size_t k = 0; k < n; ++k) h = (h * 45u) ^ FoldedByte(key, k);
    return h;
  }
  // Long keys: every (n div 10)-th code unit, plus the 4th, the last and the last but two.
  h = (FoldedByte(key, n - 3) * 45u) ^ FoldedByte(key, 3);
  const size_t step = n / 10;
  size_t k = 1;
  while (k <= n) {
    // The 4th unit is already in the starting value, so the 5th stands in for it. With n = 30 the
    // step is 3 and k runs 1, 5, 8, 11 and on to 29.
    if (k == 4) k = 5;
    h = (h * 45u) ^ FoldedByte(key, k - 1);
    k += step;
  }
  return (h * 45u) ^ FoldedByte(key, n - 1);
}

// A table of another size is a new block, so that a grown one goes back to the
// kept blocks for the next growth to take.
void TFastStringCacheSub::ResetTable(size_t size) {
  if (FKeys.capacity() == size)
    FKeys.assign(size, TKeySlot{0, 0, 0});
  else
    TKeyTable(size, TKeySlot{0, 0, 0}).swap(FKeys);
  FMask = static_cast<uint32_t>(size - 1);
}

// Does not look for an equal key: Grow passes slots of a table whose keys are already distinct.
// False means MaxProbes slots in a row were taken.
bool TFastStringCacheSub::Place(TKeySlot key) {
  uint32_t slot = key.hash & FMask;
  for (int32_t probe = 0; probe < MaxProbes; ++probe) {
    if (FKeys[slot].length == 0) {
      FKeys[slot] = key;
      return true;
    }
    slot = (slot + 1) & FMask;
  }
  return false;
}

bool TFastStringCacheSub::TryAdd(TextView key) {
  if (key.empty()) return false;  // length 0 marks a free slot
  MarkLength(FLenTable, key.size());
  if (FFailSafeData) return FFailSafeData->emplace(FastLowerCase(key)).second;
  const uint32_t hash = SlotHash(key);
  uint32_t slot = hash & FMask;
  for (int32_t probe = 0; probe < MaxProbes; ++probe) {
    const TKeySlot held = FKeys[slot];
    if (held.length == 0) {
      FKeys[slot] = Append(key, hash);
      ++FKeyCount;
      // Keeps the table about a third full at most: with 32 slots FMask is 31, so the 11th key (33
      // > 31) makes it grow. This also leaves a free slot to end a search.
      if (static_cast<uint32_t>(FKeyCount) * 3u > FMask) Grow();
      return true;
    }
    if (held.hash == hash && IsFoldedImage(KeyAt(held), key)) return false;
    slot = (slot + 1) & FMask;
  }
  // MaxProbes taken slots held no match, so the key is new; it is not in the table yet and has to
  // be added after the move.
  SwitchToFailSafe(FKeys);
  return FFailSafeData->emplace(FastLowerCase(key)).second;
}

// Folds `key` straight into the store.
TFastStringCacheSub::TKeySlot TFastStringCacheSub::Append(TextView key, uint32_t hash) {
  uint32_t offset = 0;
  char16_t* out = FStore.Reserve(key.size(), offset);
  for (char16_t c : key) *out++ = GLOB_LowerCaseTable[c];
  return TKeySlot{offset, static_cast<uint32_t>(key.size()), hash};
}

// Copies the keys out first: `table` may be FKeys itself, and KeyAt reads from FStore, so both
// must stay intact until the loop ends. FKeyCount then rests at 0, as Count asks the set.
void TFastStringCacheSub::SwitchToFailSafe(const TKeyTable& table) {
  FFailSafeData = std::make_unique<FailSafeSet>();
  for (const TKeySlot& held : table)
    if (held.length != 0) FFailSafeData->emplace(KeyAt(held));
  ResetTable(2);
  FStore = TChunkedTextStore();
  FKeyCount = 0;
}

// Four times as many slots, refilled in the old table's slot order; the keys
// stay where they are in FStore. Should the larger table still cluster more
// than 32 keys, the bucket takes its dictionary.
void TFastStringCacheSub::Grow() {
  if (FFailSafeData) return;
  TKeyTable old;
  old.swap(FKeys);
  // The swap leaves FMask at the old size, which this reads before ResetTable changes it: 32 slots
  // become 128. The hash kept in each slot saves reading the keys again.
  ResetTable((static_cast<size_t>(FMask) + 1) * 4);
  for (const TKeySlot& held : old) {
    if (held.length != 0 && !Place(held)) {
      // FKeys is only partly refilled here, so the complete old table is passed.
      SwitchToFailSafe(old);
      return;
    }
  }
}

bool TFastStringCacheSub::Exists(TextView key) const {
  if (!LengthSeen(FLenTable, key.size())) return false;
  if (FFailSafeData) return FFailSafeData->find(FoldedQuery{key}) != FFailSafeData->end();
  const uint32_t hash = SlotHash(key);
  uint32_t slot = hash & FMask;
  // A key lies behind an unbroken run of other stored keys, so FKeyCount probes are enough: with 3
  // keys it is at most 2 slots past its first place.
  for (int32_t probe = 0; probe < FKeyCount; ++probe) {
    const TKeySlot held = FKeys[slot];
    if (held.length == 0) return false;
    if (held.hash == hash && held.length == key.size() && IsFoldedImage(KeyAt(held), key)) return true;
    slot = (slot + 1) & FMask;
  }
  return false;
}

// A bucket that has moved to FFailSafeData stays with it, emptied; otherwise the table returns to
// its initial size.
void TFastStringCacheSub::Clear() {
  FLenTable.reset();
  FKeyCount = 0;
  if (FFailSafeData)
    FFailSafeData->clear();
  else
    ResetTable(static_cast<size_t>(FInitialSize));
  FStore.Clear();
}

int32_t TFastStringCacheSub::Count() const {
  return FFailSafeData ? static_cast<int32_t>(FFailSafeData->size()) : FKeyCount;
}

void TFastStringCacheSub::GetKeys(TStringList& list) const {
  if (FFailSafeData) {
    for (const Text& key : *FFailSafeData) list.Add(key);
    return;
  }
  for (const TKeySlot& held : FKeys)
    if (held.length != 0) list.Add(Text(KeyAt(held)));
}

// ---- TFastStringCache ----

TFastStringCache::TFastStringCache(Text callerID, int32_t initialSize)
    : FInitialSize(initialSize), FCallerID(std::move(callerID)) {}

// The key must not be empty, which TryAdd and Exists check first: the default case reads back to n
// - 4 and so needs four units. Its sum can reach 510, so the index runs up to 511.
int32_t TFastStringCache::BucketIndex(TextView key) {
  const size_t n = key.size();
  switch (n) {
    case 1: return static_cast<int32_t>(FoldedByte(key, 0));
    case 2: return static_cast<int32_t>(FoldedByte(key, 0) ^ FoldedByte(key, 1));
    case 3: return static_cast<int32_t>(FoldedByte(key, 0) ^ FoldedByte(key, 1) ^ FoldedByte(key, 2));
    default:
      return static_cast<int32_t>(((FoldedByte(key, 1) ^ FoldedByte(key, n - 4)) + FoldedByte(key, 0)) ^
                                  FoldedByte(key, n - 3));
  }
}

// One count for every set, so that a set made anew where another was freed
// never repeats that one's generation.
void TFastStringCache::Changed() {
  static std::atomic<uint64_t> changes{0};
  // Relaxed order is enough, since only the uniqueness of the number matters. The first value
  // given is 1.
  FGeneration = changes.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool TFastStringCache::TryAdd(TextView key) {
  if (key.empty()) return false;
  MarkLength(FLenTable, key.size());
  if (!FData) FData = std::make_unique<TBuckets>();
  const int32_t index = BucketIndex(key);
  TFastStringCacheSub* bucket = FData->At(index);
  if (!bucket) {
    FData->held.push_back(std::make_unique<TFastStringCacheSub>(FInitialSize));
    // The place is stored counting from one, being the size after the push: the first bucket made
    // gets 1.
    FData->placeOf[static_cast<size_t>(index)] = static_cast<uint16_t>(FData->held.size());
    bucket = FData->held.back().get();
  }
  if (!bucket->TryAdd(key)) return false;
  Changed();
  return true;
}

void TFastStringCache::Add(const TStringList& keys) {
  for (const Text& key : keys)
    if (!key.empty()) TryAdd(key);
}

bool TFastStringCache::Exists(TextView key) const {
  if (key.empty() || !LengthSeen(FLenTable, key.size())) return false;
  if (!FData) return false;
  const TFastStringCacheSub* bucket = FData->At(BucketIndex(key));
  return bucket && bucket->Exists(key);
}

// Keeps the buckets for reuse, where Release frees them. The generation moves on even if the
// buckets held no keys, but not when none were ever made.
void TFastStringCache::Clear() {
  FLenTable.reset();
  if (!FData) return;
  Changed();
  for (auto& bucket : FData->held) bucket->Clear();
}

void TFastStringCache::Release() {
  FLenTable.reset();
  if (!FData) return;
  Changed();
  FData.reset();
}

// In bucket order, whatever order the buckets were made in.
TStringList TFastStringCache::GetKeys() const {
  TStringList list;
  if (!FData) return list;
  for (int32_t index = 0; index < BucketCount; ++index)
    if (const TFastStringCacheSub* bucket = FData->At(index)) bucket->GetKeys(list);
  return list;
}

bool TFastStringCache::IsEmpty() const {
  if (!FData) return true;
  // Buckets outlive Clear, so having some does not mean that there are keys.
  for (const auto& bucket : FData->held)
    if (bucket->Count() > 0) return false;
  return true;
}

int32_t TFastStringCache::Count() const {
  int32_t count = 0;
  if (!FData) return count;
  for (const auto& bucket : FData->held) count += bucket->Count();
  return count;
}
