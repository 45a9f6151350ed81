#include "engine/model/fuzzy/FuzzyGenerationMemo.h"

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/model/names/NameText.h"
#include "foundation/containers/StringListTools.h"

namespace {

constexpr int32_t kShortestEarlierTerm = 3;

using TMemos = std::unordered_map<const TApp*, TFuzzyGenerationMemo>;

TMemos& Memos() {
  static TMemos& memos = engine::MakeRegistered<TMemos>(
      u"FuzzyGenerationMemos", engine::ContainerLifetime::EmptiedByClearAll, [](TMemos& m) { m.clear(); },
      [](const TMemos& m) { return m.empty(); });
  return memos;
}

bool gCheckFuzzyGeneration = false;
int64_t gFuzzyGenerationMismatches = 0;

}  // namespace

TStringList TFuzzyGenerationMemo::Survivors(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                                            const TStringList& earlierTerms) {
  if (!FHasNameSeeds || !(FNameSeedsFrom == names)) {
    FNameSeeds = FuzzyNameSeeds(names);
    FNameSeedsFrom = names;
    FHasNameSeeds = true;
    FHasNameSurvivors = false;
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
    FHasNameSurvivors = false;
  }
  TStringList earlier = SortedUniqueList();
  earlier.AddStrings(earlierTerms);
  StringList_Normalize(earlier, kShortestEarlierTerm, true);

  // The name seeds' survivors come first, so the anchors' and earlier terms' join them as they would join afresh.
  if (!FHasNameSurvivors) {
    FNameSurvivors = SortedUniqueList();
    AddSurvivorsOf(FNameSeeds, FNameSurvivors);
    FHasNameSurvivors = true;
  }
  TStringList survivors = FNameSurvivors;
  for (const TStringList* seeds : {&FAnchorSeeds, &earlier}) AddSurvivorsOf(*seeds, survivors);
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

TStringList TFuzzyGenerationMemo::KeptByClaims(const TStringList& entries, const std::vector<Text>& filterTexts,
                                               const std::function<void(TStringList&)>& filter) {
  if (FClaimsFrom != filterTexts) {
    FKeptByEntry.clear();
    FClaimsFrom = filterTexts;
  }
  TStringList result = SortedUniqueList();
  TStringList fresh = SortedUniqueList();
  for (const Text& entry : entries) {
    const auto known = FKeptByEntry.find(entry);
    if (known == FKeptByEntry.end())
      fresh.Add(entry);
    else if (!known->second.empty())
      result.Add(known->second);
  }
  if (fresh.Empty()) return result;
  TStringList kept = fresh;
  filter(kept);
  for (const Text& entry : fresh) {
    Text term = TermForm(entry);
    if (kept.IndexOf(term) < 0) term.clear();
    else result.Add(term);
    FKeptByEntry.emplace(entry, std::move(term));
  }
  return result;
}

TFuzzyGenerationMemo& FuzzyGenerationMemoOf(const TApp& app) { return Memos()[&app]; }

void SetFuzzyGenerationCheck(bool on) {
  gCheckFuzzyGeneration = on;
  gFuzzyGenerationMismatches = 0;
}

bool FuzzyGenerationCheck() { return gCheckFuzzyGeneration; }

void CountFuzzyGenerationMismatch() { ++gFuzzyGenerationMismatches; }

int64_t FuzzyGenerationMismatches() { return gFuzzyGenerationMismatches; }
