#include "engine/knowledge/paths/EnvironmentText.h"

#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMaxExpansions = 64;

// Whether ExpandEnvVars changes `text`, which starts with "%", beyond trimming it.
bool ExpandsLeadingVariable(TextView text) {
  const size_t close = text.find(u'%', 1);
  if (close == TextView::npos) return false;
  const TextView name = text.substr(1, close - 1);
  const Text value = GetEnvVar(name);
  return !value.empty() && value != name && value != text.substr(0, close + 1);
}

}  // namespace

Text StripToFirstWordChar(TextView text, bool keepDigits) {
  Text expanded;
  return Text(StripToFirstWordCharView(text, keepDigits, expanded));
}

TextView StripToFirstWordCharView(TextView text, bool keepDigits, Text& expanded) {
  auto isStart = [keepDigits](char16_t c) { return keepDigits ? IsLetterOrDigit(c) : IsLetter(c); };
  TextView s = text;  // looks into `expanded` once a variable was expanded
  int32_t expansions = 0;
  while (!s.empty() && !isStart(s[0])) {
    if (s[0] != u'%') {
      s.remove_prefix(1);
      continue;
    }
    // A variable whose value names itself again ("-%A%") would expand for ever.
    if (expansions < kMaxExpansions && ExpandsLeadingVariable(s)) {
      expanded = ExpandEnvVars(s);
      s = expanded;
      ++expansions;
    } else {
      s = TrimmedView(s);  // all that the expansion would do
    }
    if (!s.empty() && s[0] == u'%') s.remove_prefix(1);
  }
  return s;
}
