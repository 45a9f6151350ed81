#pragma once
// An open-addressed hash map from lower-case text to text, the dictionary behind
// each slot of TFastStringStringDictionary. A table entry holds the key's hash and
// where its key and value lie in one character store, side by side, so a look-up
// reads the table and one stretch of memory. Queries are folded while they are
// hashed and compared (FoldedTextHash.h). A map that stops growing may hold its
// keys front-coded (ShrinkToFit): the many paths that share their folders are
// stored once each, and its next change writes them out whole again.
#include <cstdint>
#include <vector>

#include "foundation/containers/ChunkedTextStore.h"
#include "foundation/containers/RecycledBlocks.h"
#include "foundation/containers/TextPool.h"
#include "foundation/text/Text.h"

// Not safe across threads while it changes; once built, its const look-ups may run in parallel.
class FoldedTextMap {
 public:
  explicit FoldedTextMap(size_t capacity = 0);

  // From now on the values are held in `pool` (which outlives the map and is
  // emptied only with it) and each entry keeps the number of its value. Only
  // while the map is empty.
  void ShareValues(TTextPool* pool) { FValues = pool; }

  // `key` is not empty and is stored as its lower-case image; replaces the value
  // of a key with the same image. False when the map already held that value.
  bool Set(TextView key, TextView value);
  // The value stored under the lower-case image of `query`; false when absent.
  bool Find(TextView query, Text& value) const;
  // The same, as a view of the stored value that holds until the map changes.
  bool FindView(TextView query, TextView& value) const;
  bool Contains(TextView query) const { return Locate(query) >= 0; }
  // For a caller that looks a key up and may then set it: the key is folded
  // and hashed once. Writes the lower-case image of `key` at `image` (room for
  // its units) and answers the hash the *Hashed calls take with that image.
  static uint32_t HashFolding(TextView key, char16_t* image);
  // As FindView and Set, for the lower-case image `folded` whose HashFolding is `hash`.
  bool FindViewHashed(TextView folded, uint32_t hash, TextView& value) const;
  bool SetHashed(TextView folded, uint32_t hash, TextView value);
  // FindView, and Set when it finds nothing, with one fold and hash of `key`:
  // true and the held value in `held` when found; false once `value` is set.
  bool FindViewElseSet(TextView key, TextView value, TextView& held);
  size_t Size() const { return FCount; }
  void Clear();
  // Keeps the keys and values; gives back the room the texts' store holds beyond
  // them: replaced values, and the unused ends of its chunks. Where it saves room,
  // each key is held as what it adds to the key stored before it: a look-up then
  // reads up to kMostPackedDepth texts, and the next change that writes lays
  // every key out whole again first.
  void ShrinkToFit();
  // Rebuilds the table at the smallest size that holds the entries at most three
  // quarters full, for a map read far more than it grows whose owner needs no
  // order of its keys: the order ForEachKey visits them in changes. The next
  // entry set grows the table back.
  void PackTable();

  template <typename Visit>
  void ForEachKey(Visit visit) const {
    Text whole;  // a front-coded key, put together
    for (const Entry& e : FTable)
      if (e.keyLength != 0) visit(KeyIn(FStore, FPacked, e, whole));
  }

  // A front-coded key is rebuilt from at most so many stored texts.
  static constexpr uint32_t kMostPackedDepth = 16;

 private:
  struct Entry {
    uint32_t hash;
    uint32_t offset;     // of the key in FStore; the value follows it
    uint32_t keyLength;  // 0 marks a free entry
    uint32_t valueLength;  // with shared values, the value's number in the pool
  };

  using TEntryTable = std::vector<Entry, TRecyclingAllocator<Entry>>;

  // A front-coded entry's text in the store: the units it shares with its base
  // key, where that base lies (0 with nothing shared), then its own units and
  // its value.
  static constexpr uint32_t kPackedHead = 3;
  static uint32_t PackedShared(const char16_t* head) { return head[0]; }
  static uint32_t PackedBase(const char16_t* head) { return head[1] | static_cast<uint32_t>(head[2]) << 16; }

  // Where an entry's value lies in `store` when the map holds it there.
  static const char16_t* ValueStart(const TChunkedTextStore& store, bool packed, const Entry& e) {
    const char16_t* at = store.At(e.offset);
    return packed ? at + kPackedHead + (e.keyLength - PackedShared(at)) : at + e.keyLength;
  }
  TextView ValueOf(const Entry& e) const {
    return FValues != nullptr ? FValues->View(e.valueLength) : TextView(ValueStart(FStore, FPacked, e), e.valueLength);
  }
  // The entry's key: a view of `store`, or of `whole` where it is put together.
  static TextView KeyIn(const TChunkedTextStore& store, bool packed, const Entry& e, Text& whole);
  // Whether the key of the entry is `query` as `same` compares a stored stretch with the query's.
  template <typename Same>
  bool KeyMatches(const Entry& e, TextView query, Same same) const;
  // The index of the entry of hash `hash` whose key `same` finds equal to `query`, or -1.
  template <typename Same>
  int64_t Probe(uint32_t hash, TextView query, Same same) const;
  // Front-codes the keys; false, changing nothing, when that would not take less room.
  bool PackKeys();
  // Code units the entry holds in FStore.
  size_t StoredLength(const Entry& e) const {
    return e.keyLength == 0 ? 0 : e.keyLength + (FValues != nullptr ? 0 : e.valueLength);
  }
  // The index of the entry of `query`, or -1.
  int64_t Locate(TextView query) const;
  // The index of the entry of the lower-case image `folded` of hash `hash`, or -1.
  int64_t LocateFolded(TextView folded, uint32_t hash) const;
  // `key` goes in as it is: the caller passes a lower-case image.
  void Append(Entry& e, TextView key, TextView value);
  // Keys up to this long are folded on the stack while Set hashes them.
  static constexpr size_t kShortKeyUnits = 256;
  // Answers `use(folded, hash)` with the lower-case image of `key` and its hash.
  template <typename Use>
  static auto WithImage(TextView key, Use use);
  // Re-inserts every entry into a table of `tableSize` entries; with `compact`
  // the store is copied without its garbage too.
  void Rebuild(size_t tableSize, bool compact);

  TEntryTable FTable;  // size is a power of two, at most half full
  TChunkedTextStore FStore;
  size_t FCount = 0;
  size_t FGarbage = 0;  // code units of replaced values still in FStore
  size_t FInitialTableSize;
  TTextPool* FValues = nullptr;
  bool FPacked = false;  // the keys are front-coded (PackKeys)
};
