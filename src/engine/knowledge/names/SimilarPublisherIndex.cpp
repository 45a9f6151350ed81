#include "engine/knowledge/names/SimilarPublisherIndex.h"

#include <algorithm>

#include "engine/knowledge/names/PublisherSimilarity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

void TSimilarPublisherIndex::Add(size_t entry, TextView publisher) {
  FAdded.emplace_back(entry, Text(publisher));
  const Text letters = SimilarPublisherLetters(publisher);
  if (!letters.empty()) FByLetters[letters].push_back(entry);
  const Text word = CommonPublisherFirstWord(publisher);
  if (!word.empty()) FByFirstWord[FastLowerCase(word)].push_back(entry);
  for (auto& [begin, entries] : FBeginningWith)
    if (FastStartsText(begin, publisher)) entries.push_back(entry);
}

std::vector<size_t> TSimilarPublisherIndex::Candidates(TextView publisher) {
  std::vector<size_t> found;
  auto take = [&found](const std::vector<size_t>& entries) { found.insert(found.end(), entries.begin(), entries.end()); };
  const Text letters = SimilarPublisherLetters(publisher);
  if (!letters.empty()) {
    const auto hit = FByLetters.find(letters);
    if (hit != FByLetters.end()) take(hit->second);
  }
  const Text word = CommonPublisherFirstWord(publisher);
  if (!word.empty()) {
    const Text begin = FastLowerCase(word);
    auto hit = FBeginningWith.find(begin);
    if (hit == FBeginningWith.end()) {
      std::vector<size_t> entries;
      for (const auto& [entry, added] : FAdded)
        if (FastStartsText(begin, added)) entries.push_back(entry);
      hit = FBeginningWith.emplace(begin, std::move(entries)).first;
    }
    take(hit->second);
  }
  for (const auto& [first, entries] : FByFirstWord)
    if (FastStartsText(first, publisher)) take(entries);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}
