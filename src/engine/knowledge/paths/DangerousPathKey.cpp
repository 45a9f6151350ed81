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
// `text` holds the plain text, not empty, and becomes its key.
void EncodeInPlace(Text& text) {
  const size_t n = text.size();
  const char16_t lead[3] = {text[n - 1], text[n / 2], text[0]};
  // The steps, i % 7 + 1 and i % 3 + 1, are counted along: each stays below one turn of its alphabet.
  int letterStep = 1, digitStep = 1;
  for (size_t i = 0; i < n; ++i, letterStep = letterStep == 7 ? 1 : letterStep + 1,
              digitStep = digitStep == 3 ? 1 : digitStep + 1) {
    char16_t& c = text[i];
    if (c >= u'a' && c <= u'z') {
      const int shifted = c - u'a' + letterStep;
      c = static_cast<char16_t>(u'a' + (shifted >= 26 ? shifted - 26 : shifted));
    } else if (c >= u'0' && c <= u'9') {
      const int shifted = c - u'0' + digitStep;
      c = static_cast<char16_t>(u'0' + (shifted >= 10 ? shifted - 10 : shifted));
    } else if (c == u'\\') {
      c = u'|';
    } else if (c == u'|') {
      c = u'\\';
    }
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
  for (char16_t& c : text) c = GLOB_LowerCaseTable[c];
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
