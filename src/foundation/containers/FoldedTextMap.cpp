#include "foundation/containers/FoldedTextMap.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/SameBeginning.h"

namespace {

size_t TableSizeFor(size_t capacity) {
  size_t size = 8;
  while (size < capacity * 2) size *= 2;
  return size;
}

}  // namespace

FoldedTextMap::FoldedTextMap(size_t capacity)
    : FTable(TableSizeFor(capacity), Entry{0, 0, 0, 0}), FInitialTableSize(FTable.size()) {}

template <typename Same>
inline bool FoldedTextMap::KeyMatches(const Entry& e, TextView query, Same same) const {
  if (!FPacked) return same(FStore.View(e.offset, e.keyLength), query);
  if (e.keyLength != query.size()) return false;
  // Each text of the chain holds the units from its shared count on: the walk
  // compares only those not compared yet, from the end, as plain keys are.
  size_t end = query.size();
  for (uint32_t at = e.offset;; at = PackedBase(FStore.At(at))) {
    const char16_t* head = FStore.At(at);
    const size_t shared = PackedShared(head);
    if (shared < end) {
      if (!same(TextView(head + kPackedHead, end - shared), query.substr(shared, end - shared))) return false;
      end = shared;
    }
    if (end == 0) return true;
  }
}

template <typename Same>
inline int64_t FoldedTextMap::Probe(uint32_t hash, TextView query, Same same) const {
  const size_t mask = FTable.size() - 1;
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Entry& e = FTable[at];
    if (e.keyLength == 0) return -1;
    if (e.hash == hash && KeyMatches(e, query, same)) return static_cast<int64_t>(at);
  }
}

int64_t FoldedTextMap::Locate(TextView query) const {
  if (query.empty()) return -1;
  if (query.size() > kShortKeyUnits)
    return Probe(folded_text_detail::HashQuery(query), query,
                 [](TextView stored, TextView part) { return IsFoldedImage(stored, part); });
  // Folded once, while hashed: each key it meets is then compared as memory.
  char16_t image[kShortKeyUnits];
  return LocateFolded(TextView(image, query.size()), HashFolding(query, image));
}

int64_t FoldedTextMap::LocateFolded(TextView folded, uint32_t hash) const {
  return Probe(hash, folded, [](TextView stored, TextView part) { return SameCodeUnits(stored, part); });
}

uint32_t FoldedTextMap::HashFolding(TextView key, char16_t* image) {
  return folded_text_detail::HashQueryKeepingImage(key, image);
}

TextView FoldedTextMap::KeyIn(const TChunkedTextStore& store, bool packed, const Entry& e, Text& whole) {
  if (!packed) return store.View(e.offset, e.keyLength);
  whole.resize(e.keyLength);
  size_t end = e.keyLength;
  for (uint32_t at = e.offset; end != 0; at = PackedBase(store.At(at))) {
    const char16_t* head = store.At(at);
    const size_t shared = PackedShared(head);
    if (shared >= end) continue;
    std::copy_n(head + kPackedHead, end - shared, whole.begin() + static_cast<std::ptrdiff_t>(shared));
    end = shared;
  }
  return whole;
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
  value = ValueOf(FTable[static_cast<size_t>(at)]);
  return true;
}

bool FoldedTextMap::FindViewHashed(TextView folded, uint32_t hash, TextView& value) const {
  const int64_t at = LocateFolded(folded, hash);
  if (at < 0) return false;
  value = ValueOf(FTable[static_cast<size_t>(at)]);
  return true;
}

void FoldedTextMap::Append(Entry& e, TextView key, TextView value) {
  const bool shared = FValues != nullptr;
  e.keyLength = static_cast<uint32_t>(key.size());
  e.valueLength = shared ? FValues->Intern(value) : static_cast<uint32_t>(value.size());
  char16_t* out = FStore.Reserve(key.size() + (shared ? 0 : value.size()), e.offset);
  out = std::copy(key.begin(), key.end(), out);
  if (!shared) std::copy(value.begin(), value.end(), out);
}

template <typename Use>
auto FoldedTextMap::WithImage(TextView key, Use use) {
  char16_t shortImage[kShortKeyUnits];
  Text longImage;
  char16_t* image = shortImage;
  if (key.size() > kShortKeyUnits) {
    longImage.resize(key.size());
    image = longImage.data();
  }
  const uint32_t hash = HashFolding(key, image);
  return use(TextView(image, key.size()), hash);
}

// The key is folded once, while it is hashed: the probe then compares and the
// store copies its image as it is.
bool FoldedTextMap::Set(TextView key, TextView value) {
  return WithImage(key, [&](TextView folded, uint32_t hash) { return SetHashed(folded, hash, value); });
}

bool FoldedTextMap::FindViewElseSet(TextView key, TextView value, TextView& held) {
  return WithImage(key, [&](TextView folded, uint32_t hash) {
    if (FindViewHashed(folded, hash, held)) return true;
    SetHashed(folded, hash, value);
    return false;
  });
}

