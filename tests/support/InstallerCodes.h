#pragma once
// Windows Installer codes as its registry keys spell them. Header only.
#include "foundation/text/Text.h"

// The installer's packed form of a GUID: each group's hexadecimal digits in
// reverse order for the first three, pairwise swapped for the rest.
inline Text PackedInstallerCode(TextView guid) {
  Text hex;
  for (char16_t c : guid)
    if (c != u'{' && c != u'}' && c != u'-') hex += c;
  Text packed;
  auto reversed = [&](size_t from, size_t count) {
    for (size_t i = from + count; i-- > from;) packed += hex[i];
  };
  reversed(0, 8);
  reversed(8, 4);
  reversed(12, 4);
  for (size_t i = 16; i < 32; i += 2) reversed(i, 2);
  return packed;
}
