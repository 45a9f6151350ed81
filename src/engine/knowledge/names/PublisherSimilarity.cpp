#include "engine/knowledge/names/PublisherSimilarity.h"

#include "data/CommonAppPublishers.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

Text SimilarPublisherLetters(TextView publisher) {
  const Text letters = KeepLetters(publisher);
  return Length(letters) > 6 ? FastLowerCase(CopyView(letters, 1, 10)) : Text();
}

Text CommonPublisherFirstWord(TextView publisher) {
  Text first = GetFirstWord(publisher);
  return Length(first) > 4 && CommonAppPublishers_Exists(first) ? first : Text();
}

TPublisherKeys PublisherKeysOf(TextView publisher) {
  return {Text(publisher), SimilarPublisherLetters(publisher), CommonPublisherFirstWord(publisher)};
}

bool IsSimilarPublisher(const TPublisherKeys& a, TextView b) {
  if (!a.FLetters.empty() && a.FLetters == SimilarPublisherLetters(b)) return true;
  if (!a.FFirstWord.empty() && FastStartsText(a.FFirstWord, b)) return true;
  const Text wordB = CommonPublisherFirstWord(b);
  return !wordB.empty() && FastStartsText(wordB, a.FPublisher);
}

bool IsSimilarPublisher(const TPublisherKeys& a, const TPublisherKeys& b) {
  if (!a.FLetters.empty() && a.FLetters == b.FLetters) return true;
  if (!a.FFirstWord.empty() && FastStartsText(a.FFirstWord, b.FPublisher)) return true;
  return !b.FFirstWord.empty() && FastStartsText(b.FFirstWord, a.FPublisher);
}

bool IsSimilarPublisher(TextView a, TextView b) { return IsSimilarPublisher(PublisherKeysOf(a), b); }
