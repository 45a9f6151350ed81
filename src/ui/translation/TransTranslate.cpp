/*
 * Builds a shown text from an English default, a key and arguments. The key's part after the dot
 * becomes an id, and the id finds the loaded text, which replaces the English one. Line breaks,
 * arguments and the capital first letter follow in that order, for the English text as well.
 */
#include "ui/translation/TransTranslate.h"

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/Placeholders.h"
#include "foundation/text/TextShaping.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransKeyToId.h"

namespace {

// One pass over the template: an argument's own text is never searched for
// placeholders, so a name holding "{2}" stays as it is.
Text Substitute(TextView text, std::span<const Text> args, bool quoteArgs) {
  Text result;
  // The end of the template part already copied. The copying needs the placeholders in ascending
  // order and without overlap.
  size_t done = 0;
  for (const TPlaceholder& p : FindPlaceholders(text, args.size())) {
    result.append(text.substr(done, p.Start - done));
    result += quoteArgs ? u"\"" + args[p.Index] + u"\"" : args[p.Index];
    done = p.Start + p.Length;
  }
  result.append(text.substr(done));
  return result;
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
  // With three arguments a highIndex of 0 leaves one; an index at or past the last argument leaves
  // all three.
  if (highIndex >= 0 && static_cast<size_t>(highIndex) + 1 < count) count = static_cast<size_t>(highIndex) + 1;
  // Line breaks come from the template only, never from an argument.
  result = Substitute(ReplaceTextIgnoreCase(result, u"<br>", u"\r\n"), args.first(count), quoteArgs);
  // Tested with the arguments in place: "deleted {1}" becomes "Deleted temp" with "temp", but
  // stays "deleted Temp" with "Temp", as that holds a capital.
  if (result == FastLowerCase(result)) result = UpperCaseFirstChar(result);
  return result;
}

Text Trans_TranslateOne(TextView english, TextView key, TextView arg) {
  if (arg.empty()) return Trans_Translate(english, key);
  const Text one[] = {Text(arg)};
  return Trans_Translate(english, key, one);
}

Text Trans_LoadedTexts() {
  Text texts;
  if (!GLOB_TransStringsCache) return texts;
  const TStringList ids = GLOB_TransStringsCache->GetKeys();
  Text text;
  for (int32_t i = 0; i < ids.Count(); ++i) {
    if (GLOB_TransStringsCache->TryGetValue(ids[i], text)) texts += text + u"\n";
  }
  return texts;
}
