#include "engine/model/fuzzy/FuzzyGenerationMemo.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

constexpr int32_t kShortestEarlierTerm = 3;

// The rooms a generation makes its passing texts in: every memo's would hold
// them after its last generation. One per thread.
struct TGenerationRooms {
  std::vector<TextView> answerTexts;
  Text termForm;
  std::vector<Text> survivors;
};

TGenerationRooms& GenerationRooms() {
  thread_local TGenerationRooms rooms;
  return rooms;
}

using TMemos = std::unordered_map<const TApp*, TFuzzyGenerationMemo>;

TMemos& Memos() {
  static TMemos& memos = engine::MakeRegistered<TMemos>(
      u"FuzzyGenerationMemos", engine::ContainerLifetime::EmptiedByClearAll, [](TMemos& m) {
        m.clear();
        GenerationRooms() = TGenerationRooms();
      },
      [](const TMemos& m) { return m.empty(); });
  return memos;
}

bool gCheckFuzzyGeneration = false;
int64_t gFuzzyGenerationMismatches = 0;

}  // namespace

void TFuzzyGenerationMemo::Terms(const TFuzzyNameViews& names, const TFuzzyAnchorPaths& anchors, TStringList& terms,
                                 const TStringList& storeIds, std::span<const TextView> claimsTexts, const TApp& app) {
  if (FListedIn.capacity() == 0) ReserveRooms();
  UpdateSeeds(names, anchors);
  UpdateClaims(claimsTexts);
  // The earlier terms are mostly in their normal form already: then they are taken as they are.
  TStringList normalised;
  const bool asTheyAre = IsNormalisedList(terms, kShortestEarlierTerm);
  if (!asTheyAre) {
    normalised = SortedUniqueList();
    normalised.AddStrings(terms);
    StringList_Normalize(normalised, kShortestEarlierTerm, true);
  }
  const TStringList& earlier = asTheyAre ? terms : normalised;

  // The list answered last comes back as the earlier terms: its texts' numbers are known, none need be looked up.
  const bool earlierNumbered = asTheyAre && FAnswerStamp != 0 && terms.ContentStamp() == FAnswerStamp &&
                               FAnswerNumbers.size() == static_cast<size_t>(terms.Count());

  if (!FHasNameTerms) {
    FNameTermNumbers.clear();
    FNameTermsNumber = 0;
    AddTermsOf(std::span<const uint32_t>(FNameSeeds), app);
    FHasNameTerms = true;
    FNameTermsNumber = ++FNameTermsMade;
  }
  FMadeNumbers.assign(FNameTermNumbers.begin(), FNameTermNumbers.end());
  ++FTermsMade;
  AddTermsOf(FAnchorSeeds, app);
  if (earlierNumbered)
    AddTermsOf(std::span<const uint32_t>(FAnswerNumbers), app);
  else
    AddTermsOf(earlier, app);
  // A Store id is an entry of its own, not a seed: the shortening and the plus-and-dot filter pass it by.
  for (const Text& id : storeIds)
    if (const uint32_t term = KeptTermOf(FTexts.Intern(id), app); term != 0) AddTerm(term);
  FAnswerNumbers.swap(FMadeNumbers);

  std::vector<TextView>& answerTexts = GenerationRooms().answerTexts;
  answerTexts.clear();
  for (const uint32_t term : FAnswerNumbers) answerTexts.push_back(FTexts.View(term));
  // Only a list of the answer's kind can take its texts in place.
  if (!terms.Sorted() || terms.CaseSensitive() || terms.Duplicates() != TDuplicates::dupIgnore)
    terms = SortedUniqueList();
  terms.AssignInOrder(answerTexts);
  FAnswerStamp = terms.ContentStamp();
}

