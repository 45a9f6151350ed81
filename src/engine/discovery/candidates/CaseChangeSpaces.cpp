#include "engine/discovery/candidates/CaseChangeSpaces.h"

#include "foundation/text/CharClass.h"

Text InsertSpacesAtCaseChanges(TextView text, bool beforeNumbers) {
  Text result;
  result.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    // The result's character at the input's previous position decides, not the
    // input's own: once a blank went in they differ ("XMLReader" -> "XML Reader").
    const char16_t c = text[i];
    if (i > 0 && IsUpperLetter(c) && (IsLetter(result[i - 1]) || IsNumberChar(result[i - 1]))) result += u' ';
    result += c;
  }
  if (result.size() > 3 && result[1] == u' ') result.erase(1, 1);
  if (beforeNumbers) {
    for (size_t p = 1; p < result.size(); ++p)
      if (IsNumberChar(result[p]) && IsLetter(result[p - 1])) result.insert(p, 1, u' ');
  }
  return result;
}
