/*
 * Joins the lower-cased texts, sorts the starts of their suffixes, and finds a pattern by two
 * binary searches over them. Suffixes with equal heads lie side by side because the sort and the
 * searches use the same unit order. FOwner then maps each suffix start back to its text.
 */
#include "foundation/search/FoldedSubstringIndex.h"

#include <algorithm>

#include "foundation/text/FastStringCaseUtils.h"

TFoldedSubstringIndex::TFoldedSubstringIndex(const std::vector<Text>& texts) : FTextCount(texts.size()) {
  size_t total = 0;
  for (const Text& t : texts) total += t.size() + 1;
  FJoined.reserve(total);
  FOwner.reserve(total);
  for (size_t i = 0; i < texts.size(); ++i) {
    FJoined += FastLowerCase(texts[i]);
    FJoined += u'\0';
    // Gives the units just appended, separator included, to text i.
    FOwner.resize(FJoined.size(), static_cast<int32_t>(i));
  }
  // A suffix that starts at a separator can match no pattern.
  FSuffixes.reserve(FJoined.size());
  for (size_t at = 0; at < FJoined.size(); ++at)
    if (FJoined[at] != u'\0') FSuffixes.push_back(static_cast<uint32_t>(at));
  std::sort(FSuffixes.begin(), FSuffixes.end(), [this](uint32_t a, uint32_t b) { return SortKey(a) < SortKey(b); });
}

TextView TFoldedSubstringIndex::SortKey(uint32_t suffix) const {
  return TextView(FJoined).substr(suffix, SortedLength);
}

void TFoldedSubstringIndex::AddTextsHolding(TextView pattern, std::vector<int32_t>& numbers) const {
  if (pattern.empty()) return;
  const Text folded = FastLowerCase(pattern.substr(0, SortedLength));
  const TextView key(folded);
  // Cut to the key's length, so a suffix that goes on past the pattern still compares equal:
  // "nana" counts as "na".
  auto head = [&](uint32_t suffix) { return SortKey(suffix).substr(0, key.size()); };
  const auto first = std::lower_bound(FSuffixes.begin(), FSuffixes.end(), key,
                                      [&](uint32_t suffix, TextView k) { return head(suffix) < k; });
  const auto last =
      std::upper_bound(first, FSuffixes.end(), key, [&](TextView k, uint32_t suffix) { return k < head(suffix); });
  // A text is added once per occurrence: "banana" asked for "an" gives its number twice.
  for (auto it = first; it != last; ++it) numbers.push_back(FOwner[*it]);
}
