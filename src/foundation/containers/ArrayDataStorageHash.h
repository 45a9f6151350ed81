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
