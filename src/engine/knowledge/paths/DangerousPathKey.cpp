#include "engine/knowledge/paths/DangerousPathKey.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/knowledge/items/UnitAnchoredSearch.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr TextView kUsers = u"\\users\\";
constexpr TextView kWow = u"\\wow6432node\\";
constexpr TextView kX86 = u" (x86)";

// `what` is searched by its unit at `anchor`, rarer in paths than its first:
// "(" of " (x86)", "6" of "\wow6432node\".
struct TCutPattern {
  TextView what;
  size_t anchor;
};
constexpr TCutPattern kX86Cut{kX86, 1};
constexpr TCutPattern kWowCut{kWow, 4};

size_t FindCut(TextView text, const TCutPattern& cut, size_t from) {
  if (from + cut.what.size() > text.size()) return TextView::npos;
  for (size_t at = NextUnit(text, cut.what[cut.anchor], from + cut.anchor); at != TextView::npos;
       at = NextUnit(text, cut.what[cut.anchor], at + 1)) {
    if (text.substr(at - cut.anchor).starts_with(cut.what)) return at - cut.anchor;
  }
  return TextView::npos;
}

// Moves `n` units from `from` down to `to`, which may overlap it.
char16_t* MoveDown(char16_t* to, const char16_t* from, size_t n) {
  std::char_traits<char16_t>::move(to, from, n);
  return to + n;
}

// Drops the text's first `from` units and puts `with`, which is shorter, in
// place of every `cut` after them (left to right, none overlapping): written
// over the text itself.
void ReplaceCuts(Text& text, size_t from, const TCutPattern& cut, TextView with) {
  const TextView view(text);
  size_t at = FindCut(view, cut, from);
  if (at == TextView::npos && from == 0) return;
  char16_t* out = text.data();
  size_t read = from;
  for (; at != TextView::npos; at = FindCut(view, cut, read)) {
    out = MoveDown(out, text.data() + read, at - read);
    out = MoveDown(out, with.data(), with.size());
    read = at + cut.what.size();
  }
  out = MoveDown(out, text.data() + read, text.size() - read);
  text.resize(static_cast<size_t>(out - text.data()));
}

// Puts `with` in place of the first `length` units, no fewer than `with` holds.
void ReplaceHead(Text& text, size_t length, TextView with) {
  char16_t* out = MoveDown(text.data(), with.data(), with.size());
  out = MoveDown(out, text.data() + length, text.size() - length);
  text.resize(static_cast<size_t>(out - text.data()));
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

// `text` holds the plain text, not empty, and becomes its key. Each unit is
// encoded three places on, from the last back, which makes room for the lead
// with no second move of the text.
void EncodeInPlace(Text& text) {
  const size_t n = text.size();
  const char16_t lead[3] = {text[n - 1], text[n / 2], text[0]};
  text.resize(n + 3);
  char16_t* units = text.data();
  size_t i = n;
  size_t position = (n - 1) % TDangerousKeyCodes::kPeriod;
  // The last unit's position fixes every other's: the units below it start
  // whole periods, each walked from its last row down to its first.
  // Four ASCII units, the common case, are told by one test and encoded with
  // no test of their own.
  constexpr uint64_t kBeyondAscii = 0xFF80FF80FF80FF80u;
  while (i > 0) {
    size_t row = position + 1;
    for (; row >= 4; row -= 4) {
      uint64_t four;
      std::memcpy(&four, units + i - 4, sizeof four);
      if ((four & kBeyondAscii) != 0) break;
      const char16_t a = units[i - 4], b = units[i - 3], c = units[i - 2], d = units[i - 1];
      units[i + 2] = kDangerousKeyCodes.units[row - 1][d];
      units[i + 1] = kDangerousKeyCodes.units[row - 2][c];
      units[i] = kDangerousKeyCodes.units[row - 3][b];
      units[i - 1] = kDangerousKeyCodes.units[row - 4][a];
      i -= 4;
    }
    while (row-- > 0) {
      const char16_t c = units[--i];
      units[i + 3] = c < 128 ? kDangerousKeyCodes.units[row][c] : c;
    }
    position = TDangerousKeyCodes::kPeriod - 1;
  }
  std::copy(lead, lead + 3, units);
}

}  // namespace

void GetDangerousPathKeyInto(TextView P, Text& key) {
  key.clear();
  if (P.empty()) return;
  // Room for the key's lead from the start: the text is cut and becomes its
  // key in place, with no other copy.
  Text& text = key;
  text.resize(P.size() + 3);
  FoldLowerInto(P, text.data());
  text.resize(P.size());
  if (text.size() >= 2 && text[1] == u':') {
    ReplaceCuts(text, 2, kX86Cut, TextView());
    if (TextView(text).starts_with(kUsers)) {
      const size_t nameEnd = text.find(u'\\', kUsers.size());
      ReplaceHead(text, nameEnd == Text::npos ? text.size() : nameEnd, u"u");
    }
  } else if (TextView(text).starts_with(u"hkey_")) {
    ReplaceCuts(text, 0, kWowCut, u"\\");
    const size_t rootEnd = std::min(text.find(u'\\'), text.size());
    if (rootEnd >= 7) ReplaceHead(text, rootEnd, TextView(&text[6], 1));
  }
  const TextView trimmed = TrimmedView(text);
  if (trimmed.empty()) {
    text.clear();
    return;
  }
  if (trimmed.size() != text.size()) {
    const size_t start = static_cast<size_t>(trimmed.data() - text.data());
    text.resize(start + trimmed.size());
    text.erase(0, start);
  }
  EncodeInPlace(text);
}

Text GetDangerousPathKey(TextView P) {
  Text key;
  GetDangerousPathKeyInto(P, key);
  return key;
}
