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

// A text of 4 to 16 ASCII code units, lowered, as two little-endian words
// (zeros past the text), and its hash.
struct TShortFold {
  uint64_t w0, w1, hash;
};

// Folds and hashes a short text without a branch on its length: the first
// word packs units 0-3 and the four ending at unit 8 (or at the end,
// overlapping), the second the last eight units shifted down, and both are
// always built, the second kept only past eight units. Nothing past the text
// is read. The same words and hash as Fold and FixedTableHash; false when a
// unit is not ASCII.
inline bool FoldShortAscii(const char16_t* p, size_t n, TShortFold& out) {
  const size_t second = n < 8 ? n - 4 : 4;
  const size_t tail = n < 8 ? 0 : n - 8;
  const uint64_t a = Units4(p), b = Units4(p + second), c = Units4(p + tail), d = Units4(p + n - 4);
  if (((a | b | c | d) & kNotAscii) != 0) return false;
  const uint64_t keep = uint64_t{0} - static_cast<uint64_t>(n > 8);
  out.w0 = LowerPacked(Pack4(a) | Pack4(b) << (8 * second));
  out.w1 = LowerPacked((Pack4(c) | Pack4(d) << 32) >> (8 * ((16 - n) & 7))) & keep;
  const uint64_t h0 = FixedTableHashWord(FixedTableHashStart(n), out.w0);
  const uint64_t h1 = FixedTableHashWord(h0, out.w1);
  out.hash = FixedTableHashEnd((h1 & keep) | (h0 & ~keep));
  return true;
}

// The bytes of a text of n <= 16 in its two words: kShortMasks[n].
struct TShortMask {
  uint64_t m0, m1;
};
constexpr TShortMask ShortMask(size_t n) {
  const uint64_t all = ~uint64_t{0};
  return {n >= 8 ? all : n == 0 ? 0 : all >> (64 - 8 * n), n >= 16 ? all : n <= 8 ? 0 : all >> (64 - 8 * (n - 8))};
}
constexpr TShortMask kShortMasks[17] = {
    ShortMask(0),  ShortMask(1),  ShortMask(2),  ShortMask(3),  ShortMask(4),  ShortMask(5),
    ShortMask(6),  ShortMask(7),  ShortMask(8),  ShortMask(9),  ShortMask(10), ShortMask(11),
    ShortMask(12), ShortMask(13), ShortMask(14), ShortMask(15), ShortMask(16)};

// Whether the n <= 16 stored bytes at `stored` are the folded words: both
// pool words read and masked from a table, so that no length is branched on.
inline bool SameShortText(const uint8_t* stored, const TShortFold& f, size_t n) {
  uint64_t x0, x1;
  std::memcpy(&x0, stored, 8);
  std::memcpy(&x1, stored + 8, 8);
  const TShortMask& mask = kShortMasks[n];
  return (((x0 & mask.m0) ^ f.w0) | ((x1 & mask.m1) ^ f.w1)) == 0;
}

// The entry of hash h and length n that `same` accepts: from place h & mask
// through the run of taken places after it.
template <typename Same>
inline bool Probe(const TFixedTable& table, uint64_t h, size_t n, Same same) {
  if (!(*table.filter)[h >> 48]) return false;
  const uint32_t tag = static_cast<uint32_t>(h >> 32);
  for (uint32_t i = static_cast<uint32_t>(h) & table.mask;; i = (i + 1) & table.mask) {
    const TFixedSlot slot = table.slots[i];
    if (slot.at == 0) return false;
    if (slot.tag == tag && (slot.at & 0xFF) == n && same(table.pool + (slot.at >> 8))) return true;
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

// Longer texts and any text with a code unit outside ASCII, kept out of line
// so that the short path saves no registers for it.
[[gnu::noinline]] bool OtherExists(const TFixedTable& table, TextView text) {
  const size_t n = text.size();
  uint8_t bytes[kAdsMaxTextLength + 8];
  uint64_t h;
  if (n <= 16 || !FoldAndHashLongAscii(text.data(), n, bytes, h)) {
    Fold(text, bytes);
    h = FixedTableHash(bytes, n);
  }
  return Probe(table, h, n, [&](const uint8_t* stored) { return SameText(stored, bytes, n); });
}

}  // namespace

void FixedTableFold(TextView text, uint8_t* out) { Fold(text, out); }

bool FixedTableExists(const TFixedTable& table, TextView text) {
  const size_t n = text.size();
  if (n < 1 || n > kAdsMaxTextLength || !(*table.lenArr)[n - 1]) return false;
  TShortFold shortFold;
  if (n >= 4 && n <= 16 && FoldShortAscii(text.data(), n, shortFold))
    return Probe(table, shortFold.hash, n, [&](const uint8_t* stored) { return SameShortText(stored, shortFold, n); });
  return OtherExists(table, text);
}
