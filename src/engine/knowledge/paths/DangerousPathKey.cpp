#include "engine/knowledge/paths/DangerousPathKey.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kUsers = u"\\users\\";
constexpr TextView kWow = u"\\wow6432node\\";

Text ReplaceAll(Text text, TextView what, TextView with) {
  for (size_t at = text.find(what); at != Text::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

// Letters and digits move on by a step that depends on their position, a
// backslash becomes "|", and three characters of the plain text lead the key.
// Every position maps one to one, so distinct texts keep distinct keys.
// The steps, i % 7 + 1 for letters and i % 3 + 1 for digits, repeat every 21
// positions: each ASCII unit's code at each of those positions, made once.
struct TDangerousKeyCodes {
  static constexpr size_t kPeriod = 21;
  char16_t units[kPeriod][128] = {};
  constexpr TDangerousKeyCodes() {
    for (size_t i = 0; i < kPeriod; ++i) {
      for (char16_t c = 0; c < 128; ++c) {
        char16_t out = c;
        if (c >= u'a' && c <= u'z') out = static_cast<char16_t>(u'a' + (c - u'a' + static_cast<int>(i % 7) + 1) % 26);
        if (c >= u'0' && c <= u'9') out = static_cast<char16_t>(u'0' + (c - u'0' + static_cast<int>(i % 3) + 1) % 10);
        if (c == u'\\') out = u'|';
        if (c == u'|') out = u'\\';
        units[i][c] = out;
      }
    }
  }
};
constexpr TDangerousKeyCodes kDangerousKeyCodes;

// `text` holds the plain text, not empty, and becomes its key.
void EncodeInPlace(Text& text) {
  const size_t n = text.size();
  const char16_t lead[3] = {text[n - 1], text[n / 2], text[0]};
  size_t position = 0;
  for (char16_t& c : text) {
    if (c < 128) c = kDangerousKeyCodes.units[position][c];
    if (++position == TDangerousKeyCodes::kPeriod) position = 0;
  }
  text.insert(0, lead, 3);
}

}  // namespace

Text GetDangerousPathKey(TextView P) {
  if (P.empty()) return Text();
  // Room for the key's lead from the start: the text becomes its key in place.
  Text text;
  text.reserve(P.size() + 3);
  text.assign(P);
  FastLowerCaseInPlace(text);
  if (text.size() >= 2 && text[1] == u':') {
    text.erase(0, 2);
    text = ReplaceAll(std::move(text), u" (x86)", u"");
    if (text.starts_with(kUsers)) {
      const size_t nameEnd = text.find(u'\\', kUsers.size());
      text.replace(0, nameEnd == Text::npos ? text.size() : nameEnd, u"u");
    }
  } else if (text.starts_with(u"hkey_")) {
    text = ReplaceAll(std::move(text), kWow, u"\\");
    const size_t rootEnd = std::min(text.find(u'\\'), text.size());
    if (rootEnd >= 7) text.replace(0, rootEnd, 1, text[6]);
  }
  const TextView trimmed = TrimmedView(text);
  if (trimmed.empty()) return Text();
  if (trimmed.size() != text.size()) text = Text(trimmed);
  EncodeInPlace(text);
  return text;
}
