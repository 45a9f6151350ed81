#include "DangerousPathKeyForm.h"

#include <algorithm>

#include "foundation/text/UnicodeTable.h"

namespace {

// Every `what` after the first `from` units, left to right and none
// overlapping, replaced by `with`; the first `from` units dropped.
Text CutAll(const Text& text, size_t from, const Text& what, const Text& with) {
  Text out;
  size_t read = from;
  for (size_t at = text.find(what, read); at != Text::npos; at = text.find(what, read)) {
    out += text.substr(read, at - read) + with;
    read = at + what.size();
  }
  return out + text.substr(read);
}

char16_t Shifted(char16_t c, char16_t first, int span, int step) {
  return static_cast<char16_t>(first + (c - first + step) % span);
}

}  // namespace

Text DangerousPathKeyOf(const Text& path) {
  Text text;
  for (char16_t c : path) text += unicode::SimpleLower(c);
  // Drive letters, user names, "(x86)" tags and Wow6432Node elements drop out.
  if (text.size() >= 2 && text[1] == u':') {
    text = CutAll(text, 2, u" (x86)", u"");
    const Text users = u"\\users\\";
    if (text.rfind(users, 0) == 0) {
      const size_t nameEnd = text.find(u'\\', users.size());
      text = u"u" + (nameEnd == Text::npos ? Text() : text.substr(nameEnd));
    }
  } else if (text.rfind(u"hkey_", 0) == 0) {
    text = CutAll(text, 0, u"\\wow6432node\\", u"\\");
    const size_t rootEnd = std::min(text.find(u'\\'), text.size());
    if (rootEnd >= 7) text = text.substr(6, 1) + text.substr(rootEnd);
  }
  size_t start = 0;
  while (start < text.size() && text[start] <= 0x20) ++start;
  size_t end = text.size();
  while (end > start && text[end - 1] <= 0x20) --end;
  text = text.substr(start, end - start);
  if (text.empty()) return text;
  // Three plain units lead; then each letter and digit moves on by a step of
  // its position, and backslash and "|" trade places.
  const size_t n = text.size();
  Text key{text[n - 1], text[n / 2], text[0]};
  for (size_t i = 0; i < n; ++i) {
    const char16_t c = text[i];
    if (c >= u'a' && c <= u'z') {
      key += Shifted(c, u'a', 26, static_cast<int>(i % 7) + 1);
    } else if (c >= u'0' && c <= u'9') {
      key += Shifted(c, u'0', 10, static_cast<int>(i % 3) + 1);
    } else {
      key += c == u'\\' ? u'|' : c == u'|' ? u'\\' : c;
    }
  }
  return key;
}
