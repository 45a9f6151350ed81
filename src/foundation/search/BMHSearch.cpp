/*
 * Folds the pattern once, then slides it along the text, comparing from its front only where the
 * code unit under its end matches. Each failed position moves on by the shift of that code unit,
 * so the case tables must be filled first.
 */
#include "foundation/search/BMHSearch.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

TBMHSearch::TBMHSearch(TextView searchPattern)
    : FSkipArr(65536, 0), FSubStrLen(static_cast<int32_t>(searchPattern.size())), FSubStr(FastLowerCase(searchPattern)) {
  for (int32_t i = 1; i < FSubStrLen; ++i) {
    const int32_t shift = std::min(FSubStrLen - i, 65535);
    // Later positions overwrite earlier ones, leaving the smallest shift: "abcab" gives c 2, b 3
    // and a first 4, then 1.
    FSkipArr[GLOB_LowerCaseTable[FSubStr[static_cast<size_t>(i) - 1]]] = static_cast<uint16_t>(shift);
  }
}

int32_t TBMHSearch::Find(TextView str) const {
  const int32_t m = FSubStrLen;
  const int32_t n = static_cast<int32_t>(str.size());
  if (m == 0 || n < m) return 0;
  const char16_t last = FSubStr[static_cast<size_t>(m) - 1];
  int32_t e = m;  // 1-based text position under the pattern's last code unit
  while (e <= n) {
    const char16_t folded = GLOB_LowerCaseTable[str[static_cast<size_t>(e) - 1]];
    if (folded == last) {
      const size_t start = static_cast<size_t>(e - m);
      int32_t j = 0;
      while (j < m - 1 && GLOB_LowerCaseTable[str[start + static_cast<size_t>(j)]] == FSubStr[static_cast<size_t>(j)]) ++j;
      if (j == m - 1) return e - m + 1;
    }
    e += Shift(folded);
  }
  return 0;
}
