#include "engine/discovery/muicache/CommonNameTrim.h"

#include "engine/knowledge/names/CommonNames.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

template <typename IsCommon, typename IsCut>
Text TrimToCommon(TextView text, IsCommon isCommon, IsCut isCut) {
  const Text trimmed = TrimToAlphaNumPlus(text, false);
  if (isCommon(trimmed)) return trimmed;
  // From the last character back to the third one.
  for (size_t i = trimmed.size(); i-- > 2;) {
    if (!isCut(trimmed[i])) continue;
    const Text head = Trim(TextView(trimmed).substr(0, i));
    if (isCommon(head)) return head;
  }
  return trimmed;
}

}  // namespace

Text TrimToCommonAppName(TextView text) {
  return TrimToCommon(
      text, [](TextView t) { return IsCommonAppName(t, false, false); },
      [](char16_t c) { return !IsLetterOrDigit(c); });
}

Text TrimToCommonPublisher(TextView text) {
  return TrimToCommon(
      text, [](TextView t) { return IsCommonAppPublisher(t); },
      [](char16_t c) { return !IsLetterOrDigit(c) && !IsWhiteSpace(c); });
}
