#include "engine/model/fuzzy/FuzzyGenerationMemo.h"

#include "foundation/containers/StringListTools.h"

namespace {

constexpr int32_t kShortestEarlierTerm = 3;

bool gCheckFuzzyGeneration = false;
int64_t gFuzzyGenerationMismatches = 0;

}  // namespace

TStringList TFuzzyGenerationMemo::Survivors(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                                            const TStringList& earlierTerms) {
  if (!FHasNameSeeds || !(FNameSeedsFrom == names)) {
    FNameSeeds = FuzzyNameSeeds(names);
    FNameSeedsFrom = names;
    FHasNameSeeds = true;
  }
  if (!FHasAnchorSeeds || !(FAnchorSeedsFrom == anchors) || !(FAnchorSeedsNames == names)) {
    FAnchorSeeds = FuzzyAnchorSeeds(names, anchors);
    FAnchorSeedsFrom = anchors;
    FAnchorSeedsNames = names;
    FHasAnchorSeeds = true;
  }
  if (FSurvivorsNoVer != names.noVer) {
    FSurvivorsBySeed.clear();
    FSurvivorsNoVer = names.noVer;
  }
  TStringList earlier = SortedUniqueList();
  earlier.AddStrings(earlierTerms);
  StringList_Normalize(earlier, kShortestEarlierTerm, true);

  TStringList survivors = SortedUniqueList();
  for (const TStringList* seeds : {&FNameSeeds, &FAnchorSeeds, &earlier}) AddSurvivorsOf(*seeds, survivors);
  return survivors;
}

void TFuzzyGenerationMemo::AddSurvivorsOf(const TStringList& seeds, TStringList& survivors) {
  for (const Text& seed : seeds) {
    auto found = FSurvivorsBySeed.find(seed);
    if (found == FSurvivorsBySeed.end())
      found = FSurvivorsBySeed.emplace(seed, FuzzySeedSurvivors(seed, FSurvivorsNoVer)).first;
    for (const Text& survivor : found->second) survivors.Add(survivor);
  }
}

void SetFuzzyGenerationCheck(bool on) {
  gCheckFuzzyGeneration = on;
  gFuzzyGenerationMismatches = 0;
}

bool FuzzyGenerationCheck() { return gCheckFuzzyGeneration; }

void CountFuzzyGenerationMismatch() { ++gFuzzyGenerationMismatches; }

int64_t FuzzyGenerationMismatches() { return gFuzzyGenerationMismatches; }
