// Kept apart from TextHash32 so that build-time tools can hash without the platform seam.
#include "foundation/text/TextHash.h"

namespace {
// MurmurHash2's multiplier and seed, but one byte per step and a tail of its own.
constexpr uint32_t kM = 0x5BD1E995u;
constexpr uint32_t kSeed = 0x9747B28Cu;
}  // namespace

uint32_t TextHash32Bytes(std::string_view bytes) {
  const uint32_t n = static_cast<uint32_t>(bytes.size());
  auto byte = [&](uint32_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i - 1])); };  // 1-based
  uint32_t h = n ^ kSeed;
  for (uint32_t i = 1; i <= n; ++i) {
    uint32_t k = byte(i) * kM;
    k ^= k >> 24;
    k *= kM;
    h = (h * kM) ^ k;
  }
  // The tail depends on the whole length, not on the remainder of a block.
  if (n == 3) h ^= byte(2) << 16;
  if (n >= 2) h ^= byte(1) << 8;
  if (n >= 1) {
    h ^= byte(n);
    h *= kM;
  }
  h ^= h >> 13;
  h *= kM;
  h ^= h >> 15;
  return h;
}