// A program's memo numbers a few dozen texts: its rooms are taken at once rather than grown step by step.
void TFuzzyGenerationMemo::ReserveRooms() {
  constexpr size_t kTexts = 32;
  FListedIn.reserve(kTexts);
  FKeptByEntry.reserve(kTexts);
  FTermsBySeed.reserve(kTexts);
  FAnchorParts.reserve(kTexts);
  for (std::vector<uint32_t>* numbers : {&FSurvivorNumbers, &FKeptNumbers, &FNameTermNumbers, &FAnswerNumbers,
                                         &FMadeNumbers, &FAnchorSeedNumbers, &FAnchorSeeds})
    numbers->reserve(kTexts);
}

void TFuzzyGenerationMemo::EnterTerms(const TStringList& answer, int32_t knownCount, void (*enter)(TextView)) {
  if (knownCount < FKnownCount) ++FEnteredGeneration;  // emptied since: every text goes in again
  const bool numbered = FAnswerStamp != 0 && answer.ContentStamp() == FAnswerStamp &&
                        FAnswerNumbers.size() == static_cast<size_t>(answer.Count());
  for (int32_t i = 0; i < answer.Count(); ++i) {
    if (numbered) {
      TListedIn& listed = ListedIn(FAnswerNumbers[static_cast<size_t>(i)]);
      if (listed.entered == FEnteredGeneration) continue;
      listed.entered = FEnteredGeneration;
    }
    enter(answer[i]);
  }
}

std::vector<uint32_t>::const_iterator TFuzzyGenerationMemo::FirstNotBefore(const std::vector<uint32_t>& numbers,
                                                                           TextView text) const {
  return std::ranges::lower_bound(
      numbers, text, [](TextView a, TextView b) { return CompareListText(a, b, false) < 0; },
      [this](uint32_t number) { return FTexts.View(number); });
}

void TFuzzyGenerationMemo::PlaceNumber(std::vector<uint32_t>& numbers, uint32_t term) const {
  const TextView text = FTexts.View(term);
  // Terms often come in order: one past the last goes there after a single comparison.
  if (numbers.empty() || CompareListText(FTexts.View(numbers.back()), text, false) < 0) {
    numbers.push_back(term);
    return;
  }
  const auto at = FirstNotBefore(numbers, text);
  if (at == numbers.end() || CompareListText(FTexts.View(*at), text, false) != 0) numbers.insert(at, term);
}

bool TFuzzyGenerationMemo::HoldsCaseAside(const std::vector<uint32_t>& numbers, uint32_t term) const {
  const TextView text = FTexts.View(term);
  const auto at = FirstNotBefore(numbers, text);
  return at != numbers.end() && CompareListText(FTexts.View(*at), text, false) == 0;
}

void TFuzzyGenerationMemo::UpdateSeeds(const TFuzzyNameViews& names, const TFuzzyAnchorPaths& anchors) {
  const bool namesChanged = !FHasNameSeeds || !FNameSeedsFrom.Holds(names);
  if (namesChanged) {
    FNameSeedsFrom.Take(names);
    const TStringList seeds = FuzzyNameSeeds(FNameSeedsFrom);
    FNameSeeds.clear();
    FNameSeeds.reserve(seeds.Strings().size());
    Keep(seeds.Strings(), FNameSeeds);
    FHasNameSeeds = true;
    FHasNameTerms = false;
    ++FAnchorNamesGeneration;
    FAnchorSeedNumbers.clear();
  }
  if (namesChanged || !FHasAnchorSeeds || !FAnchorSeedsFrom.Holds(anchors)) {
    FAnchorSeedsFrom.Take(anchors);
    MakeAnchorSeeds(FNameSeedsFrom, FAnchorSeedsFrom);
    FHasAnchorSeeds = true;
  }
  if (!SameCodeUnits(FSurvivorsNoVer, names.noVer)) {
    ++FSurvivorsGeneration;
    FSurvivorNumbers.clear();
    FSurvivorsNoVer.assign(names.noVer);
    FHasNameTerms = false;
  }
}

void TFuzzyGenerationMemo::UpdateClaims(std::span<const TextView> claimsTexts) {
  if (FHasClaims && FClaimsFrom.Holds(claimsTexts)) return;
  FKeptNumbers.clear();
  FClaimsFrom.Assign(claimsTexts);
  FHasClaims = true;
  ++FClaimsNumber;
  FHasNameTerms = false;
}

