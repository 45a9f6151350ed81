/*
 * Settles up to two short name forms and two publisher forms for a program and builds a text
 * search over them and the full names. The forms are members that outlast a call, so a later call
 * keeps what is set and returns early once all four are filled. Microsoft programs get no forms,
 * and potential conflict programs get theirs straight from name and publisher. For the rest, forms
 * are picked from the fuzzy terms, normalised, and gaps are filled from the full names before the
 * search is built again.
 */
#include <array>
#include <span>

#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinFormLength = 3;
constexpr int32_t kChoicePasses = 3;
constexpr int32_t kNextWordLength = 64;
constexpr int32_t kByMinPos = 6;

// The first (name or publisher) form and its letters, digits and "+" only;
// the second is dropped when equal and `dropEqualSecond`.
void SetForm(Text& first, Text& second, TextView term, bool dropEqualSecond) {
  first = term;
  second = KeepAlphaNumAndPlus(term);
  // With "7-zip" the second form is "7zip"; with "notepad++" both are equal, and the second stays
  // only when the caller wants to see that equality later.
  if (dropEqualSecond && SameCodeUnits(second, first)) second.clear();
}

void DropEqualSecond(const Text& first, Text& second) {
  if (SameCodeUnits(second, first)) second.clear();
}

// The first of the two fallbacks that is set and differs from `first`, lower-cased.
Text FallbackForm(const Text& first, const Text& preferred, const Text& other) {
  if (!preferred.empty() && !FastSameText(preferred, first)) return FastLowerCase(preferred);
  if (!other.empty() && !FastSameText(other, first)) return FastLowerCase(other);
  return Text();
}

}  // namespace

void TApp::BuildFuzziestSearch() {
  const std::array<TextView, 9> texts = {FAppName,      FAppNameNoVerEx, FAppNameNoVer,       FAppPublisher,      FAppPublisherEx,
                                         FFuzzyAppName1, FFuzzyAppName2,  FFuzzyAppPublisher1, FFuzzyAppPublisher2};
  FFuzziestFSS = std::make_unique<TFastStringSearch>(std::span<const TextView>(texts));
}

