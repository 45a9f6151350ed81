#include "foundation/containers/FoldedTextMap.h"

#include <algorithm>

#include "foundation/text/FoldedTextHash.h"

namespace {

size_t TableSizeFor(size_t capacity) {
  size_t size = 8;
  while (size < capacity * 2) size *= 2;
  return size;
}

}  // namespace

FoldedTextMap::FoldedTextMap(size_t capacity)
    : FTable(TableSizeFor(capacity), Entry{0, 0, 0, 0}), FInitialTableSize(FTable.size()) {}

int64_t FoldedTextMap::Locate(TextView query) const {
  if (query.empty()) return -1;
  const uint32_t hash = static_cast<uint32_t>(FoldedTextHash()(FoldedQuery{query}));
  const size_t mask = FTable.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Entry& e = FTable[at];
    if (e.keyLength == 0) return -1;
    if (e.hash == hash && IsFoldedImage(TextView(FStore.data() + e.offset, e.keyLength), query))
      return static_cast<int64_t>(at);
  }
}

bool FoldedTextMap::Find(TextView query, Text& value) const {
  const int64_t at = Locate(query);
  if (at < 0) return false;
  const Entry& e = FTable[static_cast<size_t>(at)];
  value.assign(FStore.data() + e.offset + e.keyLength, e.valueLength);
  return true;
}

void FoldedTextMap::Append(Entry& e, TextView key, TextView value) {
  e.offset = static_cast<uint32_t>(FStore.size());
  e.keyLength = static_cast<uint32_t>(key.size());
  e.valueLength = static_cast<uint32_t>(value.size());
  FStore.insert(FStore.end(), key.begin(), key.end());
  FStore.insert(FStore.end(), value.begin(), value.end());
}

void FoldedTextMap::Set(TextView key, TextView value) {
  if ((FCount + 1) * 2 > FTable.size()) Rebuild(FTable.size() * 2);
  const uint32_t hash = static_cast<uint32_t>(FoldedTextHash()(key));
  const size_t mask = FTable.size() - 1;
  size_t at = hash & mask;
  for (; FTable[at].keyLength != 0; at = (at + 1) & mask) {
    Entry& e = FTable[at];
    if (e.hash != hash || TextView(FStore.data() + e.offset, e.keyLength) != key) continue;
    if (value.size() <= e.valueLength) {
      std::copy(value.begin(), value.end(), FStore.begin() + e.offset + e.keyLength);
      FGarbage += e.valueLength - value.size();
      e.valueLength = static_cast<uint32_t>(value.size());
    } else {
      FGarbage += e.keyLength + e.valueLength;
      Append(e, key, value);
    }
    if (FGarbage > FStore.size() / 2) Rebuild(FTable.size());
    return;
  }
  FTable[at].hash = hash;
  Append(FTable[at], key, value);
  ++FCount;
}

// Re-inserts every entry into a table of `tableSize` entries and a compacted store.
void FoldedTextMap::Rebuild(size_t tableSize) {
  std::vector<Entry> oldTable(tableSize, Entry{0, 0, 0, 0});
  oldTable.swap(FTable);
  std::vector<char16_t> oldStore;
  oldStore.swap(FStore);
  FStore.reserve(oldStore.size() - FGarbage);
  FGarbage = 0;
  const size_t mask = FTable.size() - 1;
  for (const Entry& old : oldTable) {
    if (old.keyLength == 0) continue;
    size_t at = old.hash & mask;
    while (FTable[at].keyLength != 0) at = (at + 1) & mask;
    FTable[at].hash = old.hash;
    Append(FTable[at], TextView(oldStore.data() + old.offset, old.keyLength),
           TextView(oldStore.data() + old.offset + old.keyLength, old.valueLength));
  }
}

void FoldedTextMap::Clear() {
  FTable.assign(FInitialTableSize, Entry{0, 0, 0, 0});
  FStore.clear();
  FCount = 0;
  FGarbage = 0;
}
