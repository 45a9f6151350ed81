/*
 * Runs the whole 64-byte blocks straight from the caller's bytes, then a padded copy of the rest,
 * through one compression step that updates five running words. Those words, high byte first, form
 * the digest, and the text form spells it in hex.
 */
#include "foundation/digest/Sha1.h"

#include <string>

namespace {

// Needs 1 to 31 bits: with 0 the right shift would be by 32, which is undefined.
uint32_t RotateLeft(uint32_t value, int bits) { return (value << bits) | (value >> (32 - bits)); }

// Reads exactly 64 bytes and updates `h` in place, so blocks must come in message order.
void CompressBlock(std::array<uint32_t, 5>& h, const uint8_t* block) {
  std::array<uint32_t, 80> w{};
  for (int t = 0; t < 16; ++t)
    w[t] = (uint32_t{block[4 * t]} << 24) | (uint32_t{block[4 * t + 1]} << 16) | (uint32_t{block[4 * t + 2]} << 8) |
           uint32_t{block[4 * t + 3]};
  for (int t = 16; t < 80; ++t) w[t] = RotateLeft(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
  uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
  for (int t = 0; t < 80; ++t) {
    uint32_t f, k;
    if (t < 20) {
      // Each bit of b picks the bit of c (1) or d (0).
      f = (b & c) | (~b & d);
      k = 0x5A827999;
    } else if (t < 40) {
      f = b ^ c ^ d;
      k = 0x6ED9EBA1;
    } else if (t < 60) {
      // Each bit is the majority of the three.
      f = (b & c) | (b & d) | (c & d);
      k = 0x8F1BBCDC;
    } else {
      f = b ^ c ^ d;
      k = 0xCA62C1D6;
    }
    const uint32_t temp = RotateLeft(a, 5) + f + e + k + w[t];
    e = d;
    d = c;
    c = RotateLeft(b, 30);
    b = a;
    a = temp;
  }
  // Sums wrap modulo 2^32, as the algorithm requires.
  h[0] += a;
  h[1] += b;
  h[2] += c;
  h[3] += d;
  h[4] += e;
}

}  // namespace

std::array<uint8_t, 20> Sha1Digest(std::string_view bytes) {
  std::array<uint32_t, 5> h = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
  size_t whole = bytes.size() - bytes.size() % 64;
  for (size_t at = 0; at < whole; at += 64) CompressBlock(h, reinterpret_cast<const uint8_t*>(bytes.data() + at));

  // The tail, a 1 bit, zeros to 56 bytes mod 64, the length in bits big-endian.
  std::string tail(bytes.substr(whole));
  // A tail of 55 bytes fills one block with its padding; 56 bytes pad to 120 and, with the length,
  // take two.
  tail.push_back(static_cast<char>(0x80));
  while (tail.size() % 64 != 56) tail.push_back('\0');
  // Counts the whole message, not just the tail.
  const uint64_t bits = static_cast<uint64_t>(bytes.size()) * 8;
  for (int shift = 56; shift >= 0; shift -= 8) tail.push_back(static_cast<char>((bits >> shift) & 0xFF));
  for (size_t at = 0; at < tail.size(); at += 64) CompressBlock(h, reinterpret_cast<const uint8_t*>(tail.data() + at));

  std::array<uint8_t, 20> digest{};
  // Byte 5, for example, is h[1] shifted right by 16.
  for (size_t i = 0; i < 20; ++i) digest[i] = static_cast<uint8_t>(h[i / 4] >> (24 - 8 * (i % 4)));
  return digest;
}

Text Sha1HexOfText(TextView text) {
  static constexpr char16_t kDigits[] = u"0123456789abcdef";
  Text hex;
  for (uint8_t byte : Sha1Digest(TextToUtf8(text))) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}
