#include "foundation/containers/FastRingBuffer.h"

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"

uint32_t FastRingBufferHash(TextView key) {
  if (key.empty()) return 0;
  const uint32_t n = static_cast<uint32_t>(key.size());
  uint32_t h = 65535u - GLOB_LowerCaseTable2[key[0]] + 13u * n;
  for (size_t k = 2; k <= key.size(); k += 5) h += GLOB_LowerCaseTable2[key[k - 1]];
  return h % static_cast<uint32_t>(TFastRingBuffer::HashSize);
}

TFastRingBuffer::TFastRingBuffer(int32_t size) : FSize((size < 0 ? 0 : size) + 1), FUseHash(FSize > 16) {
  const size_t slots = static_cast<size_t>(FSize) + 1;
  FKeysArr.resize(slots);
  FValuesArr.resize(slots);
  FKeysToHashArr.resize(slots);
  if (FUseHash) FNextArr.resize(slots);
}

bool TFastRingBuffer::SameKey(int32_t slot, TextView key) const {
  return IsFoldedImage(FKeysArr[static_cast<size_t>(slot)], key);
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
  // Folded into the slot's own room, which a full ring reuses.
  Text& stored = FKeysArr[static_cast<size_t>(FTail)];
  stored.assign(key);
  for (char16_t& c : stored) c = GLOB_LowerCaseTable[c];
  return Store(key, value);
}

bool TFastRingBuffer::AddFolded(TextView foldedKey, bool value) {
  if (foldedKey.empty()) return true;
  FKeysArr[static_cast<size_t>(FTail)].assign(foldedKey);
  return Store(foldedKey, value);
}

bool TFastRingBuffer::Store(TextView key, bool value) {
  const int32_t slot = FTail;
  FValuesArr[static_cast<size_t>(slot)] = value;
  if (key.size() < LengthLimit) ++FLenTable[key.size()];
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
    const uint32_t h = FastRingBufferHash(key);
    FKeysToHashArr[static_cast<size_t>(slot)] = h;
    FNextArr[static_cast<size_t>(slot)] = FHashTable[h];
    FHashTable[h] = slot;
  }
  return true;
}

bool TFastRingBuffer::Exists(TextView key, bool& value) const {
  if (key.empty() || FFirst == FTail) return false;
  if (key.size() < LengthLimit && FLenTable[key.size()] == 0) return false;
  if (FUseHash) {
    for (int32_t slot = FHashTable[FastRingBufferHash(key)]; slot != 0; slot = FNextArr[static_cast<size_t>(slot)]) {
      if (SameKey(slot, key)) {
        value = FValuesArr[static_cast<size_t>(slot)];
        return true;
      }
    }
    return false;
  }
  for (int32_t slot = FFirst; slot != FTail; slot = Next(slot)) {
    if (SameKey(slot, key)) {
      value = FValuesArr[static_cast<size_t>(slot)];
      return true;
    }
  }
  return false;
}

void TFastRingBuffer::Clear() {
  FFirst = 1;
  FTail = 1;
  FHashTable.fill(0);
}
