#include "engine/discovery/muicache/CommonNameTrim.h"

#include "engine/knowledge/names/CommonNames.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

// No program or publisher name is longer than a file name element.
constexpr size_t kLongestName = 255;

template <typename IsCommon, typename IsCut>
Text TrimToCommon(TextView text, IsCommon isCommon, IsCut isCut) {
  const Text trimmed = TrimToAlphaNumPlus(text, false);
  if (isCommon(trimmed)) return trimmed;
  // The head before each cut, blanks trimmed, from the last character back to
  // the third one. A head's end moves back only past blanks that no later head
  // walked over, a head is asked once however many cuts end it, and only heads
  // short enough to be a name are asked: the walk stays linear in the text.
  const TextView whole(trimmed);
  size_t start = 0;
  while (start < whole.size() && whole[start] <= 0x20) ++start;
  size_t end = whole.size();  // after the last non-blank before the cut
  size_t asked = TextView::npos;
  for (size_t i = whole.size(); i-- > 2;) {
    if (!isCut(whole[i])) continue;
    if (end > i) {
      end = i;
      while (end > 0 && whole[end - 1] <= 0x20) --end;
    }
    if (end == asked) continue;
    asked = end;
    const TextView head = end > start ? whole.substr(start, end - start) : TextView();
    if (head.size() > kLongestName) continue;
    if (isCommon(head)) return Text(head);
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
