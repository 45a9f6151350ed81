#include "removal/scripts/RegScript.h"

std::optional<Text> RegValueNameLiteral(TextView name) {
  Text out;
  out.reserve(name.size() + 4);
  for (const char16_t c : name) {
    if (c < 0x20) return std::nullopt;
    if (c == u'\\' || c == u'"') out += u'\\';
    out += c;
  }
  return out;
}
