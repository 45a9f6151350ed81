#include "foundation/containers/FixedHashTable.h"

#include <cstring>

namespace {

constexpr uint64_t kLanes = 0x0001000100010001ull;
constexpr uint64_t kBytes = 0x0101010101010101ull;

// The wide steps, each on plain ASCII only: four code units read as
// one word; the non-ASCII bits of such words; four units packed into their
// low bytes; A-Z lowered in all eight bytes of a packed word at once (no
// byte exceeds 0x7F, so no sum carries into the next byte).
inline uint64_t Units4(const char16_t* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}
constexpr uint64_t kNotAscii = 0xFF80 * kLanes;
inline uint64_t Pack4(uint64_t x) {
  x |= x >> 8;
  return (x & 0xFFFF) | (x >> 16 & 0xFFFF0000);
}
inline uint64_t LowerPacked(uint64_t w) {
  const uint64_t upper = (w + 0x3F * kBytes) & ~(w + 0x25 * kBytes) & (0x80 * kBytes);
  return w | upper >> 2;
}

// A word at a time: the query is zero after its n bytes and the pool can be
// read seven bytes past any text, so the last word is masked, not walked.
bool SameText(const uint8_t* stored, const uint8_t* query, size_t n) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, stored + i, 8);
    std::memcpy(&y, query + i, 8);
    if (x != y) return false;
  }
  if (i == n) return true;
  uint64_t x, y;
  std::memcpy(&x, stored + i, 8);
  std::memcpy(&y, query + i, 8);
  return (x & (~uint64_t{0} >> (64 - 8 * (n - i)))) == y;
}

// A word of eight bytes at a time, each built in a register and stored whole,
// so that the hash's word loads are served from the store.
inline void Fold(TextView text, uint8_t* out) {
  const size_t n = text.size();
  const char16_t* p = text.data();
  for (size_t i = 0; i < n; i += 8) {
    const size_t m = n - i < 8 ? n - i : 8;
    uint64_t w = 0;
    size_t k = 0;
    for (; k + 4 <= m; k += 4) {
      const uint64_t x = Units4(p + i + k);
      if ((x & kNotAscii) != 0) break;
      w |= LowerPacked(Pack4(x)) << (8 * k);
    }
    for (; k < m; ++k) w |= uint64_t{static_cast<uint8_t>(GLOB_AdsLowerCaseTable[p[i + k]])} << (8 * k);
    std::memcpy(out + i, &w, 8);
  }
}

constexpr uint64_t LengthBitsAt(size_t n) { return FixedKeyLengthBits(n); }
constexpr uint64_t kLengthBits[kFixedWideMax + 1] = {
    LengthBitsAt(0),  LengthBitsAt(1),  LengthBitsAt(2),  LengthBitsAt(3),  LengthBitsAt(4),  LengthBitsAt(5),
    LengthBitsAt(6),  LengthBitsAt(7),  LengthBitsAt(8),  LengthBitsAt(9),  LengthBitsAt(10), LengthBitsAt(11),
    LengthBitsAt(12), LengthBitsAt(13), LengthBitsAt(14), LengthBitsAt(15), LengthBitsAt(16), LengthBitsAt(17),
    LengthBitsAt(18), LengthBitsAt(19), LengthBitsAt(20), LengthBitsAt(21), LengthBitsAt(22), LengthBitsAt(23),
    LengthBitsAt(24), LengthBitsAt(25), LengthBitsAt(26), LengthBitsAt(27), LengthBitsAt(28), LengthBitsAt(29),
    LengthBitsAt(30), LengthBitsAt(31)};

// Eight ASCII code units from two words of four, OR-ed a byte apart: the
// word of a key (FixedKeyLanes) before lowering.
inline uint64_t Interleave(uint64_t a, uint64_t b) { return a | b << 8; }

// The key (FixedShortKey) of a text of 4 to kFixedShortMax ASCII code units,
// straight from the units, lowered eight at a time. No branch on the length,
// nothing read past the text; false when a unit is not ASCII.
inline bool FoldShortAscii(const char16_t* p, size_t n, TFixedShortKey& out) {
  const size_t second = n < 8 ? n - 4 : 4;
  const size_t tail = n < 8 ? 0 : n - 8;
  const uint64_t a = Units4(p), b = Units4(p + second), c = Units4(p + tail), d = Units4(p + n - 4);
  if (((a | b | c | d) & kNotAscii) != 0) return false;
  out.k0 = LowerPacked(Interleave(a, b));
  out.k1 = LowerPacked(Interleave(c, d)) | kLengthBits[n];
  return true;
}

// The same for the wide key (FixedWideKey) of kFixedShortMax + 1 to
// kFixedWideMax code units.
inline bool FoldWideAscii(const char16_t* p, size_t n, TFixedWideKey& out) {
  const uint64_t a = Units4(p), b = Units4(p + 4), c = Units4(p + 8), d = Units4(p + 12);
  const uint64_t e = Units4(p + n - 16), f = Units4(p + n - 12), g = Units4(p + n - 8), h = Units4(p + n - 4);
  if (((a | b | c | d | e | f | g | h) & kNotAscii) != 0) return false;
  out.k[0] = LowerPacked(Interleave(a, b));
  out.k[1] = LowerPacked(Interleave(c, d));
  out.k[2] = LowerPacked(Interleave(e, f));
  out.k[3] = LowerPacked(Interleave(g, h)) | kLengthBits[n];
  return true;
}

inline uint32_t NextBucket(const TFixedTable& table, uint32_t b) { return b + 1 == table.bucketCount ? 0 : b + 1; }