// Past the name seeds, the list being made starts as the name terms: a seed
// whose terms are all among them adds nothing, and is passed over.
void TFuzzyGenerationMemo::AddTermsOfSeed(uint32_t seed, const TApp& app) {
  const TSeedTerms& of = TermsOfSeed(seed, app);
  if (FNameTermsNumber != 0 && of.inNameTerms) return;
  for (const uint32_t term : Numbers(FKeptNumbers, of.kept)) AddTerm(term);
}

// A term the list is known to hold (as the name terms or given in this call) is
// passed over: adding it again would change nothing.
void TFuzzyGenerationMemo::AddTerm(uint32_t term) {
  if (FNameTermsNumber == 0) {
    PlaceNumber(FNameTermNumbers, term);
    ListedIn(term).nameTerms = FNameTermsMade + 1;  // the number the list being made will take
    return;
  }
  TListedIn& listed = ListedIn(term);
  if (listed.nameTerms == FNameTermsNumber || listed.terms == FTermsMade) return;
  PlaceNumber(FMadeNumbers, term);
  listed.terms = FTermsMade;
}

void TFuzzyGenerationMemo::AddTermsOf(const TStringList& seeds, const TApp& app) {
  for (const Text& seed : seeds) AddTermsOfSeed(FTexts.Intern(seed), app);
}

void TFuzzyGenerationMemo::AddTermsOf(std::span<const uint32_t> seeds, const TApp& app) {
  for (const uint32_t seed : seeds) AddTermsOfSeed(seed, app);
}

const TFuzzyGenerationMemo::TSeedTerms& TFuzzyGenerationMemo::TermsOfSeed(uint32_t seed, const TApp& app) {
  if (seed >= FTermsBySeed.size()) FTermsBySeed.resize(seed + 1);
  TSeedTerms& of = FTermsBySeed[seed];
  if (of.survivorsFor != FSurvivorsGeneration) {
    std::vector<Text>& room = GenerationRooms().survivors;
    const size_t count = FuzzySeedSurvivorsInto(FTexts.View(seed), FSurvivorsNoVer, room);
    of.survivors = Keep(std::span<const Text>(room).first(count), FSurvivorNumbers);
    of.survivorsFor = FSurvivorsGeneration;
    of.keptFor = 0;
  }
  if (of.keptFor != FClaimsNumber) {
    of.kept.at = static_cast<uint32_t>(FKeptNumbers.size());
    for (const uint32_t survivor : Numbers(FSurvivorNumbers, of.survivors))
      if (const uint32_t term = KeptTermOf(survivor, app); term != 0) FKeptNumbers.push_back(term);
    of.kept.count = static_cast<uint32_t>(FKeptNumbers.size()) - of.kept.at;
    of.keptFor = FClaimsNumber;
    of.checkedFor = 0;
  }
  if (FNameTermsNumber != 0 && of.checkedFor != FNameTermsNumber) {
    of.checkedFor = FNameTermsNumber;
    of.inNameTerms = std::ranges::all_of(Numbers(FKeptNumbers, of.kept), [this](uint32_t term) {
      return ListedIn(term).nameTerms == FNameTermsNumber || HoldsCaseAside(FNameTermNumbers, term);
    });
  }
  return of;
}

uint32_t TFuzzyGenerationMemo::KeptTermOf(uint32_t entry, const TApp& app) {
  if (entry >= FKeptByEntry.size()) FKeptByEntry.resize(entry + 1);
  if (FKeptByEntry[entry].keptFor != FClaimsNumber) {
    // Survivors are trimmed and lower-cased already: most entries are their own term form.
    const TextView text = FTexts.View(entry);
    const bool ownForm = IsOwnTermForm(text);
    Text& termForm = GenerationRooms().termForm;
    if (ownForm)
      termForm.assign(text);
    else
      termForm = TermForm(text);
    const uint32_t kept = app.ClaimFuzzyTerm(termForm) ? (ownForm ? entry : FTexts.Intern(termForm)) : 0;
    FKeptByEntry[entry] = {FClaimsNumber, kept};
  }
  return FKeptByEntry[entry].term;
}

