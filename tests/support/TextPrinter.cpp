#include "support/TextPrinter.h"

#include <cstdio>

#include "foundation/text/Text.h"

namespace sweepnova_test {

namespace {
bool IsInvisible(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || c == 0xFEFF || c >= 0xFFF0;
}
}  // namespace

void PrintText(std::u16string_view text, std::ostream* os) {
  std::u16string visible;
  *os << "u\"";
  auto flush = [&] {
    *os << TextToUtf8(visible);
    visible.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool pairs = high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (pairs) {
      visible += c;
      visible += text[++i];
    } else if ((c >= 0xD800 && c <= 0xDFFF) || IsInvisible(c) || c == u'"') {
      flush();
      if (c == u'"') {
        *os << "\\\"";
      } else {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
        *os << escaped;
      }
    } else {
      visible += c;
    }
  }
  flush();
  *os << '"';
}

}  // namespace sweepnova_test
