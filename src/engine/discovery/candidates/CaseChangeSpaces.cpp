#include "engine/discovery/candidates/CaseChangeSpaces.h"

#include "foundation/text/CharClass.h"

Text InsertSpacesAtCaseChanges(TextView text, bool beforeNumbers) {
  Text result;
  result.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (i > 0 && IsLetter(text[i - 1]) && (IsUpperLetter(c) || (beforeNumbers && IsDigitNd(c)))) result += u' ';
    result += c;
  }
  if (result.size() > 3 && result[1] == u' ') result.erase(1, 1);
  return result;
}
