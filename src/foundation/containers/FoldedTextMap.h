#pragma once
// An open-addressed hash map from lower-case text to text, the dictionary behind
// each slot of TFastStringStringDictionary. A table entry holds the key's hash and
// where its key and value lie in one character store, side by side, so a look-up
// reads the table and one stretch of memory. Queries are folded while they are
// hashed and compared (FoldedTextHash.h).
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
  size_t Size() const { return FCount; }
  void Clear();
  // Keeps the keys and values; gives back the room the texts' store holds beyond
  // them: replaced values, and the unused ends of its chunks.
  void ShrinkToFit();
  // Rebuilds the table at the smallest size that holds the entries at most three
  // quarters full, for a map read far more than it grows whose owner needs no
  // order of its keys: the order ForEachKey visits them in changes. The next
  // entry set grows the table back.
  void PackTable();

  template <typename Visit>
  void ForEachKey(Visit visit) const {
    for (const Entry& e : FTable)
      if (e.keyLength != 0) visit(FStore.View(e.offset, e.keyLength));
  }

 private:
  struct Entry {
    uint32_t hash;
    uint32_t offset;     // of the key in FStore; the value follows it
    uint32_t keyLength;  // 0 marks a free entry
    uint32_t valueLength;  // with shared values, the value's number in the pool
  };

  using TEntryTable = std::vector<Entry, TRecyclingAllocator<Entry>>;

  TextView ValueOf(const Entry& e) const {
    return FValues != nullptr ? FValues->View(e.valueLength) : TextView(FStore.At(e.offset) + e.keyLength, e.valueLength);
  }
  // Code units the entry holds in FStore.
  size_t StoredLength(const Entry& e) const {
    return e.keyLength == 0 ? 0 : e.keyLength + (FValues != nullptr ? 0 : e.valueLength);
  }
  // The index of the entry of `query`, or -1.
  int64_t Locate(TextView query) const;
  // `fold`: the key goes in as its lower-case image.
  void Append(Entry& e, TextView key, TextView value, bool fold);
  // Re-inserts every entry into a table of `tableSize` entries; with `compact`
  // the store is copied without its garbage too.
  void Rebuild(size_t tableSize, bool compact);

  TEntryTable FTable;  // size is a power of two, at most half full
  TChunkedTextStore FStore;
  size_t FCount = 0;
  size_t FGarbage = 0;  // code units of replaced values still in FStore
  size_t FInitialTableSize;
  TTextPool* FValues = nullptr;
};
