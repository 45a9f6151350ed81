#pragma once
// The program's own reversible forms for built-in lists, shared by the build-time
// generator (which writes them) and the engine (which reads them back). They keep
// the lists from being read as plain strings in the binary; they are no secret.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/text/Text.h"

namespace data_scramble {

inline constexpr char16_t kMarker = u'$';

// Low-byte keys only: a code unit keeps its 256-unit block, so surrogates stay
// surrogates of the same kind and the scrambled text is always valid UTF-16.
inline char16_t KeyAt(uint32_t& state) {
  const char16_t key = static_cast<char16_t>(state & 0xFFu);
  state = (state * 1103515245u + 12345u) & 0x7FFFFFFFu;
  return key;
}

inline constexpr uint32_t kSeed = 0x2F6A91u;

inline Text XorText(TextView text) {
  uint32_t state = kSeed;
  Text out(text);
  for (char16_t& c : out) c = static_cast<char16_t>(c ^ KeyAt(state));
  return out;
}

inline constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline std::string Base64Encode(const std::string& bytes) {
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kBase64[(v >> s) & 63];
  }
  if (i < bytes.size()) {
    uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
    if (i + 1 < bytes.size()) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
    out += kBase64[(v >> 18) & 63];
    out += kBase64[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Nothing for text that is not Base64 (padding optional, no blanks).
inline std::optional<std::string> Base64Decode(TextView text) {
  std::string out;
  uint32_t buffer = 0;
  int bits = 0;
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u'=') --end;
  for (size_t i = 0; i < end; ++i) {
    const char16_t c = text[i];
    int v;
    if (c >= u'A' && c <= u'Z') v = c - u'A';
    else if (c >= u'a' && c <= u'z') v = c - u'a' + 26;
    else if (c >= u'0' && c <= u'9') v = c - u'0' + 52;
    else if (c == u'+') v = 62;
    else if (c == u'/') v = 63;
    else return std::nullopt;
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFFu);
    }
  }
  return out;
}

// "$" and the Base64 of the UTF-8 of the keyed text.
inline Text Scramble(TextView plain) {
  const std::string encoded = Base64Encode(TextToUtf8(XorText(plain)));
  Text out(1, kMarker);
  for (char c : encoded) out += static_cast<char16_t>(c);
  return out;
}

// Nothing when the text lacks the marker or is not a scrambled text.
inline std::optional<Text> Descramble(TextView data) {
  if (data.empty() || data[0] != kMarker) return std::nullopt;
  const std::optional<std::string> bytes = Base64Decode(data.substr(1));
  if (!bytes) return std::nullopt;
  const std::optional<Text> keyed = Utf8ToText(*bytes);
  if (!keyed) return std::nullopt;
  return XorText(*keyed);
}

// Words stored as integer arrays: a key element, then per character the key
// combined (exclusive or) with the character raised by a small offset that
// starts from the length and cycles through 0 to 6.
inline constexpr int32_t kOffsetCycle = 7;

inline int32_t IntArrayOffset(int32_t count, int32_t index) { return (count + index) % kOffsetCycle; }

// Nothing for a text that holds a code unit too high to take the offset.
inline std::optional<std::vector<int32_t>> ToIntArray(TextView text, int32_t key) {
  std::vector<int32_t> values{key};
  const int32_t count = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < count; ++i) {
    const int32_t raised = static_cast<int32_t>(text[static_cast<size_t>(i)]) + IntArrayOffset(count, i);
    if (raised > 0xFFFF) return std::nullopt;
    values.push_back(key ^ raised);
  }
  return values;
}

inline void AppendFromIntArray(const int32_t* values, int32_t count, Text& out) {
  if (values == nullptr || count <= 0) return;
  const int32_t key = values[0];
  const size_t start = out.size();
  out.resize(start + static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i)
    out[start + static_cast<size_t>(i)] =
        static_cast<char16_t>(((key ^ values[i + 1]) - IntArrayOffset(count, i)) & 0xFFFF);
}

inline Text FromIntArray(const int32_t* values, int32_t count) {
  Text out;
  AppendFromIntArray(values, count, out);
  return out;
}

}  // namespace data_scramble
