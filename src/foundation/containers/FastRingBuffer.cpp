#include "foundation/containers/FastRingBuffer.h"

#include <algorithm>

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

// The chain a key is filed in. Keys of one length differ by a unit or two
// (a digit, a folder's letter), which a sum of samples rarely tells apart: every
// other unit, in order, and the last. Only which chain holds a key depends on
// it, never which answers are kept or found.
uint32_t ChainHash(TextView head, TextView tail) {
  uint32_t h = 2166136261u ^ static_cast<uint32_t>(head.size() + tail.size());
  auto mix = [&h](char16_t c) { h = (h ^ GLOB_LowerCaseTable[c]) * 16777619u; };
  size_t k = 0;
  for (; k < head.size(); k += 2) mix(head[k]);
  for (k -= head.size(); k < tail.size(); k += 2) mix(tail[k]);
  if (!tail.empty()) mix(tail.back());
  else if (!head.empty()) mix(head.back());
  return h ^ (h >> 15);
}

}  // namespace

TFastRingBuffer::TFastRingBuffer(int32_t size) : FSize((size < 0 ? 0 : size) + 1), FUseHash(FSize > 16) {}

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
  FValuesArr.resize(slots);
  if (!FUseHash) return;
  FKeysToHashArr.resize(slots);
  FNextArr.resize(slots);
  if (FHashTable.empty()) FHashTable.assign(HashTableSizeFor(FSize), 0);
}

bool TFastRingBuffer::SameKey(int32_t slot, TextView head, TextView tail) const {
  const TextView stored = FKeysArr[static_cast<size_t>(slot)];
  return stored.size() == head.size() + tail.size() && IsFoldedImage(stored.substr(0, head.size()), head) &&
         IsFoldedImage(stored.substr(head.size()), tail);
}

void TFastRingBuffer::Unlink(int32_t slot) {
  int32_t& head = FHashTable[FKeysToHashArr[static_cast<size_t>(slot)]];
  if (head == slot) {
    head = FNextArr[static_cast<size_t>(slot)];
    return;
  }
  for (int32_t at = head; at != 0; at = FNextArr[static_cast<size_t>(at)]) {
    if (FNextArr[static_cast<size_t>(at)] == slot) {
      FNextArr[static_cast<size_t>(at)] = FNextArr[static_cast<size_t>(slot)];
      return;
    }
  }
}

bool TFastRingBuffer::Add(TextView key, bool value) {
  if (key.empty()) return true;
  MakeRoomAtTail();
  // Folded into the slot's own room, which a full ring reuses.
  Text& stored = FKeysArr[static_cast<size_t>(FTail)];
  stored.assign(key);
  FastLowerCaseInPlace(stored);
  return Store(key.size(), FUseHash ? ChainHash(key, TextView()) : 0, value);
}

bool TFastRingBuffer::AddFolded(TextView foldedKey, bool value) { return AddFolded(foldedKey, TextView(), value); }

bool TFastRingBuffer::AddFolded(TextView foldedHead, TextView foldedTail, bool value) {
  const size_t length = foldedHead.size() + foldedTail.size();
  if (length == 0) return true;
  MakeRoomAtTail();
  Text& stored = FKeysArr[static_cast<size_t>(FTail)];
  stored.reserve(length);
  stored.assign(foldedHead).append(foldedTail);
  return Store(length, FUseHash ? ChainHash(foldedHead, foldedTail) : 0, value);
}

bool TFastRingBuffer::Store(size_t length, uint32_t hash, bool value) {
  ++FChanges;
  const int32_t slot = FTail;
  FValuesArr[static_cast<size_t>(slot)] = value;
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
    hash &= static_cast<uint32_t>(FHashTable.size() - 1);
    FKeysToHashArr[static_cast<size_t>(slot)] = hash;
    FNextArr[static_cast<size_t>(slot)] = FHashTable[hash];
    FHashTable[hash] = slot;
  }
  return true;
}

bool TFastRingBuffer::Exists(TextView key, bool& value) const { return Exists(key, TextView(), value); }

bool TFastRingBuffer::Exists(TextView head, TextView tail, bool& value) const {
  const int32_t slot = Find(head, tail);
  if (slot != 0) value = FValuesArr[static_cast<size_t>(slot)];
  return slot != 0;
}

int32_t TFastRingBuffer::Find(TextView head, TextView tail) const {
  const size_t length = head.size() + tail.size();
  if (length == 0 || FFirst == FTail) return 0;
  if (length < LengthLimit && (length >= FLenTable.size() || FLenTable[length] == 0)) return 0;
  if (FUseHash) {
    const uint32_t chain = ChainHash(head, tail) & static_cast<uint32_t>(FHashTable.size() - 1);
    for (int32_t slot = FHashTable[chain]; slot != 0; slot = FNextArr[static_cast<size_t>(slot)])
      if (SameKey(slot, head, tail)) return slot;
    return 0;
  }
  for (int32_t slot = FFirst; slot != FTail; slot = Next(slot))
    if (SameKey(slot, head, tail)) return slot;
  return 0;
}

void TFastRingBuffer::Release() {
  Clear();
  std::vector<Text>().swap(FKeysArr);
  std::vector<bool>().swap(FValuesArr);
  std::vector<uint32_t>().swap(FKeysToHashArr);
  std::vector<int32_t>().swap(FNextArr);
  std::vector<int32_t>().swap(FHashTable);
}

void TFastRingBuffer::Clear() {
  ++FChanges;
  FFirst = 1;
  FTail = 1;
  std::fill(FHashTable.begin(), FHashTable.end(), 0);
}
