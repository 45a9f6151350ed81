/*
 * Implements the copying and conversion routines of the string model. The copy routines turn
 * 1-based positions into 0-based offsets after clamping them. The number parsers answer the
 * caller's fallback on failure, the 32-bit one by narrowing the 64-bit result. The UTF-8 pair is
 * uneven: decoding refuses a whole input for one bad sequence, while encoding replaces a bad unit
 * and goes on.
 */
#include "foundation/text/Text.h"

#include <limits>

Text Copy(TextView text, int32_t pos, int32_t count) {
  if (pos < 1) pos = 1;
  // This test must come before substr, which throws when its start lies behind the end. A count
  // that is too large is cut by substr itself: Copy("abc", 2, 5) gives "bc".
  if (count < 1 || static_cast<size_t>(pos) > text.size()) return Text();
  return Text(text.substr(static_cast<size_t>(pos) - 1, static_cast<size_t>(count)));
}

Text CopyFrom(TextView text, int32_t pos) {
  if (pos < 1) pos = 1;
  if (static_cast<size_t>(pos) > text.size()) return Text();
  return Text(text.substr(static_cast<size_t>(pos) - 1));
}

Text IntToStr(int64_t value) {
  // Digits are taken from the unsigned magnitude so that INT64_MIN works.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  // Room enough: the longest value has 19 digits and a sign.
  char16_t buffer[24];
  char16_t* end = buffer + sizeof(buffer) / sizeof(buffer[0]);
  char16_t* p = end;
  // The body runs once even for 0, which gives "0". Digits come out lowest first, so the buffer is
  // filled from its end.
  do {
    *--p = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = u'-';
  return Text(p, end);
}

int64_t StrToInt64Def(TextView text, int64_t fallback) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // An empty text and a lone sign both end here.
  if (i == text.size()) return fallback;
  // The negative side reaches one further: 2^63 is valid with a minus and an overflow without.
  const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < u'0' || c > u'9') return fallback;
    uint64_t digit = c - u'0';
    // Tested before the multiplication, so that magnitude * 10 + digit never passes the limit. For
    // 9223372036854775808 the last digit is 8 and (limit - 8) / 10 is 922337203685477579, one less
    // than the magnitude so far.
    if (magnitude > (limit - digit) / 10) return fallback;
    magnitude = magnitude * 10 + digit;
  }
  // The negation is done unsigned, because 2^63 has no positive int64_t.
  return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
}

int32_t StrToIntDef(TextView text, int32_t fallback) {
  // A value outside 32 bits is an overflow, not a wrap.
  constexpr int64_t kOut = std::numeric_limits<int64_t>::min();
  // The lowest 64-bit value can mark a failure because it lies outside 32 bits anyway.
  int64_t value = StrToInt64Def(text, kOut);
  if (value == kOut || value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    return fallback;
  return static_cast<int32_t>(value);
}

Text Latin1ToText(std::string_view bytes) {
  Text result;
  result.reserve(bytes.size());
  // The step through unsigned char matters where char is signed: byte E9 would otherwise widen to
  // U+FFE9 instead of U+00E9.
  for (char b : bytes) result.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
  return result;
}

std::optional<Text> Utf8ToText(std::string_view bytes) {
  Text result;
  // Enough for the whole result: no sequence gives more UTF-16 units than it has bytes.
  result.reserve(bytes.size());
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n) {
    uint32_t b0 = static_cast<unsigned char>(bytes[i]);
    if (b0 < 0x80) {
      result.push_back(static_cast<char16_t>(b0));
      ++i;
      continue;
    }
    int extra;
    uint32_t cp, minimum;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1, cp = b0 & 0x1F, minimum = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2, cp = b0 & 0x0F, minimum = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3, cp = b0 & 0x07, minimum = 0x10000;
    } else {
      return std::nullopt;  // continuation byte, overlong lead C0/C1, or F5..FF
    }
    // The sequence needs extra + 1 bytes; this test keeps the loop below inside the input.
    if (n - i <= static_cast<size_t>(extra)) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      uint32_t b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (b & 0x3F);
    }
    // `minimum` catches overlong forms that the lead byte does not show: E0 9F BF decodes to 7FF,
    // below the 800 where three bytes begin.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    if (cp >= 0x10000) {
      // The remaining 20 bits are split in two halves: U+1F600 leaves F600 and becomes D83D DE00.
      cp -= 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(extra) + 1;
  }
  return result;
}

std::string TextToUtf8(TextView text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t cp = text[i];
    // The next unit is read only when there is one, so a high surrogate at the end counts as lone.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      // The low half is used up here; without this step it would be written again as U+FFFD.
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      result.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      result.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      // Four, six and six bits: U+20AC becomes E2 82 AC.
      result.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      result.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      result.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return result;
}
