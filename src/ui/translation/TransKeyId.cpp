/*
 * Derives an id from a key and its hash by arithmetic alone. The hash in hex followed by the key
 * gives one checksum, the key alone another, and rows of the position table pick the id's
 * characters from the two joined. Stored ids depend on each of these steps.
 */
#include "ui/translation/TransKeyId.h"

#include <array>

namespace {

constexpr std::array<std::array<int, 8>, 10> kRounds = {{
    {6, 0, 5, 3, 1, 4, 2, 7},
    {7, 1, 6, 4, 2, 5, 3, 0},
    {0, 2, 7, 5, 3, 6, 4, 1},
    {1, 3, 0, 6, 4, 7, 5, 2},
    // The rows below repeat a position and leave one out; the stored ids depend on them as they are.
    {2, 4, 1, 3, 5, 0, 6, 3},
    {3, 5, 2, 7, 6, 1, 7, 4},
    {4, 6, 3, 0, 7, 2, 0, 5},
    {5, 7, 4, 1, 0, 3, 1, 6},
    {6, 0, 5, 2, 1, 4, 2, 7},
    {7, 1, 6, 3, 2, 5, 3, 0},
}};

char16_t AlphabetChar(uint32_t value) {
  // Remainders 0 and 1 both give "A"; the largest, 55, gives index 54.
  const uint32_t k = value % 56;
  return TransIdAlphabet[k == 0 ? 0 : k - 1];
}

Text UpperHex(uint32_t value, int minDigits) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  Text digits;
  while (value != 0) {
    digits.insert(digits.begin(), kDigits[value & 0xF]);
    value >>= 4;
  }
  while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), u'0');
  return digits;
}

}  // namespace

Text Trans_KeyChecksum(TextView text) {
  if (text.empty()) return u"x";
  uint32_t a = text.front();
  uint32_t b = text.back();
  uint32_t c = static_cast<uint32_t>(text.size());
  uint32_t d = 123;
  // For "a" (97) the four values end as 0, 194, 195 and 609, which give "Abc2".
  for (size_t i = 1; i <= text.size(); ++i) {
    const uint32_t ch = text[i - 1];
    a = (a ^ ch) % 1000;
    b = (ch + b) % 1000;
    c = (b + a + static_cast<uint32_t>(i)) % 1000;
    d = (d + ch + a + b + c) % 1000;
  }
  return Text{AlphabetChar(a), AlphabetChar(b), AlphabetChar(c), AlphabetChar(d)};
}

Text Trans_KeyIdFromHash(TextView normalisedKey, uint32_t hash) {
  Text x = UpperHex(hash, 4);
  x.append(normalisedKey);
  // An empty key gives only "x" as its second checksum, so five characters; the loop below fills
  // up to the eight positions the table addresses.
  Text t = Trans_KeyChecksum(x) + Trans_KeyChecksum(normalisedKey);
  while (t.size() < 8) t.push_back(UpperHex(hash, 1).front());

  Text id;
  while (id.size() < 12) {
    // 64-bit sum: the hash is unsigned and must not wrap.
    const uint64_t round = (uint64_t{hash} + normalisedKey.size() + id.size()) % 10;
    // With hash 7 and a key of 5 characters the rows are 2 and then, with 8 characters in the id,
    // 0.
    for (int position : kRounds[round]) id.push_back(t[static_cast<size_t>(position)]);
  }
  id.resize(12);
  return id;
}
