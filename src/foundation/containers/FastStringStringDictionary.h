#pragma once
// TFastStringStringDictionary: a case-insensitive map from text to text for the
// engine's caches and indexes. Keys are split by length into 255 slots; each
// slot's presence filter, over the folded first, middle and last code units of
// its keys, answers most misses without hashing the whole key.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/containers/FoldedTextMap.h"
#include "foundation/containers/StringList.h"
#include "foundation/containers/TextPool.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringStringDictionarySub {
 public:
  // `expectedLength` is the slot number (1 to 255). With a `valuePool` the
  // values are held there (FoldedTextMap::ShareValues).
  TFastStringStringDictionarySub(TextView ownerCallerID, int32_t expectedLength, int32_t initialSize,
                                 TTextPool* valuePool = nullptr);

  // False when the key already held that value.
  bool AddValue(TextView key, TextView value);
  // TryGetView, and AddValue when it finds nothing, hashing the key once: true
  // and the held value in `held` when found; false once `value` is added.
  bool TryGetViewElseAdd(TextView key, TextView value, TextView& held);
  bool TryGetValue(TextView key, Text& value) const;
  bool TryGetView(TextView key, TextView& value) const;
  bool Exists(TextView key) const;
  void Clear();
  void ShrinkToFit() { FData.ShrinkToFit(); }
  void PackTable() { FData.PackTable(); }
  int32_t Count() const { return static_cast<int32_t>(FData.Size()); }
  void GetKeys(TStringList& list) const;
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    FData.ForEachKey(visit);
  }

  const Text& CallerID() const { return FCallerID; }
  int32_t FilterPosition() const { return FLenX; }

 private:
  // False when the filter proves `key` absent.
  bool MayExist(TextView key) const;
  // The two filter bits of a key (not shorter than FLenX), 12 bits each.
  uint32_t FilterBits(TextView key) const;

  static constexpr size_t FilterWords = 64;  // 4,096 bits

  Text FCallerID;
  int32_t FLenX;  // 1-based position of the middle code unit the filter reads
  std::array<uint64_t, FilterWords> FKeyBits{};
  FoldedTextMap FData;
};

// Values held once for several dictionaries, whose values are mostly the same
// few texts (the program indexes all name the same programs). Emptied when the
// last dictionary that put a value in it is emptied.
// Not safe across threads, like the dictionaries that share it.
class TSharedValuePool {
 private:
  friend class TFastStringStringDictionary;
  TTextPool FPool;
  int32_t FUsers = 0;  // the dictionaries holding values in it
};

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class TFastStringStringDictionary {
 public:
  static constexpr int32_t SlotCount = 255;

  TFastStringStringDictionary(Text callerID, int32_t initialSize);
  ~TFastStringStringDictionary();
  TFastStringStringDictionary(const TFastStringStringDictionary&) = delete;
  TFastStringStringDictionary& operator=(const TFastStringStringDictionary&) = delete;

  // For an index whose values are a few texts each given under many keys (a
  // program's ID): every value is held once, whatever the length of its keys,
  // in `shared` when given. Only while the dictionary has never held a key.
  void HoldValuesOnce(std::shared_ptr<TSharedValuePool> shared = nullptr);
  // For a dictionary whose keys are listed only while it grows, if ever:
  // ShrinkToFit packs its tables too, which changes the order GetKeys answers in.
  void AllowKeyReordering() { FKeyOrderFree = true; }

  void AddValue(TextView key, TextView value);
  // `value` is left unchanged when the answer is false.
  bool TryGetValue(TextView key, Text& value) const;
  // The same without a copy: the view holds until the dictionary changes.
  bool TryGetView(TextView key, TextView& value) const;
  // TryGetView, and AddValue when it finds nothing, hashing the key once: true
  // and the held value in `held` when found; false once `value` is added (or
  // when `key` is empty, which is never held).
  bool TryGetViewElseAdd(TextView key, TextView value, TextView& held);
  bool Exists(TextView key) const;
  // Clear keeps each slot's tables and first chunk for the refill; Release gives
  // them all back, for a map that stays empty a long while (between scans).
  void Clear();
  void Release();
  // Keeps every key and value; gives back the room the slots' texts hold beyond
  // them (and their tables', with AllowKeyReordering), for a map that stops
  // growing (a scan's indexes once it ends).
  void ShrinkToFit();
  TStringList GetKeys() const;
  // Each key as GetKeys lists it, without a copy: the view holds for the call
  // only, and the dictionary must not change meanwhile.
  template <typename Visit>
  void ForEachKey(Visit visit) const {
    for (int32_t slot = 1; slot <= SlotCount; ++slot)
      if (const TFastStringStringDictionarySub* sub = SubAt(slot)) sub->ForEachKey(visit);
  }
  int32_t Count() const;
  // Changes with every change of the content (and every Clear), so that a memo
  // of answers read from it can tell whether they still hold. Never the same
  // for two dictionaries, so a new one is not taken for an old one.
  uint64_t Generation() const { return FGeneration; }
  // Changes only when a held pair may be gone or altered (a value replaced,
  // Clear, Release), never when a key is added: a memo of pairs known to be held
  // can tell that they still are. Never the same for two dictionaries either.
  uint64_t HeldPairsGeneration() const { return FHeldPairsGeneration; }

  const Text& CallerID() const { return FCallerID; }
  // The slot that holds keys of `length` code units (length >= 1).
  static int32_t SlotFor(size_t length) { return length < 255 ? static_cast<int32_t>(length) : 255; }
  // For diagnostics and tests: the slot, or nullptr before its first key.
  const TFastStringStringDictionarySub* Slot(int32_t slot) const { return SubAt(slot); }

 private:
  TFastStringStringDictionarySub* SubAt(int32_t slot) const {
    const uint8_t at = FSubOfSlot[static_cast<size_t>(slot)];
    return at == 0 ? nullptr : FSubs[at - 1u].get();
  }
  // The slot of keys as long as `key` (not empty), made if it has none yet,
  // with the value pool in use for the key about to go in.
  TFastStringStringDictionarySub* SubToAdd(TextView key);

  int32_t FInitialSize;
  Text FCallerID;
  uint64_t FGeneration;
  uint64_t FHeldPairsGeneration;
  // Indexed 1 to 255 by slot: 0 for a slot without keys, else the place + 1 in
  // FSubs, so that a map holding a few lengths keeps no table of 255 pointers.
  std::array<uint8_t, SlotCount + 1> FSubOfSlot{};
  std::vector<std::unique_ptr<TFastStringStringDictionarySub>> FSubs;
  // Puts the dictionary among the pool's users, or takes it out; a pool without users is emptied.
  void UseValuePool();
  void LeaveValuePool(bool release);

  std::shared_ptr<TSharedValuePool> FValuePool;  // with HoldValuesOnce, shared by every slot
  bool FUsesValuePool = false;
  bool FKeyOrderFree = false;
};
