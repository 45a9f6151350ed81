#include "engine/knowledge/names/SimilarPublisherIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/knowledge/names/PublisherSimilarity.h"

namespace {

bool Holds(const std::vector<size_t>& entries, size_t entry) {
  return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Every similar pair is among the candidates, each of the three keys alone.
TEST(SimilarPublisherIndex, CandidatesHoldEverySimilarPublisher) {
  const std::vector<Text> publishers = {
      u"Piriform Software Ltd", u"Piriform Software Limited", u"Mozilla Foundation", u"Mozilla Corporation",
      u"Valve Corporation",     u"Valve",                     u"Google LLC",         u"Google Inc.",
      u"Contosox",              u"Contosox Labs",             u"Contoso Ltd",        u"CONTOSO LTD",
      u"Fabrikam Ltd",          u"Adobe Systems",             u"ADOBE",              u"Mozillaware",
      u"Valverde Tools",        u"Ltd",                       u"Fabrikam, Inc."};
  TSimilarPublisherIndex index;
  index.Add(0, publishers[0]);
  // Entries added after a first question about a common first word are found too.
  EXPECT_EQ(index.Candidates(u"Mozilla Foundation"), std::vector<size_t>{});
  for (size_t i = 1; i < publishers.size(); ++i) index.Add(i, publishers[i]);
  size_t similarPairs = 0;
  for (size_t a = 0; a < publishers.size(); ++a) {
    const std::vector<size_t> candidates = index.Candidates(publishers[a]);
    EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
    EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end());
    for (size_t b = 0; b < publishers.size(); ++b) {
      if (!IsSimilarPublisher(publishers[a], publishers[b])) continue;
      ++similarPairs;
      EXPECT_TRUE(Holds(candidates, b)) << TextToUtf8(publishers[a]) << " / " << TextToUtf8(publishers[b]);
    }
  }
  EXPECT_GT(similarPairs, publishers.size() + 10) << "the table has similar pairs of each kind";
  EXPECT_FALSE(Holds(index.Candidates(u"Contoso Ltd"), 12)) << "Fabrikam Ltd";
}

TEST(SimilarPublisherIndex, AnEntryAddedAgainIsFoundUnderItsNewPublisher) {
  TSimilarPublisherIndex index;
  index.Add(0, u"Contoso Ltd");
  index.Add(1, u"Fabrikam Ltd");
  EXPECT_EQ(index.Candidates(u"CONTOSO LTD"), std::vector<size_t>{0});
  index.Add(1, u"Contoso Ltd.");
  EXPECT_EQ(index.Candidates(u"CONTOSO LTD"), (std::vector<size_t>{0, 1}));
}

}  // namespace