bool FoldedTextMap::SetHashed(TextView folded, uint32_t hash, TextView value) {
  if (FPacked) {
    const int64_t held = LocateFolded(folded, hash);
    if (held >= 0 && SameCodeUnits(ValueOf(FTable[static_cast<size_t>(held)]), value)) return false;
    Rebuild(FTable.size(), true);  // every key whole again
  }
  if ((FCount + 1) * 2 > FTable.size()) Rebuild(FTable.size() * 2, false);
  const size_t mask = FTable.size() - 1;
  size_t at = hash & mask;
  for (; FTable[at].keyLength != 0; at = (at + 1) & mask) {
    Entry& e = FTable[at];
    if (e.hash != hash || !SameCodeUnits(FStore.View(e.offset, e.keyLength), folded)) continue;
    if (SameCodeUnits(ValueOf(e), value)) return false;
    if (FValues != nullptr) {
      e.valueLength = FValues->Intern(value);
    } else if (value.size() <= e.valueLength) {
      std::copy(value.begin(), value.end(), FStore.At(e.offset) + e.keyLength);
      FGarbage += e.valueLength - value.size();
      e.valueLength = static_cast<uint32_t>(value.size());
    } else {
      FGarbage += e.keyLength + e.valueLength;
      Append(e, folded, value);
    }
    if (FGarbage > FStore.Used() / 2) Rebuild(FTable.size(), true);
    return true;
  }
  FTable[at].hash = hash;
  Append(FTable[at], folded, value);
  ++FCount;
  return true;
}

void FoldedTextMap::Rebuild(size_t tableSize, bool compact) {
  TEntryTable oldTable(tableSize, Entry{0, 0, 0, 0});
  oldTable.swap(FTable);
  TChunkedTextStore oldStore;
  const bool wasPacked = FPacked;
  if (compact) {
    std::swap(oldStore, FStore);
    FGarbage = 0;
    FPacked = false;
  }
  const size_t mask = FTable.size() - 1;
  Text whole;
  for (const Entry& old : oldTable) {
    if (old.keyLength == 0) continue;
    size_t at = old.hash & mask;
    while (FTable[at].keyLength != 0) at = (at + 1) & mask;
    if (!compact) {
      FTable[at] = old;
      continue;
    }
    FTable[at].hash = old.hash;
    const TextView key = KeyIn(oldStore, wasPacked, old, whole);
    if (FValues != nullptr) {
      FTable[at].keyLength = old.keyLength;
      FTable[at].valueLength = old.valueLength;
      std::copy(key.begin(), key.end(), FStore.Reserve(key.size(), FTable[at].offset));
      continue;
    }
    Append(FTable[at], key, TextView(ValueStart(oldStore, wasPacked, old), old.valueLength));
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
  FPacked = false;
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
  if (FPacked) return;  // held without unused room already
  if (PackKeys()) return;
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

// Each key is held as the units it adds to the key stored before it (keys come
// in runs that share their folders: a program's items one after another, or an
// item's parents), with a key held whole at least every kMostPackedDepth-th
// one, so that a chain stays short. The texts go into chunks cut to fit them,
// as ShrinkToFit's are.
bool FoldedTextMap::PackKeys() {
  if (FCount < 2) return false;
  // Offset above index: plain numbers sort without a look into the table; the
  // rest of a slot is filled in once the order is known.
  struct TSlot {
    uint64_t offsetAndIndex;
    uint32_t shared;  // key units taken from the key before
    uint32_t length;  // units the entry takes packed
  };
  std::vector<TSlot> slots;
  slots.reserve(FCount);
  for (uint32_t i = 0; i < FTable.size(); ++i)
    if (FTable[i].keyLength != 0) slots.push_back(TSlot{static_cast<uint64_t>(FTable[i].offset) << 32 | i, 0, 0});
  std::sort(slots.begin(), slots.end(),
            [](const TSlot& a, const TSlot& b) { return a.offsetAndIndex < b.offsetAndIndex; });
  const auto entryOf = [this](const TSlot& s) -> Entry& { return FTable[static_cast<uint32_t>(s.offsetAndIndex)]; };
  size_t plain = 0;
  size_t packed = 0;
  uint32_t depth = 0;  // of the chain that ends at the key before
  TextView keyBefore;
  for (size_t k = 0; k < slots.size(); ++k) {
    TSlot& s = slots[k];
    const Entry& e = entryOf(s);
    const TextView key = FStore.View(e.offset, e.keyLength);
    if (k != 0 && depth < kMostPackedDepth)
      s.shared = static_cast<uint32_t>(std::min<size_t>(SameBeginningLength(keyBefore, key), 0xFFFF));
    depth = s.shared == 0 ? 1 : depth + 1;
    const uint32_t valueUnits = FValues != nullptr ? 0 : e.valueLength;
    s.length = kPackedHead + e.keyLength - s.shared + valueUnits;
    plain += e.keyLength + valueUnits;
    packed += s.length;
    keyBefore = key;
  }
  if (packed >= plain) return false;
  TChunkedTextStore store;
  uint32_t before = 0;  // where the key before lies in `store`
  for (size_t k = 0; k < slots.size();) {
    size_t units = 0;
    size_t end = k;
    for (; end < slots.size(); ++end) {
      if (units != 0 && units + slots[end].length > TChunkedTextStore::ChunkUnits) break;
      units += slots[end].length;
    }
    store.StartChunk(units);
    for (; k < end; ++k) {
      const TSlot& s = slots[k];
      Entry& e = entryOf(s);
      const TextView key = FStore.View(e.offset, e.keyLength);
      char16_t* out = store.Reserve(s.length, e.offset);
      out[0] = static_cast<char16_t>(s.shared);
      out[1] = static_cast<char16_t>(before & 0xFFFF);
      out[2] = static_cast<char16_t>(before >> 16);
      out = std::copy(key.begin() + s.shared, key.end(), out + kPackedHead);
      if (FValues == nullptr) {
        const TextView value(key.data() + key.size(), e.valueLength);
        std::copy(value.begin(), value.end(), out);
      }
      before = e.offset;
    }
  }
  std::swap(FStore, store);
  FGarbage = 0;
  FPacked = true;
  return true;
}
