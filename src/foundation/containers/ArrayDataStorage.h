#pragma once
// The read-only set behind the large built-in vocabularies: lower-case byte
// strings in 256 buckets, a length filter and a word-hash filter. The entries
// are static generated data shared by reference.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/containers/ArrayDataStorageHash.h"
#include "foundation/text/Text.h"
#include "foundation/text/UnicodeTable.h"

// Flags packed into bits; generated tables spell out the words.
template <size_t N>
// Constant once built; safe to read across threads.
struct TFlagArray {
  static constexpr size_t kSize = N;
  uint64_t bits[(N + 63) / 64];

  constexpr bool operator[](size_t i) const { return i < N && ((bits[i >> 6] >> (i & 63)) & 1) != 0; }
  constexpr void Set(size_t i) { bits[i >> 6] |= uint64_t{1} << (i & 63); }
};

// Word-hash flags: position w is set when some entry has word hash w. Only
// 0..65,535 can ever be set or asked.
using THashArr = TFlagArray<100000>;
// Length flags: position L - 1 is set when some entry's text has L characters.
using TLenArr = TFlagArray<128>;

constexpr int32_t kAdsMaxTextLength = 128;

// One entry: its check byte, then its text's lower-case bytes.
using TBytes = std::span<const uint8_t>;
// The entries of one bucket.
using TBytesDynArray = std::vector<TBytes>;

// Entry c: the lower-case image of code unit c, the platform's single-character
// lower-casing. Constant data, the map of the case tables.
inline constexpr const char16_t (&GLOB_AdsLowerCaseTable)[65536] = unicode::kLowerCaseMap.map;
// Checks that the table is in place; throws std::logic_error when not.
void InitArrayDataStorageCaseTable();

struct TArrayDataStorageUtils {
  // One byte per code unit: the low byte of its image in GLOB_AdsLowerCaseTable,
  // so a code unit above U+00FF keeps only its low byte (U+2019 gives 0x19).
  static std::vector<uint8_t> StringToLowerCaseBytes(TextView value, int32_t len);
};

// Filled by one thread; once filled, look-ups are safe across threads (they write nothing).
class TArrayDataStorage {
 public:
  // Both flag tables are used in place and must outlive the storage.
  TArrayDataStorage(const THashArr* p, const TLenArr* q);
  TArrayDataStorage(const TArrayDataStorage&) = delete;
  TArrayDataStorage& operator=(const TArrayDataStorage&) = delete;

  // Installs bucket `hashByte`, replacing it. The entries are referenced, not
  // copied; the caller supplies them sorted by check byte, with the bucket
  // number and check byte the hash gives them. An entry without its check byte
  // or longer than any text can be is refused (std::invalid_argument).
  void AddData(std::span<const TBytes> data, uint8_t hashByte);

  // Whether `text`, lower-cased, is one of the set's texts. Nothing is trimmed.
  bool Exists(TextView text) const;

  int32_t BucketSize(uint8_t bucket) const { return static_cast<int32_t>(FData[bucket].entries.size()); }
  int32_t Count() const;

 private:
  struct TBucket {
    TBytesDynArray entries;
    std::vector<uint8_t> checkBytes;  // each entry's first byte, side by side for the search
  };
  static bool Search(const TBucket& bucket, uint8_t checkByte, const uint8_t* bytes, size_t n);

  std::array<TBucket, 256> FData;
  const TLenArr* FLenArr;
  const THashArr* FHashArr;
};