// Whether a short text of key `key` is in the table. Its bytes are the key,
// so nothing but the bucket is read, and the answer waits on no branch but
// the rare one past a bucket bearing the hash's pass mark: look-ups in a row
// overlap their misses.
inline bool ShortExists(const TFixedTable& table, const TFixedShortKey& key) {
  const uint64_t h = FixedShortKeyHash(key.k0, key.k1);
  for (uint32_t b = FixedTableBucketOf(h, table.bucketCount);; b = NextBucket(table, b)) {
    const TFixedSlot* s = table.buckets[b].slots;
    const uint64_t first = s[0].k0;
    const bool found = ((((first ^ key.k0) & ~kFixedPassMarks) | (s[0].k1 ^ key.k1)) == 0) |
                       (((s[1].k0 ^ key.k0) | (s[1].k1 ^ key.k1)) == 0) |
                       (((s[2].k0 ^ key.k0) | (s[2].k1 ^ key.k1)) == 0) |
                       (((s[3].k0 ^ key.k0) | (s[3].k1 ^ key.k1)) == 0);
    if (found | ((first & FixedTablePassMark(h)) == 0)) return found;
  }
}

// The same for a wide key, two places to a bucket.
inline bool WideExists(const TFixedTable& table, const TFixedWideKey& key) {
  const uint64_t h = FixedWideKeyHash(key);
  for (uint32_t b = FixedTableBucketOf(h, table.wideCount);; b = b + 1 == table.wideCount ? 0 : b + 1) {
    const TFixedWideSlot* s = table.wideBuckets[b].slots;
    const uint64_t first = s[0].k[0];
    const bool found = ((((first ^ key.k[0]) & ~kFixedPassMarks) | (s[0].k[1] ^ key.k[1]) |
                         (s[0].k[2] ^ key.k[2]) | (s[0].k[3] ^ key.k[3])) == 0) |
                       (((s[1].k[0] ^ key.k[0]) | (s[1].k[1] ^ key.k[1]) | (s[1].k[2] ^ key.k[2]) |
                         (s[1].k[3] ^ key.k[3])) == 0);
    if (found | ((first & FixedTablePassMark(h)) == 0)) return found;
  }
}

// Whether the folded bytes of hash h, too long for a key or not all ASCII,
// are in the table: a long place of the same hash and length leads to the pool.
bool LongExists(const TFixedTable& table, uint64_t h, const uint8_t* bytes, size_t n) {
  if (!(*table.filter)[FixedTableFilterBit(h)]) return false;
  constexpr uint64_t kKind = kFixedLong | 0xFF;
  for (uint32_t b = FixedTableBucketOf(h, table.bucketCount);; b = NextBucket(table, b)) {
    for (const TFixedSlot& s : table.buckets[b].slots)
      if (((s.k0 ^ h) & ~kFixedPassMarks) == 0 && (s.k1 & kKind) == (kFixedLong | n) &&
          SameText(table.pool + static_cast<size_t>((s.k1 & ~kFixedLong) >> 8), bytes, n))
        return true;
    if ((table.buckets[b].slots[0].k0 & FixedTablePassMark(h)) == 0) return false;
  }
}

// The same for a text of more than eight ASCII code units, eight at a time,
// the last (partial) word read as the text's last eight units, overlapping.
inline bool FoldAndHashLongAscii(const char16_t* p, size_t n, uint8_t* out, uint64_t& hash) {
  uint64_t h = FixedTableHashStart(n);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t a = Units4(p + i), b = Units4(p + i + 4);
    if (((a | b) & kNotAscii) != 0) return false;
    const uint64_t w = LowerPacked(Pack4(a) | Pack4(b) << 32);
    std::memcpy(out + i, &w, 8);
    h = FixedTableHashWord(h, w);
  }
  if (i != n) {
    const uint64_t a = Units4(p + n - 8), b = Units4(p + n - 4);
    if (((a | b) & kNotAscii) != 0) return false;
    const uint64_t w = LowerPacked((Pack4(a) | Pack4(b) << 32) >> (8 * (8 - (n - i))));
    std::memcpy(out + i, &w, 8);
    h = FixedTableHashWord(h, w);
  }
  hash = FixedTableHashEnd(h);
  return true;
}

// Texts of under four or over kFixedWideMax code units and any text with a
// code unit outside ASCII, kept out of line so that the key paths save no
// registers for it. Such units may still fold to ASCII bytes and so to a key.
[[gnu::noinline]] bool OtherExists(const TFixedTable& table, TextView text) {
  const size_t n = text.size();
  uint8_t bytes[kAdsMaxTextLength + 8];
  uint64_t h;
  if (n > kFixedWideMax && FoldAndHashLongAscii(text.data(), n, bytes, h)) return LongExists(table, h, bytes, n);
  std::memset(bytes, 0, 16);
  Fold(text, bytes);
  if (FixedWideFits(bytes, n)) return WideExists(table, FixedWideKey(bytes, n));
  if (n <= kFixedShortMax && FixedKeyBytes(bytes, n)) return ShortExists(table, FixedShortKey(bytes, n));
  return LongExists(table, FixedTableHash(bytes, n), bytes, n);
}

}  // namespace

void FixedTableFold(TextView text, uint8_t* out) { Fold(text, out); }

bool FixedTableExists(const TFixedTable& table, TextView text) {
  const size_t n = text.size();
  if (n < 1 || n > kAdsMaxTextLength || !(*table.lenArr)[n - 1]) return false;
  if (n >= 4 && n <= kFixedShortMax) {
    TFixedShortKey key;
    if (FoldShortAscii(text.data(), n, key)) return ShortExists(table, key);
  } else if (n > kFixedShortMax && n <= kFixedWideMax) {
    TFixedWideKey key;
    if (FoldWideAscii(text.data(), n, key)) return WideExists(table, key);
  }
  return OtherExists(table, text);
}
