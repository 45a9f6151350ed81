#pragma once
// Numbered placeholders "{1}", "{2}", ... in a template text.
#include <cstddef>
#include <vector>

#include "foundation/text/Text.h"

struct TPlaceholder {
  size_t Start;   // 0-based offset of the "{"
  size_t Length;  // up to and with the "}"
  size_t Index;   // 0-based: "{1}" is 0
};

// Every exact "{n}" (no blanks, no leading zero) with 1 <= n <= `count`, left to
// right. One pass over the template: whatever replaces a placeholder is never
// searched again.
std::vector<TPlaceholder> FindPlaceholders(TextView text, size_t count);
