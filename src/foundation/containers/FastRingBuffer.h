#pragma once
// TFastRingBuffer: a bounded first-in-first-out memo of recent Boolean answers
// keyed by text (ignoring case). When full, the oldest answer is forgotten.
#include <cstdint>
#include <vector>

#include "foundation/text/Text.h"

uint32_t FastRingBufferHash(TextView key);
// The hash of the key `head` followed by `tail`, without joining them.
uint32_t FastRingBufferHash(TextView head, TextView tail);

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastRingBuffer {
 public:
  static constexpr int32_t HashSize = 2048;
  static constexpr int32_t LengthLimit = 2047;  // keys this long or longer are not counted

  explicit TFastRingBuffer(int32_t size);

  // What a look-up learnt of its key that storing the same key's answer next
  // can reuse: a missed key is often stored at once.
  struct TProbe {
    uint32_t chainHash = 0;
    bool hashed = false;
  };

  // True and the stored answer when `key` is in the ring; `value` unchanged otherwise.
  bool Exists(TextView key, bool& value) const;
  // As Exists; `probe` keeps what Add(key, ..., probe) may reuse.
  bool Exists(TextView key, bool& value, TProbe& probe) const;
  // As Exists with `probe`; when found, `place` tells the answer apart from
  // every other this ring or another has stored, for Holds.
  bool Exists(TextView key, bool& value, TProbe& probe, uint64_t& place) const;
  // Whether the answer found at `place` is still held: until Capacity() more
  // are stored or the ring is emptied. Its key's look-up finds it as long as
  // that key is not stored again.
  bool Holds(uint64_t place) const { return place > FEmptiedAt && FStored - place < static_cast<uint64_t>(Capacity()); }
  // Stores the answer without looking for an earlier entry of the same key.
  bool Add(TextView key, bool value);
  // As Add, for the key `probe` was filled by.
  bool Add(TextView key, bool value, const TProbe& probe);
  // As Add, for a key already in lower case: stored without folding it again.
  bool AddFolded(TextView foldedKey, bool value);
  // As AddFolded, for the key whose look-up filled `probe`, in any case: the
  // chain a key is filed in does not depend on its case.
  bool AddFolded(TextView foldedKey, bool value, const TProbe& probe);
  // As Exists and AddFolded for the key `head` followed by `tail`, which the
  // caller need not join.
  bool Exists(TextView head, TextView tail, bool& value) const;
  bool AddFolded(TextView foldedHead, TextView foldedTail, bool value);
  // The same with what the look-up learnt, for a key stored after it is missed.
  bool Exists(TextView head, TextView tail, bool& value, TProbe& probe) const;
  bool AddFolded(TextView foldedHead, TextView foldedTail, bool value, const TProbe& probe);
  void Clear();
  // As Clear, and the ring gives back its slots' room and texts too: for a ring
  // that stays empty a long while (between scans).
  void Release();
  bool Empty() const { return FFirst == FTail; }

  // Grows with every answer stored and every emptying: while it stays the
  // same, the ring holds the same answers. No other ring, of now or later,
  // reports a count this one has.
  uint64_t Changes() const { return FChanges; }

  int32_t Capacity() const { return FSize - 1; }
  bool UsesHash() const { return FUseHash; }

 private:
  static size_t HashTableSizeFor(int32_t slots);
  // Before an answer goes into the tail slot: the slots' tables grow with the
  // answers held, so a ring that is never filled (most programs' own memos)
  // holds room for the few answers it has; the chains' heads are made whole
  // with the first answer.
  void MakeRoomAtTail();
  // Files the answer of the key just placed in the tail slot.
  bool Store(size_t length, uint32_t hash, bool value);
  // The slot holding the key `head` followed by `tail`; 0 when none. The key's
  // chain hash goes to `probe` when one is given and the hash was taken.
  int32_t Find(TextView head, TextView tail, TProbe* probe = nullptr) const;
  bool SameKey(int32_t slot, TextView head, TextView tail) const;
  void Unlink(int32_t slot);
  int32_t Next(int32_t slot) const { return slot == FSize ? 1 : slot + 1; }

  // All a slot holds but its key, in one place: a chain's walk reads one
  // entry a slot, and the key only where the whole hash matches.
  struct TSlotLink {
    uint32_t hash = 0;  // the key's chain hash, whole; with hash chains only
    int32_t next = 0;   // the next slot of its chain; 0 ends it
    bool value = false;
  };

  // Slots 1 to FSize, as far as answers have reached; index 0 is unused.
  std::vector<Text> FKeysArr;
  std::vector<TSlotLink> FLinks;
  int32_t FFirst = 1;
  int32_t FTail = 1;
  int32_t FSize;
  uint64_t FChanges = 0;
  // Answers stored, counted from a start of this ring's own, and the count when
  // it was last emptied: the places of the answers held lie between the two.
  uint64_t FStored;
  uint64_t FEmptiedAt;
  bool FUseHash;
  // Heads of the hash chains: a power of two up to HashSize, about twice the
  // slots, so a small ring's table is small; the hash is taken modulo its size.
  std::vector<int32_t> FHashTable;
  // Answers held per key length; only as long as the longest key seen so far.
  std::vector<int32_t> FLenTable;
};
