#include "engine/knowledge/names/PublisherSimilarity.h"

#include "data/CommonAppPublishers.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

Text SimilarPublisherLetters(TextView publisher) {
  const Text letters = KeepLetters(publisher);
  return Length(letters) > 6 ? FastLowerCase(Copy(letters, 1, 10)) : Text();
}

Text CommonPublisherFirstWord(TextView publisher) {
  Text first = GetFirstWord(publisher);
  return Length(first) > 4 && CommonAppPublishers_Exists(first) ? first : Text();
}

bool IsSimilarPublisher(TextView a, TextView b) {
  const Text letters = SimilarPublisherLetters(a);
  if (!letters.empty() && letters == SimilarPublisherLetters(b)) return true;
  const Text wordA = CommonPublisherFirstWord(a);
  if (!wordA.empty() && FastStartsText(wordA, b)) return true;
  const Text wordB = CommonPublisherFirstWord(b);
  return !wordB.empty() && FastStartsText(wordB, a);
}
