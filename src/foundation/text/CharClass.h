#pragma once
// Character classes of one UTF-16 code unit by Unicode general category.
// Surrogate halves belong to no class.
#include "foundation/text/UnicodeTable.h"

// Lu Ll Lt Lm Lo.
inline bool IsLetter(char16_t c) { return (unicode::Flags(c) & unicode::kLetter) != 0; }
inline bool IsLowerLetter(char16_t c) { return (unicode::Flags(c) & unicode::kLower) != 0; }
inline bool IsUpperLetter(char16_t c) { return (unicode::Flags(c) & unicode::kUpper) != 0; }
inline bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// 'A' to 'Z' and 'a' to 'z': setting the case bit maps both ranges onto one.
inline bool IsAsciiLetter(char16_t c) { return static_cast<char16_t>((c | 0x20) - u'a') < 26; }
inline bool IsAsciiLetterOrDigit(char16_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// Decimal digits of every script (Nd).
inline bool IsDigitNd(char16_t c) { return (unicode::Flags(c) & unicode::kDigitNd) != 0; }
// Nd, Nl, No.
inline bool IsNumberChar(char16_t c) {
  return (unicode::Flags(c) & (unicode::kDigitNd | unicode::kNumberOther)) != 0;
}
// The letters and Nd.
inline bool IsLetterOrDigit(char16_t c) {
  return (unicode::Flags(c) & (unicode::kLetter | unicode::kDigitNd)) != 0;
}
// U+0009..U+000D, U+0020, U+0085, U+00A0, Zs, Zl, Zp.
inline bool IsWhiteSpace(char16_t c) { return (unicode::Flags(c) & unicode::kWhiteSpace) != 0; }
// Cc.
inline bool IsControl(char16_t c) { return (unicode::Flags(c) & unicode::kControl) != 0; }
