#pragma once
// The string model every unit uses: UTF-16 text, 1-based positions as the
// routines document them, and safe access outside the text.
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

using Text = std::u16string;
using TextView = std::u16string_view;
// A list of texts passed without copying: a vector, an array or a built-in table.
using TextList = std::span<const Text>;

// The code unit at 1-based `pos`, or 0 when `pos` lies outside the text.
// Inline: the rules ask for single units by the hundred thousand.
inline char16_t CharAt(TextView text, int32_t pos) {
  if (pos < 1 || static_cast<size_t>(pos) > text.size()) return 0;
  return text[static_cast<size_t>(pos) - 1];
}
// Up to `count` code units from 1-based `pos`, clamped to the text like the
// classic Copy: a `pos` below 1 counts as 1, a `count` below 1 gives "".
Text Copy(TextView text, int32_t pos, int32_t count);
// Everything from 1-based `pos` to the end (clamped).
Text CopyFrom(TextView text, int32_t pos);
inline int32_t Length(TextView text) { return static_cast<int32_t>(text.size()); }
// Equal code units, compared as memory: the string comparison walks them one by one.
inline bool SameCodeUnits(TextView a, TextView b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}
// A position or count computed in 64 bits from a caller's numbers, brought back
// into the 32-bit range (sums near its limits must not wrap around).
inline int32_t ClampToInt32(int64_t value) {
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

// Decimal conversions. StrToIntDef accepts an optional sign and decimal digits
// (surrounding blanks are not allowed) and answers `fallback` otherwise or on overflow.
Text IntToStr(int64_t value);
int64_t StrToInt64Def(TextView text, int64_t fallback);
int32_t StrToIntDef(TextView text, int32_t fallback);

// ASCII literals and byte text, for tests and file formats.
Text Latin1ToText(std::string_view bytes);

// Strict UTF-8: overlong forms, surrogates, values above U+10FFFF and truncated
// sequences are invalid, so "read as UTF-8, else as ANSI" can rely on it.
std::optional<Text> Utf8ToText(std::string_view bytes);
std::string TextToUtf8(TextView text);  // lone surrogates become U+FFFD
