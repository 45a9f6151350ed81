#include "foundation/containers/FoldedTextMap.h"

#include <algorithm>
#include <utility>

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
    if (e.hash == hash && IsFoldedImage(FStore.View(e.offset, e.keyLength), query))
      return static_cast<int64_t>(at);
  }
}

bool FoldedTextMap::Find(TextView query, Text& value) const {
  TextView held;
  if (!FindView(query, held)) return false;
  value.assign(held);
  return true;
}

bool FoldedTextMap::FindView(TextView query, TextView& value) const {
  const int64_t at = Locate(query);
  if (at < 0) return false;
  const Entry& e = FTable[static_cast<size_t>(at)];
  value = ValueOf(e);
  return true;
}

void FoldedTextMap::Append(Entry& e, TextView key, TextView value, bool fold) {
  const bool shared = FValues != nullptr;
  e.keyLength = static_cast<uint32_t>(key.size());
  e.valueLength = shared ? FValues->Intern(value) : static_cast<uint32_t>(value.size());
  char16_t* out = FStore.Reserve(key.size() + (shared ? 0 : value.size()), e.offset);
  if (fold)
    for (char16_t c : key) *out++ = GLOB_LowerCaseTable[c];
  else
    out = std::copy(key.begin(), key.end(), out);
  if (!shared) std::copy(value.begin(), value.end(), out);
}

bool FoldedTextMap::Set(TextView key, TextView value) {
  if ((FCount + 1) * 2 > FTable.size()) Rebuild(FTable.size() * 2, false);
  const uint32_t hash = static_cast<uint32_t>(FoldedTextHash()(FoldedQuery{key}));
  const size_t mask = FTable.size() - 1;
  size_t at = hash & mask;
  for (; FTable[at].keyLength != 0; at = (at + 1) & mask) {
    Entry& e = FTable[at];
    if (e.hash != hash || !IsFoldedImage(FStore.View(e.offset, e.keyLength), key)) continue;
    if (ValueOf(e) == value) return false;
    if (FValues != nullptr) {
      e.valueLength = FValues->Intern(value);
    } else if (value.size() <= e.valueLength) {
      std::copy(value.begin(), value.end(), FStore.At(e.offset) + e.keyLength);
      FGarbage += e.valueLength - value.size();
      e.valueLength = static_cast<uint32_t>(value.size());
    } else {
      FGarbage += e.keyLength + e.valueLength;
      Append(e, key, value, true);
    }
    if (FGarbage > FStore.Used() / 2) Rebuild(FTable.size(), true);
    return true;
  }
  FTable[at].hash = hash;
  Append(FTable[at], key, value, true);
  ++FCount;
  return true;
}

void FoldedTextMap::Rebuild(size_t tableSize, bool compact) {
  TEntryTable oldTable(tableSize, Entry{0, 0, 0, 0});
  oldTable.swap(FTable);
  TChunkedTextStore oldStore;
  if (compact) {
    std::swap(oldStore, FStore);
    FGarbage = 0;
  }
  const size_t mask = FTable.size() - 1;
  for (const Entry& old : oldTable) {
    if (old.keyLength == 0) continue;
    size_t at = old.hash & mask;
    while (FTable[at].keyLength != 0) at = (at + 1) & mask;
    if (!compact) {
      FTable[at] = old;
      continue;
    }
    FTable[at].hash = old.hash;
    if (FValues != nullptr) {
      FTable[at].keyLength = old.keyLength;
      FTable[at].valueLength = old.valueLength;
      const TextView key = oldStore.View(old.offset, old.keyLength);
      std::copy(key.begin(), key.end(), FStore.Reserve(key.size(), FTable[at].offset));
      continue;
    }
    Append(FTable[at], oldStore.View(old.offset, old.keyLength),
           TextView(oldStore.At(old.offset) + old.keyLength, old.valueLength), false);
  }
}

// A grown table goes back to the kept blocks for the next growth to take.
void FoldedTextMap::Clear() {
  if (FTable.size() == FInitialTableSize)
    FTable.assign(FInitialTableSize, Entry{0, 0, 0, 0});
  else
    TEntryTable(FInitialTableSize, Entry{0, 0, 0, 0}).swap(FTable);
  FStore.Clear();
  FCount = 0;
  FGarbage = 0;
}

void FoldedTextMap::PackTable() {
  size_t size = 8;
  while (size * 3 < FCount * 4) size *= 2;
  if (size < FTable.size()) Rebuild(size, false);
}

// The texts are copied in table order into chunks cut to fit them, never more
// than a full chunk apart from a longer text alone, so that the offsets still
// reach them.
void FoldedTextMap::ShrinkToFit() {
  size_t live = 0;
  for (const Entry& e : FTable) live += StoredLength(e);
  if (live == FStore.Held()) return;
  TChunkedTextStore packed;
  size_t at = 0;
  while (at < FTable.size()) {
    size_t units = 0;
    size_t end = at;
    for (; end < FTable.size(); ++end) {
      const size_t length = StoredLength(FTable[end]);
      if (units != 0 && units + length > TChunkedTextStore::ChunkUnits) break;
      units += length;
    }
    if (units != 0) packed.StartChunk(units);
    for (; at < end; ++at) {
      Entry& e = FTable[at];
      if (e.keyLength == 0) continue;
      const TextView text = FStore.View(e.offset, static_cast<uint32_t>(StoredLength(e)));
      std::copy(text.begin(), text.end(), packed.Reserve(text.size(), e.offset));
    }
  }
  std::swap(FStore, packed);
  FGarbage = 0;
}
