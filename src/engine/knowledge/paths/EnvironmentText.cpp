#include "engine/knowledge/paths/EnvironmentText.h"

#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/text/CharClass.h"

Text StripToFirstWordChar(TextView text, bool keepDigits) {
  Text s(text);
  auto isStart = [keepDigits](char16_t c) { return keepDigits ? IsLetterOrDigit(c) : IsLetter(c); };
  while (!s.empty() && !isStart(s[0])) {
    if (s[0] == u'%') {
      s = ExpandEnvVars(s);
      if (!s.empty() && s[0] == u'%') s.erase(0, 1);
    } else {
      s.erase(0, 1);
    }
  }
  return s;
}
