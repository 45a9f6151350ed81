#include "engine/knowledge/names/TermShapeTests.h"

#include "data/CommonApps.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestCamelCaseName = 8;
constexpr int32_t kFewestCamelCaseCapitals = 3;

}  // namespace

bool ContainsAddonWord(TextView text) { return GLOB_AddonWords && GLOB_AddonWords->HasMatch(text); }

bool IsCamelCaseName(TextView name) {
  if (Length(name) < kShortestCamelCaseName) return false;
  int32_t capitals = 0;
  bool previousCapital = false;
  for (const char16_t c : name) {
    if (c == u'-' || c == u'.' || c == u'_' || IsWhiteSpace(c)) return false;
    const bool capital = IsUpperLetter(c);
    if (capital && previousCapital) return false;
    previousCapital = capital;
    if (capital) ++capitals;
  }
  return capitals >= kFewestCamelCaseCapitals;
}

TextView GetLeadingWord(TextView text) {
  const int32_t len = Length(text);
  for (int32_t i = 2; i <= len; ++i) {
    const char16_t c = CharAt(text, i);
    if (c == u' ' || (i >= 3 && IsUpperLetter(c))) return TrimmedView(text.substr(0, static_cast<size_t>(i) - 1));
  }
  return TextView();
}

int32_t FirstNonLetterPos(TextView text) {
  const int32_t len = Length(text);
  for (int32_t i = 2; i <= len; ++i) {
    if (!IsLetter(CharAt(text, i))) return i;
  }
  return 0;
}

bool CommonAppPrefixAt(TextView text, int32_t pos) {
  return pos >= 1 && pos + 2 <= Length(text) &&
         CommonApps_PrefixExists(CharAt(text, pos), CharAt(text, pos + 1), CharAt(text, pos + 2));
}
