#include "foundation/containers/ArrayDataStorage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "foundation/text/UnicodeTable.h"

// The same generated map as the case tables, so the build-time generator,
// which judges "lower case" by it, and the look-up agree on every build.
constinit const char16_t (&GLOB_AdsLowerCaseTable)[65536] = unicode::kLowerCaseMap.map;

void InitArrayDataStorageCaseTable() {
  if (GLOB_AdsLowerCaseTable[u'A'] != u'a') throw std::logic_error("set case table missing");
}

std::vector<uint8_t> TArrayDataStorageUtils::StringToLowerCaseBytes(TextView value, int32_t len) {
  const size_t n = len < 0 ? 0 : std::min(static_cast<size_t>(len), value.size());
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(GLOB_AdsLowerCaseTable[value[i]]);
  return bytes;
}

TRingBuffer::TRingBuffer() : slots_(new TSlot[kSlots]) { Clear(); }

void TRingBuffer::Clear() {
  // A set installs 256 buckets in a row: clearing a clean cache each time
  // would cost more than the whole install.
  if (clean_) return;
  for (size_t i = 0; i < kSlots; ++i) slots_[i] = TSlot{};
  clean_ = true;
}

bool TRingBuffer::Query(uint16_t wordHash, uint8_t byteHash, int32_t inputLen, TSlot& out) const {
  const TSlot& slot = slots_[wordHash];
  if (slot.inputLen != inputLen || slot.byteHash != byteHash) return false;
  out = slot;
  return true;
}

void TRingBuffer::AddData(uint16_t wordHash, uint8_t byteHash, int32_t inputLen, uint16_t entryPlus1) {
  slots_[wordHash] = TSlot{byteHash, static_cast<uint8_t>(inputLen), entryPlus1};
  clean_ = false;
}

TArrayDataStorage::TArrayDataStorage(const THashArr* p, const TLenArr* q) : lenArr_(q), hashArr_(p) {}

void TArrayDataStorage::AddData(std::span<const TBytes> data, uint8_t hashByte) {
  for (const TBytes& entry : data)
    if (entry.empty() || entry.size() > kAdsMaxTextLength + 1)
      throw std::invalid_argument("TArrayDataStorage.AddData: malformed entry");
  TBucket& bucket = data_[hashByte];
  bucket.entries.assign(data.begin(), data.end());
  bucket.checkBytes.clear();
  for (const TBytes& entry : data) bucket.checkBytes.push_back(entry[0]);
  // Cached answers point into the buckets.
  ring_.Clear();
}

int32_t TArrayDataStorage::Count() const {
  size_t total = 0;
  for (const TBucket& bucket : data_) total += bucket.entries.size();
  return static_cast<int32_t>(total);
}

namespace {

// Texts are short: a word at a time beats a call of memcmp.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; n > 0; --n)
    if (*a++ != *b++) return false;
  return true;
}

bool EntryIs(const TBytes& entry, const uint8_t* bytes, size_t n) {
  return entry.size() == n + 1 && SameBytes(entry.data() + 1, bytes, n);
}

}  // namespace

bool TArrayDataStorage::Exists(TextView text) {
  const size_t n = text.size();
  if (n < 1 || n > kAdsMaxTextLength) return false;
  if (!(*lenArr_)[n - 1]) return false;

  uint8_t bytes[kAdsMaxTextLength];
  TAdsHasher hasher;
  for (size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<uint8_t>(GLOB_AdsLowerCaseTable[text[i]]);
    hasher.Add(bytes[i]);
  }
  const TAdsHash hash = hasher.Finish(bytes[0], bytes[n - 1], n);
  if (!(*hashArr_)[hash.wordHash]) return false;

  const TBucket& bucket = data_[hash.bucket];
  TRingBuffer::TSlot cached;
  if (ring_.Query(hash.wordHash, hash.checkByte, static_cast<int32_t>(n), cached)) {
    if (cached.entryPlus1 == 0) return false;
    // Another text may share the word hash, check byte and length: the
    // answer holds only for the text of the entry it names.
    if (EntryIs(bucket.entries[cached.entryPlus1 - 1u], bytes, n)) return true;
  }
  return Search(bucket, hash, bytes, n);
}

bool TArrayDataStorage::Search(const TBucket& bucket, const TAdsHash& hash, const uint8_t* bytes, size_t n) {
  const uint8_t k = hash.checkByte;
  const auto len = static_cast<int32_t>(n);
  const uint8_t* checks = bucket.checkBytes.data();
  const size_t count = bucket.checkBytes.size();
  if (count == 0) {
    ring_.AddData(hash.wordHash, k, len, 0);
    return false;
  }
  // The first entry of the run of check byte k, by a bisection without
  // branches (the buckets are sorted by check byte).
  const uint8_t* base = checks;
  for (size_t rest = count; rest > 1;) {
    const size_t half = rest / 2;
    base = base[half] < k ? base + half : base;
    rest -= half;
  }
  bool sameLength = false;
  for (size_t i = static_cast<size_t>(base - checks) + (*base < k); i < count && checks[i] == k; ++i) {
    const TBytes& entry = bucket.entries[i];
    if (entry.size() != n + 1) continue;
    if (SameBytes(entry.data() + 1, bytes, n)) {
      if (i < 0xFFFF) ring_.AddData(hash.wordHash, k, len, static_cast<uint16_t>(i + 1));
      return true;
    }
    sameLength = true;
  }
  // "Not found" is remembered only when it holds for every text with this
  // word hash, check byte and length.
  if (!sameLength) ring_.AddData(hash.wordHash, k, len, 0);
  return false;
}
