/*
 * Builds the two kinds of text that Batch_Delete_Key and Batch_Delete_Entry put into registry
 * rows, each in one pass.
 */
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

Text RegKeyLinePath(TextView key) {
  size_t first = 0, last = key.size();
  while (first < last && (key[first] == u' ' || key[first] == u'\\')) ++first;
  while (last > first && (key[last - 1] == u' ' || key[last - 1] == u'\\')) --last;
  Text out;
  out.reserve(last - first);
  // A backslash is left out when the last character kept is one too.
  for (size_t i = first; i < last; ++i)
    if (key[i] != u'\\' || out.empty() || out.back() != u'\\') out += key[i];
  return out;
}
