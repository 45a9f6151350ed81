#include "engine/model/fuzzy/FuzzyGenerationMemo.h"

#include <algorithm>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/text/FastStringCaseUtils.h"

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

// A sorted list without repeats of texts that are long enough, trimmed and in
// lower case already: normalising it would give the same list.
bool IsNormalisedList(const TStringList& list, int32_t minLength) {
  if (!list.Sorted() || list.CaseSensitive() || list.Duplicates() != TDuplicates::dupIgnore) return false;
  for (const Text& text : list)
    if (Length(text) < minLength || FastTrimmedView(text).size() != text.size() || !IsAllLowerCase(text)) return false;
  return true;
}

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
    if (!(FAnchorSeedsNames == names)) {
      FAnchorParts.clear();
      FAnchorSeedsNames = names;
    }
    FAnchorSeeds = AnchorSeeds(names, anchors);
    FAnchorSeedsFrom = anchors;
    FHasAnchorSeeds = true;
  }
  if (FSurvivorsNoVer != names.noVer) {
    FSurvivorsBySeed.clear();
    FSurvivorsNoVer = names.noVer;
    FHasNameSurvivors = false;
  }
  // The earlier terms are mostly in their normal form already: then they are taken as they are.
  TStringList normalised;
  const bool asTheyAre = IsNormalisedList(earlierTerms, kShortestEarlierTerm);
  if (!asTheyAre) {
    normalised = SortedUniqueList();
    normalised.AddStrings(earlierTerms);
    StringList_Normalize(normalised, kShortestEarlierTerm, true);
  }
  const TStringList& earlier = asTheyAre ? earlierTerms : normalised;

  // The name seeds' survivors come first, so the anchors' and earlier terms' join them as they would join afresh.
  if (!FHasNameSurvivors) {
    FNameSurvivors = SortedUniqueList();
    FNameSurvivorsNumber = 0;
    AddSurvivorsOf(FNameSeeds, FNameSurvivors);
    FHasNameSurvivors = true;
    FNameSurvivorsNumber = ++FNameSurvivorsMade;
  }
  TStringList survivors = FNameSurvivors;
  AddSurvivorsOf(FAnchorSeeds, survivors);
  AddSurvivorsOf(earlier, survivors);
  return survivors;
}

// Past the name seeds, `survivors` starts as the name survivors: a seed whose
// survivors are all among them adds nothing, and is passed over.
void TFuzzyGenerationMemo::AddSurvivorsOf(const TStringList& seeds, TStringList& survivors) {
  for (const Text& seed : seeds) {
    auto found = FSurvivorsBySeed.find(seed);
    if (found == FSurvivorsBySeed.end())
      found = FSurvivorsBySeed.emplace(seed, TSeedSurvivors{FuzzySeedSurvivors(seed, FSurvivorsNoVer)}).first;
    TSeedSurvivors& of = found->second;
    if (FNameSurvivorsNumber != 0 && of.checkedFor != FNameSurvivorsNumber) {
      of.checkedFor = FNameSurvivorsNumber;
      of.inNameSurvivors = std::ranges::all_of(of.survivors, [this](const Text& s) { return FNameSurvivors.IndexOf(s) >= 0; });
    }
    if (FNameSurvivorsNumber != 0 && of.inNameSurvivors) continue;
    for (const Text& survivor : of.survivors) survivors.AddCopy(survivor);
  }
}

TStringList TFuzzyGenerationMemo::AnchorSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors) {
  TStringList seeds = SortedUniqueList();
  for (const Text* last : {&anchors.mainDir, &anchors.uninstallKey, &anchors.shortcut}) {
    if (last->empty()) continue;
    TAnchorSeedParts& parts = FAnchorParts[*last];
    if (!parts.named) {
      parts.names = FuzzyAnchorNameSeeds(names, *last);
      parts.named = true;
    }
    for (const Text& seed : parts.names) seeds.AddCopy(seed);
  }
  for (const Text* last : {&anchors.mainDir, &anchors.shortcut, &anchors.mainExe, &anchors.uninstallKey}) {
    if (last->empty()) continue;
    TAnchorSeedParts& parts = FAnchorParts[*last];
    if (!parts.filed) {
      parts.files = FuzzyAnchorFileSeeds(*last);
      parts.filed = true;
    }
    for (const Text& seed : parts.files) seeds.AddCopy(seed);
  }
  return seeds;
}

TStringList TFuzzyGenerationMemo::KeptByClaims(const TStringList& entries, const std::vector<Text>& filterTexts,
                                               const TApp& app) {
  if (FClaimsFrom != filterTexts) {
    FKeptByEntry.clear();
    FClaimsFrom = filterTexts;
  }
  // The entries come in list order, so the claims are judged in the order the whole filter judges them.
  TStringList result = SortedUniqueList();
  for (const Text& entry : entries) {
    auto [known, fresh] = FKeptByEntry.try_emplace(entry);
    if (fresh) {
      Text term = TermForm(entry);
      if (app.ClaimFuzzyTerm(term)) known->second = std::move(term);
    }
    if (!known->second.empty()) result.AddCopy(known->second);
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
