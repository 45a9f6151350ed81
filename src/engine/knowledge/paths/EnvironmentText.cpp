#include "engine/knowledge/paths/EnvironmentText.h"

#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

constexpr int32_t kMaxRounds = 8;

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
  Text s(text);
  auto isStart = [keepDigits](char16_t c) { return keepDigits ? IsLetterOrDigit(c) : IsLetter(c); };
  while (!s.empty() && !isStart(s[0])) {
    if (s[0] == u'%') {
      s = ExpandEnvVarNames(s);
      if (!s.empty() && s[0] == u'%') s.erase(0, 1);
    } else {
      s.erase(0, 1);
    }
  }
  return s;
}
