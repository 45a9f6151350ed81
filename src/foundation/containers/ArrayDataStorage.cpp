/*
 * Tells whether a text belongs to a fixed set, turning most of the work away early: first the
 * length flag, then the word-hash flag, and only then a search of one bucket. Exists lower-cases
 * and hashes in a single pass, and Search compares bytes only where the check byte agrees. The
 * buckets refer to the caller's bytes, which must outlive the storage.
 */
#include "foundation/containers/ArrayDataStorage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "foundation/text/UnicodeTable.h"

void InitArrayDataStorageCaseTable() {
  // One entry is tested as a sample of the whole table.
  if (GLOB_AdsLowerCaseTable[u'A'] != u'a') throw std::logic_error("set case table missing");
}

std::vector<uint8_t> TArrayDataStorageUtils::StringToLowerCaseBytes(TextView value, int32_t len) {
  // A negative length gives no bytes and one past the end is cut: 10 for "Foo" gives 3 bytes.
  const size_t n = len < 0 ? 0 : std::min(static_cast<size_t>(len), value.size());
  std::vector<uint8_t> bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(GLOB_AdsLowerCaseTable[value[i]]);
  return bytes;
}

TArrayDataStorage::TArrayDataStorage(const THashArr* p, const TLenArr* q) : FLenArr(q), FHashArr(p) {}

void TArrayDataStorage::AddData(std::span<const TBytes> data, uint8_t hashByte) {
  // Every entry is tested before the bucket is touched, so a malformed one leaves the old contents
  // in place.
  for (const TBytes& entry : data)
    if (entry.empty() || entry.size() > kAdsMaxTextLength + 1)
      throw std::invalid_argument("TArrayDataStorage.AddData: malformed entry");
  TBucket& bucket = FData[hashByte];
  bucket.entries.assign(data.begin(), data.end());
  bucket.checkBytes.clear();
  // Position i here belongs to entry i; Search relies on the two lists running in step.
  for (const TBytes& entry : data) bucket.checkBytes.push_back(entry[0]);
}

int32_t TArrayDataStorage::Count() const {
  size_t total = 0;
  for (const TBucket& bucket : FData) total += bucket.entries.size();
  return static_cast<int32_t>(total);
}

namespace {

// Texts are short: a word at a time beats a call of memcmp.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    uint64_t x, y;
    // Copied instead of read through a cast pointer, because the bytes need not be aligned for a
    // 64-bit read.
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; n > 0; --n)
    if (*a++ != *b++) return false;
  return true;
}

}  // namespace

bool TArrayDataStorage::Exists(TextView text) const {
  const size_t n = text.size();
  if (n < 1 || n > kAdsMaxTextLength) return false;
  // Flag n - 1 stands for length n. This rejects a text before it is lower-cased or hashed.
  if (!(*FLenArr)[n - 1]) return false;

  uint8_t bytes[kAdsMaxTextLength];
  TAdsHasher hasher;
  for (size_t i = 0; i < n; ++i) {
    bytes[i] = static_cast<uint8_t>(GLOB_AdsLowerCaseTable[text[i]]);
    hasher.Add(bytes[i]);
  }
  const TAdsHash hash = hasher.Finish(bytes[0], bytes[n - 1], n);
  if (!(*FHashArr)[hash.wordHash]) return false;
  return Search(FData[hash.bucket], hash.checkByte, bytes, n);
}

bool TArrayDataStorage::Search(const TBucket& bucket, uint8_t checkByte, const uint8_t* bytes, size_t n) {
  const uint8_t k = checkByte;
  const uint8_t* checks = bucket.checkBytes.data();
  const size_t count = bucket.checkBytes.size();
  if (count == 0) return false;
  // The first entry of the run of check byte k, by a bisection without
  // branches (the buckets are sorted by check byte).
  const uint8_t* base = checks;
  // With check bytes 3, 5, 5, 9 and k = 5, neither base[2] nor base[1] is below 5, so base stays
  // on the 3. The step past it in the loop below starts the run at index 1.
  for (size_t rest = count; rest > 1;) {
    const size_t half = rest / 2;
    base = base[half] < k ? base + half : base;
    rest -= half;
  }
  // If the bisection ends on a smaller byte, the run starts one place later. When all are smaller,
  // that is count itself and nothing is compared.
  for (size_t i = static_cast<size_t>(base - checks) + (*base < k); i < count && checks[i] == k; ++i) {
    const TBytes& entry = bucket.entries[i];
    // The entry is one byte longer than its text because the check byte comes first.
    if (entry.size() == n + 1 && SameBytes(entry.data() + 1, bytes, n)) return true;
  }
  return false;
}
