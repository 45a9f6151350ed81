/*
 * Tests whether a text refers to this program, each test with its own looseness. The term tests
 * bring the text to its term form and ask IsFuzzyTerm, which builds or refreshes the term map
 * first, so they cannot be const. The others compare a form without generic words against stored
 * names, or run a prebuilt search over the raw text.
 */
#include "engine/knowledge/names/NameElems.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinShortForm = 3;
constexpr int32_t kLongNameNoVersion = 5;
constexpr int32_t kBlanksTried = 4;
constexpr int32_t kMaxParts = 1024;

// Trimmed, lower-cased and without generic words: the form the fuzzy name matches search.
Text FuzzyMatchForm(TextView str) { return TermForm(RemoveGenericWords(TermForm(str), nullptr)); }

}  // namespace

bool TApp::HasName(TextView str) {
  if (FOwnNameFSS && FOwnNameFSS->HasMatch(str)) return true;
  const Text l = TermForm(str);
  if (IsFuzzyTerm(l)) return true;
  if (Length(FAppNameNoVer) > kLongNameNoVersion && FastContainsText(FAppNameNoVer, l)) return true;
  // A form as long as l is skipped: with nothing cut, it would only repeat the look-up above.
  for (const Text& shorter : {TrimToAlphaNumPlus(l, false), TrimToLettersPlus(l, true), KeepLettersPlusAndSpaces(l),
                              KeepLettersAndPlus(l)}) {
    if (Length(shorter) >= kMinShortForm && shorter.size() < l.size() && IsFuzzyTerm(shorter)) return true;
  }
  const Text w = TrimToLetters(l, true);
  // Tries the leading words: "alpha beta gamma" has blanks at 6 and 11, giving "alpha" and "alpha
  // beta"; the third round finds no blank and stops.
  for (int32_t nth = 1; nth <= kBlanksTried; ++nth) {
    const int32_t blank = FastPosText(u" ", w, 1, nth - 1);
    if (blank <= 0) break;
    const Text head = Trim(Copy(w, 1, blank));
    if (Length(head) > 2 && IsFuzzyTerm(head)) return true;
  }
  const Text w2 = ReplaceNonLettersPlus(w, u' ');
  for (int32_t nth = 1; nth <= kBlanksTried; ++nth) {
    const int32_t blank = FastPosText(u" ", w2, 1, nth - 1);
    if (blank <= 0) break;
    // Both sides of the blank count here: "alpha beta gamma" gives "alpha" and "beta gamma", then
    // "alpha beta" and "gamma".
    for (const Text& part : {Trim(Copy(w2, 1, blank)), Trim(CopyFrom(w2, blank))})
      if (Length(part) >= kMinShortForm && IsFuzzyTerm(part)) return true;
  }
  return false;
}

bool TApp::HasElem(TextView str) {
  const Text t = TermForm(str);
  return Length(t) > 2 && IsFuzzyTerm(t);
}

bool TApp::HasNameFuzzyMatch(TextView str) const {
  const Text t = FuzzyMatchForm(str);
  return Occurs(FFuzzyAppName1, t) || Occurs(FFuzzyAppName2, t) || Occurs(FAppNameNoVer, t) ||
         Occurs(FAppNameNoVerEx, t);
}

bool TApp::HasElemFuzzyMatch(TextView str) {
  const Text t = FuzzyMatchForm(str);
  if (Occurs(FFuzzyAppName1, t) || Occurs(FFuzzyAppName2, t) || Occurs(FFuzzyAppPublisher1, t) ||
      Occurs(FFuzzyAppPublisher2, t))
    return true;
  // The splits below overlap; the sorted unique list has each repeated part looked up once.
  TStringList parts = SortedUniqueList();
  parts.Add(t);
  SplitTextInto(u'\\', t, true, false, parts);
  SplitTextInto(u' ', t, true, false, parts);
  SplitTextInto(u' ', ReplaceNonLettersDigitsPlusDot(t, u' '), true, false, parts);
  SplitTextInto(u' ', ReplaceNonLettersPlusDot(t, u' '), true, false, parts);
  for (const Text& part : parts)
    if (const Text term = TermForm(part); !term.empty() && IsFuzzyTerm(term)) return true;
  return false;
}

bool TApp::HasNameOrPubFuzzyMatch(TextView str) {
  // Built on first use and then reused as it stands.
  if (!FAllFuzzyNameAndPubElems_FSS) BuildAllFuzzyNameAndPubElemsFSS();
  return FAllFuzzyNameAndPubElems_FSS->HasMatch(str);
}

int32_t TApp::HasNameFuzzyMatchEx_Idx(TextView str) {
  if (!FHasFuzzyElemEx_FSS) BuildHasFuzzyElemExList();
  return FHasFuzzyElemEx_FSS->HasMatchEx(str);
}

// Builds nothing itself: an empty list answers 0. The search starts one unit before start_idx but
// never below 1, so 5 starts at 4 and 0 at 1. Elements no longer than the best so far are not
// searched.
int32_t TApp::HasNameFuzzyMatchEx_Longest(TextView str, int32_t start_idx) const {
  int32_t longest = 0;
  for (const Text& elem : FHasFuzzyElemExList)
    if (Length(elem) > longest && FastPosText(elem, str, std::max(1, start_idx - 1)) > 0) longest = Length(elem);
  return longest;
}
