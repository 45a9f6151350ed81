#pragma once
// The hash that places and checks an entry of a built-in byte-string set.
// Header-only and free of project includes: the build-time set generator compiles
// this very file, so generated tables and run-time look-ups cannot drift apart.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

struct TAdsHash {
  uint8_t bucket;     // HashByte
  uint8_t checkByte;  // ByteHash
  uint16_t wordHash;  // WordHash
  constexpr bool operator==(const TAdsHash&) const = default;
};

// Fed one lower-case byte at a time, so that a look-up lowers and hashes a text
// in one pass. The hash wraps at 16 bits; the low 16 bits of a product depend
// only on the low 16 bits of its factors, so the state runs in 32 bits and is
// cut once at the end.
// A value: one thread at a time.
class TAdsHasher {
 public:
  constexpr void Add(uint8_t b) {
    FHash = (FHash ^ b) * 403u;
    FCheck ^= FHash;
  }
  // `first` and `last` are the first and last of the `n` bytes added (n >= 1).
  // The check chain starts from last * (n - 1) + first and xors every step's
  // value into it; xor being associative, it is folded in at the end.
  constexpr TAdsHash Finish(uint8_t first, uint8_t last, size_t n) const {
    const uint32_t check = (last * static_cast<uint32_t>(n - 1) + first) ^ FCheck;
    return TAdsHash{static_cast<uint8_t>(FHash & 0xFF), static_cast<uint8_t>(check & 0xFF),
                    static_cast<uint16_t>(FHash & 0xFFFF)};
  }

 private:
  uint32_t FHash = 7906;
  uint32_t FCheck = 0;
};

// The hash of n >= 1 lower-case bytes.
constexpr TAdsHash ArrayDataStorageHash(const uint8_t* bytes, size_t n) {
  TAdsHasher hasher;
  for (size_t i = 0; i < n; ++i) hasher.Add(bytes[i]);
  return hasher.Finish(bytes[0], bytes[n - 1], n);
}

namespace ads_hash_check {
constexpr uint8_t kAbc[] = {'a', 'b', 'c'};
static_assert(ArrayDataStorageHash(kAbc, 3) == TAdsHash{134, 217, 39558});
}  // namespace ads_hash_check

// The steps of the constant look-up tables' hash, for look-ups that build the
// words in registers: the start for a text of n bytes, one word mixed in, the
// end.
constexpr uint64_t FixedTableHashStart(size_t n) { return 0x9E3779B97F4A7C15ull ^ (n * 0xFF51AFD7ED558CCDull); }
constexpr uint64_t FixedTableHashWord(uint64_t h, uint64_t w) {
  h = (h ^ w) * 0x9FB21C651E98DF25ull;
  return h ^ (h >> 28);
}
constexpr uint64_t FixedTableHashEnd(uint64_t h) {
  h ^= h >> 32;
  h *= 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

// The hash of the constant look-up tables: a word of eight lower-case bytes at
// a time, little-endian. `bytes` must hold zeros after the n-th up to the next
// multiple of eight.
constexpr uint64_t FixedTableHash(const uint8_t* bytes, size_t n) {
  uint64_t h = FixedTableHashStart(n);
  for (size_t i = 0; i < n; i += 8) {
    uint64_t w = 0;
    if (std::is_constant_evaluated()) {
      for (size_t k = 8; k-- > 0;) w = w << 8 | bytes[i + k];
    } else {
      std::memcpy(&w, bytes + i, 8);  // the same word on the little-endian targets
    }
    h = FixedTableHashWord(h, w);
  }
  return FixedTableHashEnd(h);
}

// A text of up to kFixedShortMax bytes, all below 0x80, sits in the table
// itself as its key, built as a look-up builds it from the code units in
// registers: W(i) is bytes i to i + 3 as four 16-bit lanes; for eight bytes
// and more, k0 = W(0) | W(4) << 8 and k1 = W(n - 8) | W(n - 4) << 8
// (overlapping under sixteen), for four to seven k0 = k1 = W(0) | W(n - 4) << 8,
// under four k0 = k1 = W(0). Every byte then has its top bit free: those of
// the last word's low five bytes carry the length (FixedKeyLengthBits), the
// others stay clear for the table's marks. A text of kFixedShortMax + 1 to
// kFixedWideMax such bytes has a wide key in a table of its own: the words of
// bytes 0-7, 8-15, n - 16 to n - 9 and the last eight, built the same way.
constexpr size_t kFixedShortMax = 15;
constexpr size_t kFixedWideMax = 31;
struct TFixedShortKey {
  uint64_t k0, k1;
};
struct TFixedWideKey {
  uint64_t k[4];
};
constexpr uint64_t FixedKeyLengthBits(size_t n) {
  return (uint64_t{n & 1} << 7) | (uint64_t{n & 2} << 14) | (uint64_t{n & 4} << 21) | (uint64_t{n & 8} << 28) |
         (uint64_t{n & 16} << 35);
}
// Whether n bytes can be filed by a key: none has its top bit set.
inline bool FixedKeyBytes(const uint8_t* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] >= 0x80) return false;
  return true;
}
// W(i) of the keys.
inline uint64_t FixedKeyLanes(const uint8_t* bytes, size_t i) {
  uint64_t w = 0;
  for (size_t k = 4; k-- > 0;) w = w << 16 | bytes[i + k];
  return w;
}
// `bytes` must hold zeros after the n-th up to the sixteenth.
inline TFixedShortKey FixedShortKey(const uint8_t* bytes, size_t n) {
  uint64_t k0 = FixedKeyLanes(bytes, 0), k1 = k0;
  if (n >= 8) {
    k0 |= FixedKeyLanes(bytes, 4) << 8;
    k1 = FixedKeyLanes(bytes, n - 8) | FixedKeyLanes(bytes, n - 4) << 8;
  } else if (n >= 4) {
    k0 |= FixedKeyLanes(bytes, n - 4) << 8;
    k1 = k0;
  }
  return {k0, k1 | FixedKeyLengthBits(n)};
}
// kFixedShortMax < n <= kFixedWideMax.
inline TFixedWideKey FixedWideKey(const uint8_t* bytes, size_t n) {
  const auto word = [bytes](size_t i) { return FixedKeyLanes(bytes, i) | FixedKeyLanes(bytes, i + 4) << 8; };
  return {{word(0), word(8), word(n - 16), word(n - 8) | FixedKeyLengthBits(n)}};
}

