#include "engine/knowledge/paths/EnvironmentText.h"

#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

constexpr int32_t kMaxRounds = 8;
constexpr int32_t kMaxExpansions = 64;

// Whether ExpandEnvVarNames changes `text`, which starts with "%", beyond trimming it.
bool ExpandsLeadingVariable(TextView text) {
  const size_t close = text.find(u'%', 1);
  if (close == TextView::npos || close == 1) return false;
  const std::optional<Text> value = platform::Current().environment().Get(text.substr(1, close - 1));
  return value && *value != text.substr(0, close + 1);
}

}  // namespace

Text ExpandEnvVarNames(TextView text) {
  Text result = Trim(text);
  for (int32_t round = 0; round < kMaxRounds; ++round) {
    const size_t open = result.find(u'%');
    if (open == Text::npos) break;
    const size_t close = result.find(u'%', open + 1);
    if (close == Text::npos || close == open + 1) break;
    const Text name = result.substr(open + 1, close - open - 1);
    const std::optional<Text> value = platform::Current().environment().Get(name);
    if (!value || *value == result.substr(open, close - open + 1)) break;
    result.replace(open, close - open + 1, *value);
  }
  return result;
}

Text StripToFirstWordChar(TextView text, bool keepDigits) {
  auto isStart = [keepDigits](char16_t c) { return keepDigits ? IsLetterOrDigit(c) : IsLetter(c); };
  Text expanded;  // the text once a variable was expanded; `s` then looks into it
  TextView s = text;
  int32_t expansions = 0;
  while (!s.empty() && !isStart(s[0])) {
    if (s[0] != u'%') {
      s.remove_prefix(1);
      continue;
    }
    // A variable whose value names itself again ("-%A%") would expand for ever.
    if (expansions < kMaxExpansions && ExpandsLeadingVariable(s)) {
      expanded = ExpandEnvVarNames(s);
      s = expanded;
      ++expansions;
    } else {
      s = TrimmedView(s);  // all that the expansion would do
    }
    if (!s.empty() && s[0] == u'%') s.remove_prefix(1);
  }
  return Text(s);
}