// FuzzyNameSearchElems calls this before it generates terms, so the choice is made from the terms
// of the generation before. With no terms yet, the fallbacks alone supply the forms.
void TApp::SetupFuzzyAppNameData() {
  ProcessMessagesThrottled(u"SetupFuzzyAppNameData");
  if (IsMicrosoftApp() || FastStartsText(u"Microsoft", FAppName) || FastStartsText(u"Microsoft", FAppPublisher)) {
    FAppType_Special_MS = true;
    for (Text* form : {&FFuzzyAppName1, &FFuzzyAppName2, &FFuzzyAppPublisher1, &FFuzzyAppPublisher2}) form->clear();
    if (!FFuzziestFSS) FFuzziestFSS = std::make_unique<TFastStringSearch>(TStringList());
    return;
  }
  if (IsPotentialConflictApp()) {
    FFuzzyAppName1 = TermForm(FAppNameNoVer);
    FFuzzyAppName2 = TrimToLettersPlus(FFuzzyAppName1, false);
    DropEqualSecond(FFuzzyAppName1, FFuzzyAppName2);
    FFuzzyAppPublisher1 = TermForm(FAppPublisherEx);
    FFuzzyAppPublisher2 = TrimToLettersPlus(FFuzzyAppPublisher1, false);
    DropEqualSecond(FFuzzyAppPublisher1, FFuzzyAppPublisher2);
  }
  // Built ahead of the early returns so that they too leave a search behind; the full path
  // replaces it at the end.
  if (!FFuzziestFSS) BuildFuzziestSearch();
  if (IsPotentialConflictApp()) return;
  if (!FFuzzyAppName1.empty() && !FFuzzyAppName2.empty() && !FFuzzyAppPublisher1.empty() &&
      !FFuzzyAppPublisher2.empty())
    return;

  InitBuiltinStringTrees();
  for (int32_t pass = 0; pass < kChoicePasses; ++pass) {
    for (const Text& entry : FFuzzyTerms) {
      const TFoldedKey form(entry);  // TermForm, asked of every term on each pass: no copy on the heap
      const TextView t = form.View();
      if (Length(t) < kMinFormLength || IsInvalidSearchElem(t) || TreeHolds(GLOB_BuiltinWindowsAppsAndGames, t) ||
          SameCodeUnits(t, FFuzzyAppName1) || SameCodeUnits(t, FFuzzyAppPublisher1))
        continue;
      const bool inPublisher = Occurs(t, FAppPublisher);
      // The order of the branches decides the slot: a common application name takes an empty name
      // slot even when the publisher contains it too.
      if (FFuzzyAppName1.empty() && IsCommonAppName(t, false, false)) {
        SetForm(FFuzzyAppName1, FFuzzyAppName2, t, true);
      } else if (FFuzzyAppPublisher1.empty() && (inPublisher || IsCommonAppPublisher(t))) {
        SetForm(FFuzzyAppPublisher1, FFuzzyAppPublisher2, t, true);
        if (SameCodeUnits(FFuzzyAppName1, t)) FFuzzyAppName1.clear();
      } else if (FFuzzyAppName1.empty() && Occurs(t, FAppName) && !inPublisher) {
        SetForm(FFuzzyAppName1, FFuzzyAppName2, t, false);
      } else if (FFuzzyAppPublisher1.empty() && inPublisher && !Occurs(t, FFuzzyAppName1) &&
                 !Occurs(t, FFuzzyAppName2)) {
        SetForm(FFuzzyAppPublisher1, FFuzzyAppPublisher2, t, false);
      } else if (!FFuzzyAppName1.empty() && Occurs(t, FFuzzyAppName1)) {
        // A term inside the present form narrows it: "box tools" followed by "tools" leaves
        // "tools".
        SetForm(FFuzzyAppName1, FFuzzyAppName2, t, false);
      } else if (!FFuzzyAppPublisher1.empty() && Occurs(t, FFuzzyAppPublisher1)) {
        SetForm(FFuzzyAppPublisher1, FFuzzyAppPublisher2, t, false);
      }
    }
    // A further pass tests terms met before a slot was filled against the form it now holds.
    if (!FFuzzyAppName1.empty() && !FFuzzyAppPublisher1.empty()) break;
  }

  // A second name form is no use when the name's first or next word says more.
  const int32_t blank = FastPosText(u" ", FAppName);
  if ((SameCodeUnits(FFuzzyAppName1, FFuzzyAppName2) || (!FFuzzyAppName1.empty() && FFuzzyAppName2.empty())) &&
      blank > 0) {
    // For "Photo Box", the blank is at 6 and the first word is "photo". If the name form is
    // "photo" itself, the next word, "box", is tried instead.
    const Text firstWord = TermForm(Copy(FAppNameNoVer, 1, blank - 1));
    if (firstWord != FFuzzyAppName1 && !firstWord.empty() && !IsInvalidSearchElem(firstWord)) {
      FFuzzyAppName2.clear();
    } else {
      const Text nextWord = GetFirstWord(TermForm(Copy(FAppNameNoVer, blank + 1, kNextWordLength)));
      if (nextWord != FFuzzyAppName1 && !nextWord.empty() && !IsInvalidSearchElem(nextWord)) FFuzzyAppName2.clear();
    }
  }

  // The forms mostly are term forms already, and keep their room then.
  for (Text* form : {&FFuzzyAppName1, &FFuzzyAppName2, &FFuzzyAppPublisher1, &FFuzzyAppPublisher2})
    if (!IsOwnTermForm(*form)) *form = TermForm(*form);
  // This also holds when both are empty, which is how a program without chosen terms gets its
  // first name form.
  if (SameCodeUnits(FFuzzyAppName1, FFuzzyAppPublisher1)) FFuzzyAppName1 = FastLowerCase(FAppNameNoVerEx);
  auto tidy = [this] {
    DropEqualSecond(FFuzzyAppName1, FFuzzyAppName2);
    DropEqualSecond(FFuzzyAppPublisher1, FFuzzyAppPublisher2);
    // Copying after the drop lets both publisher forms end up equal: a fallback "acme" put in the
    // second slot fills an empty first one in the second run.
    if (FFuzzyAppPublisher1.empty()) FFuzzyAppPublisher1 = FFuzzyAppPublisher2;
  };
  tidy();
  if (FFuzzyAppName2.empty()) FFuzzyAppName2 = FallbackForm(FFuzzyAppName1, FAppNameNoVerEx, FAppNameNoVer);
  if (FFuzzyAppPublisher2.empty())
    FFuzzyAppPublisher2 = FallbackForm(FFuzzyAppPublisher1, FAppPublisherEx, FAppPublisher);
  tidy();
  // Positions count from 1: "paint by acme" has the match at 6 and gives "paint", while "draw by
  // acme" has it at 5 and gives nothing.
  if (const int32_t by = FastPosText(u" by ", FFuzzyAppName1); FFuzzyAppName2.empty() && by >= kByMinPos)
    FFuzzyAppName2 = Trim(Copy(FFuzzyAppName1, 1, by - 1));
  BuildFuzziestSearch();
}