// The hashes of the keys: independent products, their high halves placing the
// key (FixedTableBucketOf).
constexpr uint64_t FixedShortKeyHash(uint64_t k0, uint64_t k1) {
  return k0 * 0x9FB21C651E98DF25ull ^ k1 * 0xD6E8FEB86659FD93ull;
}
constexpr uint64_t FixedWideKeyHash(const TFixedWideKey& key) {
  return (key.k[0] * 0x9FB21C651E98DF25ull ^ key.k[1] * 0xD6E8FEB86659FD93ull) ^
         (key.k[2] * 0xFF51AFD7ED558CCDull ^ key.k[3] * 0xC4CEB9FE1A85EC53ull);
}

// Places in a bucket of a constant table (a wide table's have half as many).
// The top bits of the bytes of a bucket's first word: the marks of the
// entries that had to pass the bucket, FixedTablePassMark of each one's hash,
// so that a search goes on past a bucket only for a hash so marked. The mark,
// in k1, of a place that holds a long text's hash (less the top bits of its
// bytes) and offset << 8 | length, offset below 2^39.
constexpr size_t kFixedBucketSlots = 4;
constexpr uint64_t kFixedPassMarks = 0x8080808080808080ull;
constexpr uint64_t kFixedLong = uint64_t{1} << 47;
constexpr uint64_t FixedTablePassMark(uint64_t h) { return uint64_t{0x80} << (8 * (h >> 29 & 7)); }

// The home bucket of hash h among `count`: the high half scaled to the count,
// so that the table need not be a power of two.
constexpr uint32_t FixedTableBucketOf(uint64_t h, uint32_t count) {
  return static_cast<uint32_t>((h >> 32) * count >> 32);
}
// The filter flag of a long text's hash.
constexpr size_t FixedTableFilterBit(uint64_t h) { return static_cast<size_t>(h & 0xFFFF); }

// Whether n lower-case bytes go to the wide table.
inline bool FixedWideFits(const uint8_t* bytes, size_t n) {
  return n > kFixedShortMax && n <= kFixedWideMax && FixedKeyBytes(bytes, n);
}
// Where the main table files n lower-case bytes lying at `offset` in the
// pool, unless FixedWideFits: the hash that places them, and the two words of
// their place. `bytes` must hold zeros after the n-th up to the next multiple
// of eight, and at least sixteen bytes.
struct TFixedEntryPlace {
  uint64_t hash, k0, k1;
};
inline TFixedEntryPlace FixedTableEntryPlace(const uint8_t* bytes, size_t n, uint64_t offset) {
  if (n > kFixedShortMax || !FixedKeyBytes(bytes, n)) {
    const uint64_t h = FixedTableHash(bytes, n);
    return {h, h & ~kFixedPassMarks, kFixedLong | offset << 8 | n};
  }
  const TFixedShortKey key = FixedShortKey(bytes, n);
  return {FixedShortKeyHash(key.k0, key.k1), key.k0, key.k1};
}
