/*
 * Takes text from unit buffers that need not end in a zero.
 */
#include "foundation/text/TextConverters.h"

Text CharArrayToString(std::span<const char16_t> chars) {
  size_t n = 0;
  while (n < chars.size() && chars[n] != 0) ++n;
  return Text(chars.data(), n);
}

Text BoolToDigit(bool value) { return value ? u"1" : u"0"; }
