/*
 * Reduces a given name to a compact letters-and-digits form and a tidied display form, each
 * through a chain of text helpers in fixed order.
 */
#include "engine/model/record/NameCleaning.h"

#include "engine/model/names/NameText.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortUpperCaseName = 6;

}  // namespace

Text NameForFilenameOf(TextView appName) {
  const Text letters = KeepLettersAndDigits(TrimToLetters(TrimToAlphaNum(appName, false), true));
  // Blanks and brackets are already gone here, so "(remove only)" can match as one word.
  return RemoveSuffix(letters, u"removeonly");
}

Text CleanDisplayName(TextView appName) {
  Text name = Trim(ReplaceAllExact(appName, u"  ", u" "));
  name = Trim(ReplaceAllExact(name, u"(remove only)", u""));
  name = TrimCharsFromEnds(name, u" ,._-", true, false);
  if (IsAllLowerCase(name)) return CapitalizeWords(name);
  if (Length(name) > kShortUpperCaseName && IsAllUpperCase(name)) return CapitalizeWords(FastLowerCase(name));
  return name;
}