TFuzzyGenerationMemo::TListedIn& TFuzzyGenerationMemo::GrownListedIn(uint32_t term) {
  FListedIn.resize(term + 1);
  return FListedIn[term];
}

TFuzzyGenerationMemo::TStretch TFuzzyGenerationMemo::Keep(std::span<const Text> texts, std::vector<uint32_t>& numbers) {
  const auto at = static_cast<uint32_t>(numbers.size());
  for (const Text& text : texts) numbers.push_back(FTexts.Intern(text));
  return {at, static_cast<uint32_t>(texts.size())};
}

// Numbers in place of a sorted list without repeats: the seeds are met again as
// numbers, and no text is copied. Of texts equal case aside the first given stays, as in the list.
void TFuzzyGenerationMemo::MakeAnchorSeeds(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors) {
  std::vector<uint32_t>& seeds = FAnchorSeeds;
  seeds.clear();
  auto partsOf = [this](const Text& last) -> TAnchorSeedParts& {
    const uint32_t number = FTexts.Intern(last);
    if (number >= FAnchorParts.size()) FAnchorParts.resize(number + 1);
    TAnchorSeedParts& parts = FAnchorParts[number];
    if (parts.forNames != FAnchorNamesGeneration) {
      parts = TAnchorSeedParts();
      parts.forNames = FAnchorNamesGeneration;
    }
    return parts;
  };
  for (const Text* last : {&anchors.mainDir, &anchors.uninstallKey, &anchors.shortcut}) {
    if (last->empty()) continue;
    TAnchorSeedParts& parts = partsOf(*last);
    if (!parts.named) {
      parts.names = Keep(FuzzyAnchorNameSeeds(names, *last), FAnchorSeedNumbers);
      parts.named = true;
    }
    std::ranges::copy(Numbers(FAnchorSeedNumbers, parts.names), std::back_inserter(seeds));
  }
  for (const Text* last : {&anchors.mainDir, &anchors.shortcut, &anchors.mainExe, &anchors.uninstallKey}) {
    if (last->empty()) continue;
    TAnchorSeedParts& parts = partsOf(*last);
    if (!parts.filed) {
      parts.files = Keep(FuzzyAnchorFileSeeds(*last), FAnchorSeedNumbers);
      parts.filed = true;
    }
    std::ranges::copy(Numbers(FAnchorSeedNumbers, parts.files), std::back_inserter(seeds));
  }
  auto order = [this](uint32_t a, uint32_t b) { return CompareListText(FTexts.View(a), FTexts.View(b), false); };
  // An anchor gives a few seeds: a stable insertion sort needs no room of its own.
  for (size_t i = 1; i < seeds.size(); ++i) {
    const uint32_t seed = seeds[i];
    size_t at = i;
    for (; at > 0 && order(seed, seeds[at - 1]) < 0; --at) seeds[at] = seeds[at - 1];
    seeds[at] = seed;
  }
  const auto repeats = std::ranges::unique(seeds, [&order](uint32_t a, uint32_t b) { return order(a, b) == 0; });
  seeds.erase(repeats.begin(), repeats.end());
}

TFuzzyGenerationMemo& FuzzyGenerationMemoOf(const TApp& app) { return Memos()[&app]; }

void ForgetFuzzyGenerationMemo(const TApp& app) { Memos().erase(&app); }

void SetFuzzyGenerationCheck(bool on) {
  gCheckFuzzyGeneration = on;
  gFuzzyGenerationMismatches = 0;
}

bool FuzzyGenerationCheck() { return gCheckFuzzyGeneration; }

void CountFuzzyGenerationMismatch() { ++gFuzzyGenerationMismatches; }

int64_t FuzzyGenerationMismatches() { return gFuzzyGenerationMismatches; }
