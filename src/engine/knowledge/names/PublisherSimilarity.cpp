#include "engine/knowledge/names/PublisherSimilarity.h"

#include <algorithm>

#include "data/CommonAppPublishers.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

bool CommonFirstWordStarts(TextView a, TextView b) {
  const Text first = GetFirstWord(a);
  return Length(first) > 4 && CommonAppPublishers_Exists(first) && FastStartsText(first, b);
}

}  // namespace

bool IsSimilarPublisher(TextView a, TextView b) {
  const Text ka = KeepLetters(a), kb = KeepLetters(b);
  if (Length(ka) > 6 && Length(kb) > 6) {
    const int32_t n = std::min(std::max(Length(ka), Length(kb)), 10);
    if (FastSameText(Copy(ka, 1, n), Copy(kb, 1, n))) return true;
  }
  return CommonFirstWordStarts(a, b) || CommonFirstWordStarts(b, a);
}
