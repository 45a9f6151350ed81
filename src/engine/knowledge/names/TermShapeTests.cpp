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
  for (size_t k = 1; k < text.size(); ++k) {
    const char16_t c = text[k];
    if (c == u' ' || (k >= 2 && IsUpperLetter(c))) return TrimmedView(text.substr(0, k));
  }
  return TextView();
}

int32_t FirstNonLetterPos(TextView text) {
  for (size_t k = 1; k < text.size(); ++k)
    if (!IsLetter(text[k])) return static_cast<int32_t>(k) + 1;
  return 0;
}

bool CommonAppPrefixAt(TextView text, int32_t pos) {
  return pos >= 1 && pos + 2 <= Length(text) &&
         CommonApps_PrefixExists(CharAt(text, pos), CharAt(text, pos + 1), CharAt(text, pos + 2));
}
