#include "engine/discovery/classes/GenericClassCandidate.h"

#include "data/GenericPathElements.h"
#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/knowledge/names/CommonNames.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortest = 3;
constexpr int32_t kLongestProperty = 160;
const Text kSystemPrefixes[] = {u"appx", u"ms", u"microsoft", u"windows.", u"c:\\windows\\"};
const Text kEndings[] = {u"document", u"file", u"_back", u"backup", u"CopyHook", u"handler", u"ext", u".exe", u".bak"};
const Text kBeginnings[] = {u"application/", u"CLSID\\"};

bool IsTechnicalOrGeneric(TextView text) {
  return InvalidFuzzySoftwareSearchElems_Exists(text) || GenericPathElements_Exists(text);
}

// The key's own name cut from the end as often as it ends the text, blanks with it.
TextView WithoutOwnSuffix(TextView text, TextView suffix) {
  for (int round = 0; round < 16 && FastEndsText(suffix, text); ++round)
    text = TrimmedView(text.substr(0, text.size() - suffix.size()));
  return text;
}

// "{0000-...}" and its bare form: 8 hexadecimal digits, then "-".
bool IsBareGuid(TextView text) { return text.size() >= 17 && text.size() <= 63 && text[8] == u'-'; }

}  // namespace

// The shaping narrows views of `text`: only the answer is copied out.
Text IsGenericClassCandidate(TextView text, TextView suffix) {
  const TextView trimmed = TrimmedView(text);
  const int32_t length = Length(trimmed);
  if (length <= 2 || FastStartsWithAnyText(kSystemPrefixes, trimmed)) return Text();
  if (FastStartsText(u"prop:", trimmed) &&
      (length > kLongestProperty || FastContainsText(u"system", trimmed.substr(4, 32))))
    return Text();

  const TextView bare = AlphaNumPlusSpan(trimmed);
  TextView term = TrimToClassView(bare, true, true, IsLetter);
  if (Length(term) <= 2) return Text();
  if (Length(term) != length && FastStartsWithAnyText(kSystemPrefixes, term)) return Text();
  // A GUID ending in digits loses its tail to the letter trim: its shape is judged before.
  if (IsBareGuid(bare) || IsBareGuid(term) || FastStartsText(u"prop:~System", term) || FastStartsText(u"prop:System", term)) return Text();
  if (IsValidFilePath(term, false, false)) return Text(term);

  if (IsTechnicalOrGeneric(term)) return Text();
  const int32_t before = Length(term);
  if (!suffix.empty()) term = WithoutOwnSuffix(term, suffix);
  term = AlphaNumPlusSpan(WithoutPrefixes(WithoutSuffixes(term, kEndings), kBeginnings));
  if (Length(term) <= 2) return Text();
  if (Length(term) < before && IsTechnicalOrGeneric(term)) return Text();

  if (Length(term) > 3 && !IsCommonAppName(term, false, false) && IsCommonAppName(term.substr(1), false, false))
    term = term.substr(1);
  if (Length(term) < 5 && !IsCommonAppName(term, false, false) && !IsCommonAppPublisher(term)) return Text();
  return Text(term);
}
