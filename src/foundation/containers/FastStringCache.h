#pragma once
// TFastStringCache: a case-insensitive set of texts for the engine's "seen
// already" questions. Keys are spread over up to 512 buckets by four of their
// characters; each bucket is a small open-addressed table that falls back for
// good to a general hash set when its probes overflow.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/containers/RecycledBlocks.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringCacheSub {
 public:
  static constexpr int32_t MaxProbes = 32;

  explicit TFastStringCacheSub(int32_t initialSize);

  // `key` is stored as its lower-case image.
  bool TryAdd(TextView key);
  // `key` is looked up through the lower-case table.
  bool Exists(TextView key) const;
  void Clear();
  int32_t Count() const;
  void GetKeys(TStringList& list) const;

  static int32_t TableSizeFor(int32_t initialSize);
  // The slot hash of the lower-case image of `key`.
  static uint32_t SlotHash(TextView key);

  bool InFailSafeMode() const { return FFailSafeData != nullptr; }
  int32_t TableSize() const { return static_cast<int32_t>(FMask) + 1; }

 private:
  // A slot of the open table: where its key lies in FStore and the key's slot
  // hash, so that growing never reads the keys; length 0 marks a free slot.
  struct TKeySlot {
    uint32_t offset;
    uint32_t length;
    uint32_t hash;
  };

  TextView KeyAt(const TKeySlot& slot) const { return FStore.View(slot.offset, slot.length); }
  // Places a key that is in FStore already; false when 32 slots from its home are taken.
  bool Place(TKeySlot key);
  using TKeyTable = std::vector<TKeySlot, TRecyclingAllocator<TKeySlot>>;

  TKeySlot Append(TextView key, uint32_t hash);
  void Grow();
  void ResetTable(size_t size);
  // Every held key of `table` (FKeys or one taken from it) goes to the dictionary.
  void SwitchToFailSafe(const TKeyTable& table);

  using FailSafeSet = std::unordered_set<Text, FoldedTextHash, FoldedTextEqual>;

  std::unique_ptr<FailSafeSet> FFailSafeData;
  int32_t FInitialSize;
  int32_t FKeyCount = 0;
  uint32_t FMask = 0;
  TKeyTable FKeys;
  TChunkedTextStore FStore;  // the keys of the open table
  std::bitset<256> FLenTable;
};

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringCache {
 public:
  static constexpr int32_t BucketCount = 513;

  TFastStringCache(Text callerID, int32_t initialSize);
  ~TFastStringCache() = default;
  TFastStringCache(const TFastStringCache&) = delete;
  TFastStringCache& operator=(const TFastStringCache&) = delete;

  bool TryAdd(TextView key);
  void Add(TextView key) { TryAdd(key); }
  void Add(const TStringList& keys);
  bool Exists(TextView key) const;
  void Clear();
  // As Clear, and the set gives back its buckets too: for a set that stays
  // empty a long while (between scans).
  void Release();
  TStringList GetKeys() const;
  int32_t Count() const;
  // Count() == 0 without counting every bucket.
  bool IsEmpty() const;
  // Changes whenever a key is added or the set is emptied, and is never the
  // same for two different sets: a memo of answers read from the set keeps it
  // and knows when to drop them. 0 for a set that never changed.
  uint64_t Generation() const { return FGeneration; }

  const Text& CallerID() const { return FCallerID; }
  // The bucket of the lower-case image of a non-empty `key` (0 to 511).
  static int32_t BucketIndex(TextView key);
  // For diagnostics and tests: the bucket, or nullptr before its first key.
  const TFastStringCacheSub* Bucket(int32_t index) const { return FData ? FData->At(index) : nullptr; }

 private:
  // The buckets holding keys, and where each bucket lies among them (0 for
  // none, else the place + 1), so that a set of a few keys keeps no table of
  // 513 pointers.
  struct TBuckets {
    std::array<uint16_t, BucketCount> placeOf{};
    std::vector<std::unique_ptr<TFastStringCacheSub>> held;
    TFastStringCacheSub* At(int32_t index) const {
      const uint16_t at = placeOf[static_cast<size_t>(index)];
      return at == 0 ? nullptr : held[at - 1u].get();
    }
  };

  void Changed();

  int32_t FInitialSize;
  Text FCallerID;
  uint64_t FGeneration = 0;
  std::bitset<256> FLenTable;
  // From the first key on: a set that stays empty (most of a program's memos) costs no bucket table.
  std::unique_ptr<TBuckets> FData;
};
