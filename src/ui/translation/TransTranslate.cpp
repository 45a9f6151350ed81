#include "ui/translation/TransTranslate.h"

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransKeyToId.h"

namespace {

void ReplaceExact(Text& text, TextView placeholder, TextView value) {
  // Resume behind the inserted value, so that a value is never searched again in this step.
  for (size_t at = text.find(placeholder); at != Text::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

}  // namespace

Text Trans_Translate(TextView english, TextView key, std::span<const Text> args, bool quoteArgs, int32_t highIndex) {
  ProcessMessagesThrottled(u"Trans_Translate");
  Text result(english);

  const size_t dot = key.find(u'.');
  if (dot != TextView::npos && GLOB_TransStringsCache) {
    Text translated;
    if (GLOB_TransStringsCache->TryGetValue(Trans_KeyToId(key.substr(dot + 1)), translated)) result = translated;
  }

  size_t count = args.size();
  if (highIndex >= 0 && static_cast<size_t>(highIndex) + 1 < count) count = static_cast<size_t>(highIndex) + 1;
  for (size_t i = 0; i < count; ++i) {
    const Text placeholder = u"{" + IntToStr(static_cast<int64_t>(i + 1)) + u"}";
    ReplaceExact(result, placeholder, quoteArgs ? u"\"" + args[i] + u"\"" : args[i]);
  }

  result = ReplaceTextIgnoreCase(result, u"<br>", u"\r\n");
  if (result == FastLowerCase(result)) result = UpperCaseFirstChar(result);
  return result;
}

Text Trans_TranslateOne(TextView english, TextView key, TextView arg) {
  if (arg.empty()) return Trans_Translate(english, key);
  const Text one[] = {Text(arg)};
  return Trans_Translate(english, key, one);
}
