#include "foundation/containers/FastRingBuffer.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"

uint32_t FastRingBufferHash(TextView key) { return FastRingBufferHash(key, TextView()); }

uint32_t FastRingBufferHash(TextView head, TextView tail) {
  const size_t n = head.size() + tail.size();
  if (n == 0) return 0;
  uint32_t h = 65535u - GLOB_LowerCaseTable2[head.empty() ? tail[0] : head[0]] + 13u * static_cast<uint32_t>(n);
  // Every fifth unit from the second on, the head's and then the tail's.
  size_t k = 1;
  for (; k < head.size(); k += 5) h += GLOB_LowerCaseTable2[head[k]];
  for (k -= head.size(); k < tail.size(); k += 5) h += GLOB_LowerCaseTable2[tail[k]];
  return h % static_cast<uint32_t>(TFastRingBuffer::HashSize);
}

namespace {

constexpr uint64_t kChainMultiplier = 0x9E3779B97F4A7C15ull;
// Bit 5 of each lane: the one bit lowering an ASCII letter sets, so that a
// lane without it is the same for every spelling of a unit.
constexpr uint64_t kCaseBits = 0x0020002000200020ull;
constexpr uint64_t kAboveAsciiLanes = 0xFF80FF80FF80FF80ull;
constexpr size_t kJoinedOnStack = 256;

uint64_t RawQuad(const char16_t* units) {
  uint64_t word;
  std::memcpy(&word, units, sizeof word);
  return word;
}

// Four units as one word of lanes of their lower-case images.
uint64_t FoldedQuad(const char16_t* units) {
  char16_t folded[4];
  for (size_t k = 0; k < 4; ++k) folded[k] = GLOB_LowerCaseTable[units[k]];
  return RawQuad(folded);
}

// The same less bit 5 of each lane, which an ASCII word needs no table for
// (lowering sets no other bit of it): a function of the folded units alone,
// so every spelling of a key takes one chain.
uint64_t CaselessQuad(const char16_t* units) {
  const uint64_t word = RawQuad(units);
  return ((word & kAboveAsciiLanes) == 0 ? word : FoldedQuad(units)) & ~kCaseBits;
}

// Sixteen units a step, mixed once, as long as sixteen are left: the paths
// some rings are asked about are long; then eight; the units after the last
// whole step as the key's last four, overlapping it, when the key has four.
uint32_t ChainHashOf(TextView key) {
  const char16_t* units = key.data();
  const size_t n = key.size();
  uint64_t h = kChainMultiplier ^ n;
  size_t k = 0;
  for (; k + 16 <= n; k += 16) {
    uint64_t a = RawQuad(units + k), b = RawQuad(units + k + 4);
    uint64_t c = RawQuad(units + k + 8), d = RawQuad(units + k + 12);
    if (((a | b | c | d) & kAboveAsciiLanes) != 0) {
      a = FoldedQuad(units + k);
      b = FoldedQuad(units + k + 4);
      c = FoldedQuad(units + k + 8);
      d = FoldedQuad(units + k + 12);
    }
    h = (h ^ (a & ~kCaseBits) ^ std::rotl(b & ~kCaseBits, 29) ^ std::rotl(c & ~kCaseBits, 13) ^
         std::rotl(d & ~kCaseBits, 43)) *
        kChainMultiplier;
  }
  for (; k + 8 <= n; k += 8) {
    uint64_t a = RawQuad(units + k), b = RawQuad(units + k + 4);
    if (((a | b) & kAboveAsciiLanes) != 0) {
      a = FoldedQuad(units + k);
      b = FoldedQuad(units + k + 4);
    }
    h = (h ^ (a & ~kCaseBits) ^ std::rotl(b & ~kCaseBits, 29)) * kChainMultiplier;
  }
  if (k + 4 <= n) {
    h = (h ^ CaselessQuad(units + k)) * kChainMultiplier;
    k += 4;
  }
  if (k < n && n >= 4) {
    h = (h ^ CaselessQuad(units + n - 4)) * kChainMultiplier;
  } else {
    for (; k < n; ++k) h = (h ^ (GLOB_LowerCaseTable[units[k]] & ~0x20u)) * kChainMultiplier;
  }
  h ^= h >> 29;
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The chain a key is filed in, from every unit of the joined key four at a
// time. Only which chain holds a key depends on it, never which answers are
// kept or found.
uint32_t ChainHash(TextView head, TextView tail) {
  if (tail.empty()) return ChainHashOf(head);
  if (head.empty()) return ChainHashOf(tail);
  const size_t length = head.size() + tail.size();
  if (length > kJoinedOnStack) return ChainHashOf(Text(head).append(tail));
  char16_t joined[kJoinedOnStack];
  std::memcpy(joined, head.data(), head.size() * sizeof(char16_t));
  std::memcpy(joined + head.size(), tail.data(), tail.size() * sizeof(char16_t));
  return ChainHashOf(TextView(joined, length));
}

}  // namespace

namespace {

// Each ring counts its answers from a start of its own, so that no place one
// ring handed out is held by a ring made later at the same address.
uint64_t NewRingStart() {
  static std::atomic<uint64_t> rings{0};
  return rings.fetch_add(1) << 40;
}

}  // namespace

TFastRingBuffer::TFastRingBuffer(int32_t size)
    : FSize((size < 0 ? 0 : size) + 1), FStored(NewRingStart()), FEmptiedAt(FStored), FUseHash(FSize > 16) {
  // Counted from the ring's own start too: a caller that stamps what it kept
  // with the count must not find it standing under a ring made later at the
  // same address.
  FChanges = FStored;
}

// Two chain heads a slot keep the chains short; the hash's range bounds the table.
size_t TFastRingBuffer::HashTableSizeFor(int32_t slots) {
  size_t size = 16;
  while (size < static_cast<size_t>(slots) * 2 && size < static_cast<size_t>(HashSize)) size *= 2;
  return size;
}

void TFastRingBuffer::MakeRoomAtTail() {
  const auto tail = static_cast<size_t>(FTail);
  if (tail < FKeysArr.size()) return;
  const size_t slots = std::min(static_cast<size_t>(FSize) + 1, std::max<size_t>(tail + 1, FKeysArr.size() * 2));
  FKeysArr.resize(slots);
  FLinks.resize(slots);
  if (FUseHash && FHashTable.empty()) FHashTable.assign(HashTableSizeFor(FSize), 0);
}

bool TFastRingBuffer::SameKey(int32_t slot, TextView head, TextView tail) const {
  const TextView stored = FKeysArr[static_cast<size_t>(slot)];
  if (stored.size() != head.size() + tail.size()) return false;
  // Most keys come whole: no tail to compare.
  if (tail.empty()) return IsFoldedImage(stored, head);
  return IsFoldedImage(stored.substr(0, head.size()), head) && IsFoldedImage(stored.substr(head.size()), tail);
}

void TFastRingBuffer::Unlink(int32_t slot) {
  const TSlotLink& gone = FLinks[static_cast<size_t>(slot)];
  int32_t& head = FHashTable[gone.hash & static_cast<uint32_t>(FHashTable.size() - 1)];
  if (head == slot) {
    head = gone.next;
    return;
  }
  for (int32_t at = head; at != 0; at = FLinks[static_cast<size_t>(at)].next) {
    if (FLinks[static_cast<size_t>(at)].next == slot) {
      FLinks[static_cast<size_t>(at)].next = gone.next;
      return;
    }
  }
}

bool TFastRingBuffer::Add(TextView key, bool value) { return Add(key, value, TProbe{}); }

bool TFastRingBuffer::Add(TextView key, bool value, const TProbe& probe) {
  if (key.empty()) return true;
  MakeRoomAtTail();
  // Folded into the slot's own room, which a full ring reuses.
  Text& stored = FKeysArr[static_cast<size_t>(FTail)];
  stored.assign(key);
  FastLowerCaseInPlace(stored);
  if (!FUseHash) return Store(key.size(), 0, value);
  return Store(key.size(), probe.hashed ? probe.chainHash : ChainHash(key, TextView()), value);
}

bool TFastRingBuffer::AddFolded(TextView foldedKey, bool value) { return AddFolded(foldedKey, TextView(), value); }

bool TFastRingBuffer::AddFolded(TextView foldedKey, bool value, const TProbe& probe) {
  if (!probe.hashed) return AddFolded(foldedKey, TextView(), value);
  if (foldedKey.empty()) return true;
  MakeRoomAtTail();
  FKeysArr[static_cast<size_t>(FTail)].assign(foldedKey);
  return Store(foldedKey.size(), FUseHash ? probe.chainHash : 0, value);
}

bool TFastRingBuffer::AddFolded(TextView foldedHead, TextView foldedTail, bool value) {
  return AddFolded(foldedHead, foldedTail, value, TProbe{});
}

bool TFastRingBuffer::AddFolded(TextView foldedHead, TextView foldedTail, bool value, const TProbe& probe) {
  const size_t length = foldedHead.size() + foldedTail.size();
  if (length == 0) return true;
  MakeRoomAtTail();
  Text& stored = FKeysArr[static_cast<size_t>(FTail)];
  stored.reserve(length);
  stored.assign(foldedHead).append(foldedTail);
  if (!FUseHash) return Store(length, 0, value);
  return Store(length, probe.hashed ? probe.chainHash : ChainHash(foldedHead, foldedTail), value);
}

bool TFastRingBuffer::Store(size_t length, uint32_t hash, bool value) {
  ++FChanges;
  ++FStored;
  const int32_t slot = FTail;
  FLinks[static_cast<size_t>(slot)].value = value;
  if (length < LengthLimit) {
    if (length >= FLenTable.size())
      FLenTable.resize(std::min(std::max(length + 1, FLenTable.size() * 2), static_cast<size_t>(LengthLimit)), 0);
    ++FLenTable[length];
  }
  FTail = Next(FTail);
  if (FTail == FFirst) {
    if (FUseHash) {
      const size_t oldLength = FKeysArr[static_cast<size_t>(FFirst)].size();
      if (oldLength < LengthLimit && FLenTable[oldLength] > 0) --FLenTable[oldLength];
      Unlink(FFirst);
    }
    FFirst = Next(FFirst);
  }
  if (FUseHash) {
    int32_t& head = FHashTable[hash & static_cast<uint32_t>(FHashTable.size() - 1)];
    FLinks[static_cast<size_t>(slot)].hash = hash;
    FLinks[static_cast<size_t>(slot)].next = head;
    head = slot;
  }
  return true;
}

bool TFastRingBuffer::Exists(TextView key, bool& value) const { return Exists(key, TextView(), value); }

bool TFastRingBuffer::Exists(TextView key, bool& value, TProbe& probe) const {
  const int32_t slot = Find(key, TextView(), &probe);
  if (slot != 0) value = FLinks[static_cast<size_t>(slot)].value;
  return slot != 0;
}

bool TFastRingBuffer::Exists(TextView key, bool& value, TProbe& probe, uint64_t& place) const {
  const int32_t slot = Find(key, TextView(), &probe);
  if (slot == 0) return false;
  value = FLinks[static_cast<size_t>(slot)].value;
  // The newest answer sits just before the tail slot and was stored last.
  const int32_t behindTail = FTail > slot ? FTail - slot : FTail - slot + FSize;
  place = FStored + 1 - static_cast<uint64_t>(behindTail);
  return true;
}

bool TFastRingBuffer::Exists(TextView head, TextView tail, bool& value) const {
  const int32_t slot = Find(head, tail);
  if (slot != 0) value = FLinks[static_cast<size_t>(slot)].value;
  return slot != 0;
}

bool TFastRingBuffer::Exists(TextView head, TextView tail, bool& value, TProbe& probe) const {
  const int32_t slot = Find(head, tail, &probe);
  if (slot != 0) value = FLinks[static_cast<size_t>(slot)].value;
  return slot != 0;
}

int32_t TFastRingBuffer::Find(TextView head, TextView tail, TProbe* probe) const {
  const size_t length = head.size() + tail.size();
  if (length == 0 || FFirst == FTail) return 0;
  if (length < LengthLimit && (length >= FLenTable.size() || FLenTable[length] == 0)) return 0;
  if (FUseHash) {
    const uint32_t hash = ChainHash(head, tail);
    if (probe) *probe = {hash, true};
    // A key is filed under the hash of its lower-case image, which every spelling shares.
    const uint32_t chain = hash & static_cast<uint32_t>(FHashTable.size() - 1);
    for (int32_t slot = FHashTable[chain]; slot != 0; slot = FLinks[static_cast<size_t>(slot)].next)
      if (FLinks[static_cast<size_t>(slot)].hash == hash && SameKey(slot, head, tail)) return slot;
    return 0;
  }
  for (int32_t slot = FFirst; slot != FTail; slot = Next(slot))
    if (SameKey(slot, head, tail)) return slot;
  return 0;
}

void TFastRingBuffer::Release() {
  Clear();
  std::vector<Text>().swap(FKeysArr);
  std::vector<TSlotLink>().swap(FLinks);
  std::vector<int32_t>().swap(FHashTable);
}

void TFastRingBuffer::Clear() {
  ++FChanges;
  FEmptiedAt = FStored;
  FFirst = 1;
  FTail = 1;
  std::fill(FHashTable.begin(), FHashTable.end(), 0);
}
