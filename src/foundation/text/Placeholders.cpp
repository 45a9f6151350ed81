/*
 * Scans a template once from left to right and lists each "{n}" it accepts.
 */
#include "foundation/text/Placeholders.h"

#include <cstdint>

std::vector<TPlaceholder> FindPlaceholders(TextView text, size_t count) {
  std::vector<TPlaceholder> found;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'{' || i + 1 >= text.size() || text[i + 1] < u'1' || text[i + 1] > u'9') continue;
    size_t close = i + 1;
    uint64_t n = 0;
    // Reading stops once n passes `count`: with count 3, "{123}" stops at 12 and is rejected.
    while (close < text.size() && text[close] >= u'0' && text[close] <= u'9' && n <= count)
      n = n * 10 + static_cast<uint64_t>(text[close++] - u'0');
    if (close >= text.size() || text[close] != u'}' || n > count) continue;
    found.push_back({i, close - i + 1, static_cast<size_t>(n - 1)});
    i = close;
  }
  return found;
}
