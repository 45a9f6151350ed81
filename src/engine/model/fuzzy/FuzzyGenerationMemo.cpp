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

TStringList TFuzzyGenerationMemo::Terms(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                                        const TStringList& earlierTerms, const TStringList& storeIds,
                                        const std::vector<Text>& claimsTexts, const TApp& app) {
  UpdateSeeds(names, anchors);
  UpdateClaims(claimsTexts);
  // The earlier terms are mostly in their normal form already: then they are taken as they are.
  TStringList normalised;
  const bool asTheyAre = IsNormalisedList(earlierTerms, kShortestEarlierTerm);
  if (!asTheyAre) {
    normalised = SortedUniqueList();
    normalised.AddStrings(earlierTerms);
    StringList_Normalize(normalised, kShortestEarlierTerm, true);
  }
  const TStringList& earlier = asTheyAre ? earlierTerms : normalised;

  if (!FHasNameTerms) {
    FNameTerms = SortedUniqueList();
    FNameTermsNumber = 0;
    AddTermsOf(FNameSeeds, FNameTerms, app);
    FHasNameTerms = true;
    FNameTermsNumber = ++FNameTermsMade;
  }
  TStringList terms = FNameTerms;
  AddTermsOf(FAnchorSeeds, terms, app);
  AddTermsOf(earlier, terms, app);
  // A Store id is an entry of its own, not a seed: the shortening and the plus-and-dot filter pass it by.
  for (const Text& id : storeIds)
    if (const Text& term = KeptTermOf(id, app); !term.empty()) terms.AddCopy(term);
  return terms;
}

void TFuzzyGenerationMemo::UpdateSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors) {
  if (!FHasNameSeeds || !(FNameSeedsFrom == names)) {
    FNameSeeds = FuzzyNameSeeds(names);
    FNameSeedsFrom = names;
    FHasNameSeeds = true;
    FHasNameTerms = false;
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
    FTermsBySeed.clear();
    FSurvivorsNoVer = names.noVer;
    FHasNameTerms = false;
  }
}

void TFuzzyGenerationMemo::UpdateClaims(const std::vector<Text>& claimsTexts) {
  if (FHasClaims && FClaimsFrom == claimsTexts) return;
  FKeptByEntry.clear();
  FClaimsFrom = claimsTexts;
  FHasClaims = true;
  ++FClaimsNumber;
  FHasNameTerms = false;
}

// Past the name seeds, `terms` starts as the name terms: a seed whose terms
// are all among them adds nothing, and is passed over.
void TFuzzyGenerationMemo::AddTermsOf(const TStringList& seeds, TStringList& terms, const TApp& app) {
  for (const Text& seed : seeds) {
    const TSeedTerms& of = TermsOfSeed(seed, app);
    if (FNameTermsNumber != 0 && of.inNameTerms) continue;
    for (const Text* term : of.kept) terms.AddCopy(*term);
  }
}

const TFuzzyGenerationMemo::TSeedTerms& TFuzzyGenerationMemo::TermsOfSeed(const Text& seed, const TApp& app) {
  auto [found, fresh] = FTermsBySeed.try_emplace(seed);
  TSeedTerms& of = found->second;
  if (fresh) of.survivors = FuzzySeedSurvivors(seed, FSurvivorsNoVer);
  if (of.keptFor != FClaimsNumber) {
    of.kept.clear();
    for (const Text& survivor : of.survivors)
      if (const Text& term = KeptTermOf(survivor, app); !term.empty()) of.kept.push_back(&term);
    of.keptFor = FClaimsNumber;
    of.checkedFor = 0;
  }
  if (FNameTermsNumber != 0 && of.checkedFor != FNameTermsNumber) {
    of.checkedFor = FNameTermsNumber;
    of.inNameTerms = std::ranges::all_of(of.kept, [this](const Text* term) { return FNameTerms.IndexOf(*term) >= 0; });
  }
  return of;
}

const Text& TFuzzyGenerationMemo::KeptTermOf(const Text& entry, const TApp& app) {
  auto [known, fresh] = FKeptByEntry.try_emplace(entry);
  if (fresh) {
    Text term = TermForm(entry);
    if (app.ClaimFuzzyTerm(term)) known->second = std::move(term);
  }
  return known->second;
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

TFuzzyGenerationMemo& FuzzyGenerationMemoOf(const TApp& app) { return Memos()[&app]; }

void SetFuzzyGenerationCheck(bool on) {
  gCheckFuzzyGeneration = on;
  gFuzzyGenerationMismatches = 0;
}

bool FuzzyGenerationCheck() { return gCheckFuzzyGeneration; }

void CountFuzzyGenerationMismatch() { ++gFuzzyGenerationMismatches; }

int64_t FuzzyGenerationMismatches() { return gFuzzyGenerationMismatches; }
