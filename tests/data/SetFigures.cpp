/*
 * Walks the 256 buckets of a set layout and gathers counts, extremes and texts for the figures
 * tests. An entry is a check byte followed by the text, so the first byte is left out before
 * hashing and measuring. The first and last texts come from a sorted copy, which leaves texts in
 * bucket order.
 */
#include "SetFigures.h"

#include <algorithm>

#include "foundation/containers/ArrayDataStorage.h"

namespace {

// Counts the steps of a binary search by check byte, which needs the bucket sorted by it; an empty
// bucket takes none.
int Probes(std::span<const TBytes> bucket, uint8_t k) {
  int lo = 0, hi = static_cast<int>(bucket.size()) - 1, probes = 0;
  while (lo <= hi) {
    ++probes;
    const int mid = (lo + hi) / 2;
    const uint8_t b = bucket[static_cast<size_t>(mid)][0];
    if (b > k) hi = mid - 1;
    else if (b < k) lo = mid + 1;
    else break;
  }
  return probes;
}

}  // namespace

SetFigures FiguresOf(const TFixedSetLayout& layout) {
  SetFigures f;
  f.entries = layout.entries.size();
  for (int b = 0; b < 256; ++b) {
    const auto bucket = layout.Bucket(static_cast<uint8_t>(b));
    const int size = static_cast<int>(bucket.size());
    if (size == 0) ++f.emptyBuckets;
    // minBucket is -1 until bucket 0 has set both; of equal sizes the lowest bucket stays.
    if (f.minBucket < 0 || size < f.minBucketSize) f.minBucketSize = size, f.minBucket = b;
    if (size > f.maxBucketSize) f.maxBucketSize = size, f.maxBucket = b;
    if (size >= 2 && bucket[0][0] == bucket[1][0]) f.bucketsWithSharedFirstCheckByte.push_back(b);
    for (int k = 0; k < 256; ++k) f.maxProbes = std::max(f.maxProbes, Probes(bucket, static_cast<uint8_t>(k)));
    for (const TBytes& e : bucket) {
      std::string text(e.begin() + 1, e.end());
      const uint16_t w = ArrayDataStorageHash(e.data() + 1, e.size() - 1).wordHash;
      f.textsOfWordHash[w].insert(text);
      ++f.lengthCounts[static_cast<int>(text.size())];
      f.texts.push_back(std::move(text));
    }
  }
  std::vector<std::string> sorted = f.texts;
  // Bytes compare unsigned, so 0xE4 sorts after 'z'.
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uint8_t(x) < uint8_t(y); });
  });
  if (!sorted.empty()) f.firstText = sorted.front(), f.lastText = sorted.back();
  return f;
}

int SetFigures::CountHolding(char byte) const {
  return static_cast<int>(std::count_if(texts.begin(), texts.end(),
                                        [byte](const std::string& t) { return t.find(byte) != std::string::npos; }));
}

// For example, U+0162 lowers to U+0163, whose low byte 0x63 is stored, a 'c'.
std::string StoredForm(TextView text) {
  std::string bytes;
  for (char16_t c : text) bytes.push_back(static_cast<char>(GLOB_AdsLowerCaseTable[c] & 0xFF));
  return bytes;
}
