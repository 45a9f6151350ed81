/*
 * Finds where the first of a list of patterns starts in a text, putting off each costly step until
 * it is needed. The constructors only pack the patterns into one buffer; the first call of
 * Patterns reduces them into the list and frees that buffer. HasMatchEx then has InitForSearching
 * choose an engine from the reduced count, and may later swap the directory for the automaton.
 */
#include "foundation/search/FastStringSearch.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"

TFastStringSearch::TFastStringSearch(const TStringList& searchPatterns, bool alreadyLowerCase) {
  SetPatterns(searchPatterns.Strings(), alreadyLowerCase);
}

TFastStringSearch::TFastStringSearch(TextList searchPatterns, bool alreadyLowerCase) {
  SetPatterns(searchPatterns, alreadyLowerCase);
}

TFastStringSearch::TFastStringSearch(std::span<const TextView> searchPatterns, bool alreadyLowerCase) {
  SetPatterns(searchPatterns, alreadyLowerCase);
}

TFastStringSearch::TFastStringSearch(TextView searchPattern, bool alreadyLowerCase) {
  SetPatterns(std::span<const TextView>(&searchPattern, 1), alreadyLowerCase);
}

// Packs the patterns end to end and notes where each ends: "ab" and "cde" become "abcde" with ends
// 2 and 5. With alreadyLowerCase the units are copied as they are, so the caller answers for their
// case. Empty patterns leave no entry.
template <typename Texts>
void TFastStringSearch::SetPatterns(const Texts& searchPatterns, bool alreadyLowerCase) {
  size_t units = FGiven.size();
  for (const TextView pattern : searchPatterns) units += pattern.size();
  FGiven.reserve(units);
  FGivenEnds.reserve(FGivenEnds.size() + searchPatterns.size());
  for (const TextView pattern : searchPatterns) {
    if (pattern.empty()) continue;
    const size_t at = FGiven.size();
    FGiven.resize(at + pattern.size());
    if (alreadyLowerCase)
      pattern.copy(FGiven.data() + at, pattern.size());
    else
      FoldLowerInto(pattern, FGiven.data() + at);
    FGivenEnds.push_back(static_cast<uint32_t>(FGiven.size()));
  }
}

const TStringList& TFastStringSearch::Patterns() const {
  if (!FReduced) {
    std::vector<TextView> given;
    given.reserve(FGivenEnds.size());
    for (size_t start = 0; const uint32_t end : FGivenEnds) {
      given.emplace_back(FGiven.data() + start, end - start);
      start = end;
    }
    if (given.size() < 2) {
      for (const TextView pattern : given) FSearchPatterns.AddCopy(pattern);
    } else {
      // Reducing a list folds its texts where they lie, the given ones too.
      FastLowerCaseInPlace(FGiven);
      const std::vector<uint32_t> kept = ReducedPatternPlaces(given);
      FSearchPatterns.Reserve(kept.size());
      for (const uint32_t k : kept) FSearchPatterns.AddCopy(given[k]);
    }
    // Only now may the buffer go, as the views in given point into it until the kept patterns are
    // copied. Swapping with a temporary gives the memory back, which clearing need not do.
    Text().swap(FGiven);
    std::vector<uint32_t>().swap(FGivenEnds);
    FReduced = true;
  }
  return FSearchPatterns;
}

namespace {

// TStringSearchEngine tests for the same bound of 7. Lowering only this one would make some lists
// trade the directory for another directory after their first searches.
constexpr int32_t kMostDirectoryPatterns = 7;

}  // namespace

void TFastStringSearch::InitForSearching() {
  FInitDone = true;
  // Reduced: no pattern occurs in another, which the engines' first occurrence relies on.
  FHasPatterns = Patterns().Count() > 0;
  if (!FHasPatterns) return;
  FHasManyPatterns = FSearchPatterns.Count() > 1;
  if (FSearchPatterns.Count() > kMostDirectoryPatterns) {
    FFirstSearches = std::make_unique<FastStringSearch::TQuickPosSearch>(FSearchPatterns);
    // Set again at each initialisation, so after ReleaseEngine a long list goes through the
    // directory first once more.
    FFirstSearchesLeft = SearchesBeforeAutomaton;
  } else if (FHasManyPatterns) {
    FSearchEngine = std::make_unique<TStringSearchEngine>(FSearchPatterns);
  } else {
    FBMH = std::make_unique<TBMHSearch>(FSearchPatterns[0]);
  }
}

void TFastStringSearch::ReleaseEngine() {
  FInitDone = false;
  FSearchEngine.reset();
  FBMH.reset();
  FFirstSearches.reset();
  // The list grew one pattern at a time, and reduction can leave most of its
  // room empty (a search over every known name keeps a few in a hundred).
  FSearchPatterns.ShrinkToFit();
}

int32_t TFastStringSearch::HasMatchEx(TextView str) {
  if (!FInitDone) InitForSearching();
  if (str.empty() || !FHasPatterns) return 0;
  if (!FHasManyPatterns) return FBMH->Find(str);
  if (FFirstSearches) {
    // Counts down from 64: the searches that see 64 to 1 use the directory, and the 65th sees 0
    // and builds the automaton. Empty texts have returned above and use up none.
    if (FFirstSearchesLeft-- > 0) return FFirstSearches->Match(str);
    FFirstSearches.reset();
    FSearchEngine = std::make_unique<TStringSearchEngine>(FSearchPatterns);
  }
  return FSearchEngine->Match(str);
}

Text TFastStringSearch::GetPatternsAsText() const {
  Text text;
  for (const Text& pattern : Patterns()) {
    text += pattern;
    text += u" | ";
  }
  return text;
}
