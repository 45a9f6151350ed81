#include "foundation/containers/FixedHashTable.h"

#include <cstring>

namespace {

constexpr uint64_t kLanes = 0x0001000100010001ull;

// Four ASCII code units, one per 16-bit lane: A-Z gain 0x20, then each lane's
// low byte is packed into four bytes.
uint32_t FoldAsciiLanes(uint64_t x) {
  const uint64_t upper = (x + 0x3F * kLanes) & ~(x + 0x25 * kLanes) & (0x80 * kLanes);
  x |= upper >> 2;
  return static_cast<uint32_t>((x & 0xFF) | (x >> 8 & 0xFF00) | (x >> 16 & 0xFF0000) | (x >> 24 & 0xFF000000));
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
      uint64_t x;
      std::memcpy(&x, p + i + k, 8);
      if ((x & (0xFF80 * kLanes)) != 0) break;
      w |= uint64_t{FoldAsciiLanes(x)} << (8 * k);
    }
    for (; k < m; ++k) w |= uint64_t{static_cast<uint8_t>(GLOB_AdsLowerCaseTable[p[i + k]])} << (8 * k);
    std::memcpy(out + i, &w, 8);
  }
}

}  // namespace

void FixedTableFold(TextView text, uint8_t* out) { Fold(text, out); }

bool FixedTableExists(const TFixedTable& table, TextView text) {
  const size_t n = text.size();
  if (n < 1 || n > kAdsMaxTextLength || !(*table.lenArr)[n - 1]) return false;
  uint8_t bytes[kAdsMaxTextLength + 8];
  Fold(text, bytes);
  const uint64_t h = FixedTableHash(bytes, n);
  if (!(*table.filter)[h >> 48]) return false;
  const uint32_t tag = static_cast<uint32_t>(h >> 32);
  for (uint32_t i = static_cast<uint32_t>(h) & table.mask;; i = (i + 1) & table.mask) {
    const TFixedSlot slot = table.slots[i];
    if (slot.at == 0) return false;
    if (slot.tag == tag && (slot.at & 0xFF) == n && SameText(table.pool + (slot.at >> 8), bytes, n)) return true;
  }
}
