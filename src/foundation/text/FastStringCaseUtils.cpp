#include "foundation/text/FastStringCaseUtils.h"

#include <stdexcept>

#include "foundation/text/CharClass.h"
#include "foundation/text/UnicodeTable.h"

void InitCaseTables() {
  if (GLOB_LowerCaseTable[u'A'] != u'a' || GLOB_UpperCaseTable[u'a'] != u'A' || GLOB_LowerCaseTable2[u'Z'] != u'z')
    throw std::logic_error("case tables missing");
}

namespace {

bool IsAllMapped(TextView text, const char16_t* table) {
  for (char16_t c : text)
    if (table[c] != c) return false;
  return true;
}

Text MapCount(TextView text, int32_t count, const char16_t* table) {
  Text result(text);
  size_t n = result.size();
  if (count > 0 && static_cast<size_t>(count) < n) n = static_cast<size_t>(count);
  for (size_t i = 0; i < n; ++i) result[i] = table[result[i]];
  return result;
}

bool IsBlank(char16_t c) { return GLOB_LowerCaseTable2[c] <= 32 || IsWhiteSpace(c); }

Text TrimMap(TextView text, const char16_t* table) {
  const TextView kept = FastTrimmedView(text);
  Text result(kept.size(), u'\0');
  for (size_t i = 0; i < kept.size(); ++i) result[i] = table[kept[i]];
  return result;
}

}  // namespace

TextView FastTrimmedView(TextView text) {
  size_t first = 0, last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

bool IsAllUpperCase(TextView text) { return IsAllMapped(text, GLOB_UpperCaseTable); }
bool IsAllLowerCase(TextView text) { return IsAllMapped(text, GLOB_LowerCaseTable); }

Text FastLowerCase(TextView text, int32_t count) { return MapCount(text, count, GLOB_LowerCaseTable); }
Text FastUpperCase(TextView text, int32_t count) { return MapCount(text, count, GLOB_UpperCaseTable); }

Text FastTrimLowerCase(TextView text) { return TrimMap(text, GLOB_LowerCaseTable); }
Text FastTrimUpperCase(TextView text) { return TrimMap(text, GLOB_UpperCaseTable); }
