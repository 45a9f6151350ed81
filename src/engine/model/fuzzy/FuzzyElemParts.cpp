/*
 * Derives a program's fuzzy search elements from its names, publisher and the last elements of its
 * anchor paths. Candidates get written variants, are normalised, shortened by a trailing suffix
 * word and filtered. WholeFuzzySurvivors does this over one list, while the seed functions and
 * FuzzySeedSurvivorsInto do it in separately kept pieces. Both routes share the helpers below, and
 * a step changed in one must be changed in the other to keep their results equal. The Holds
 * methods tell whether the texts behind kept pieces still stand; Take replaces them.
 */
#include "engine/model/fuzzy/FuzzyElemParts.h"

#include <algorithm>
#include <array>

#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/model/fuzzy/FuzzyTermFilter.h"
#include "engine/model/names/NameText.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kShortestFuzzyElem = 3;
constexpr int32_t kFirstWordsTested = 6;

// The leading blank makes these match as whole last words with something before them: "photo
// reader" matches, "reader" alone does not.
const Text kSuffixWords[] = {u" editor", u" pdf", u" reader", u" free", u" trial"};

// Parts of a name are often everyday words, so a part is added only if it is a common program name
// itself.
void AddIfCommonName(TStringList& list, TextView text) {
  if (Length(text) >= kShortestFuzzyElem && IsCommonAppName(text, false, false)) list.Add(Text(text));
}

// `text` with every `unit` replaced by `with`, in one room.
Text ReplaceUnit(TextView text, char16_t unit, TextView with) {
  Text result;
  ReplaceUnitInto(result, text, unit, with);
  return result;
}

// Written variants and common-name parts of one element.
void AddElemVariants(const Text& e, TextView publisher, TStringList& variants) {
  // "foo-bar" also gives "foo bar", and below "foo.bar" gives "foo_bar". Each is added beside the
  // element, which is not changed.
  if (e.find(u'-') != Text::npos) {
    Text blanked = ReplaceUnit(e, u'-', u" ");
    KeepPart(blanked, TrimmedView(blanked));
    variants.Add(std::move(blanked));
  }
  if (e.find(u'.') != Text::npos) {
    Text joined = ReplaceUnit(e, u'.', u"_");
    KeepPart(joined, TrimmedCharsFromEnds(joined, u" _", false, false));
    variants.Add(std::move(joined));
  }
  if (!ContainsBlank(e)) return;
  // "foo bar" gives "foo-bar", "foo_bar" and "foobar".
  for (TextView joint : {TextView(u"-"), TextView(u"_"), TextView()}) variants.Add(ReplaceUnit(e, u' ', joint));
  std::array<TextView, kFirstWordsTested> firstWords;  // only these are read: views, no copies
  const size_t words = FirstParts(e, u' ', firstWords);
  if (!publisher.empty() && words > 0) {
    Text withPublisher;
    withPublisher.reserve(publisher.size() + 1 + firstWords[0].size());
    withPublisher.append(publisher).append(u" ").append(firstWords[0]);
    FastLowerCaseInPlace(withPublisher);
    if (IsCommonAppName(withPublisher, false, false)) variants.Add(std::move(withPublisher));
  }
  for (size_t i = 0; i < words; ++i) AddIfCommonName(variants, firstWords[i]);
  // Tests what follows the first to fourth blank. In "acme photo studio" the blanks are at 5 and
  // 11, counted from 1; used as an offset from 0, such a position points just past the blank,
  // giving "photo studio" and "studio".
  for (int32_t nth = 2; nth <= 5; ++nth) {
    const int32_t blank = FastPosText(u" ", e, 1, nth - 1);
    if (blank <= 0) break;
    AddIfCommonName(variants, TextView(e).substr(static_cast<size_t>(blank)));
  }
}

// The bases (the names, their synonyms, the publisher-and-name texts) in
// their four forms, and a name that starts with a common publisher without it.
void AddNameCandidates(const TFuzzyNameTexts& n, TStringList& list) {
  TStringList bases = SortedUniqueList();
  const Text* names[] = {&n.name, &n.noVer, &n.noVerEx};
  for (const Text* name : names)
    if (!name->empty()) bases.Add(FastLowerCase(*name));
  // A bracketed addition is cut off: "foo (x64)" also gives the text before the bracket.
  if (const size_t open = n.name.find(u'('); open != Text::npos) bases.Add(TermForm(TextView(n.name).substr(0, open)));
  for (const Text& synonym : n.synonyms)
    if (!synonym.empty()) bases.Add(FastLowerCase(synonym));
  for (const Text* publisher : {&n.publisher, &n.publisherEx}) {
    // The second publisher form is passed over when it equals the first, as it would build the
    // same texts again.
    if (publisher->empty() || (publisher == &n.publisherEx && n.publisherEx == n.publisher)) continue;
    for (const Text* name : names)
      if (!name->empty() && !FastContainsText(*publisher, *name)) {
        // Reached only if the name does not contain the publisher already, so "Acme" and "Photo"
        // give "acme photo", but "Acme Photo" does not get the publisher twice.
        Text joined;
        joined.reserve(publisher->size() + 1 + name->size());
        joined.append(*publisher).append(u" ").append(*name);
        FastLowerCaseInPlace(joined);
        bases.Add(std::move(joined));
      }
  }
  Text forms[3];  // each base's forms are written into the rooms of the forms before
  for (const Text& base : bases) {
    // The trimmed forms mostly equal the base or each other: a form met just before adds nothing.
    // Cut from a lower-case base, they are lower case already (lower-casing twice changes nothing).
    const Text* last = &base;
    AddIfUsableSearchElem(list, base);
    forms[0].assign(TrimToClassView(base, false, true, IsLetter));
    forms[1].assign(TrimToClassView(base, true, true, IsLetter));
    forms[2].assign(TrimToClassView(base, true, true, IsLetterOrDigit));
    for (const Text& form : forms) {
      if (form != *last) AddIfUsableSearchElem(list, form);
      last = &form;
    }
  }
  for (const Text* name : {&n.name, &n.noVer}) {
    const TextView first = FirstWordView(*name);
    // The first word must be shorter than the name, so that something is left without it. If
    // "Acme" is a common publisher, "Acme Photo" has its blank at 5 and the text from position 6
    // is kept.
    if (first.empty() || Length(first) >= Length(*name) || !IsCommonAppPublisher(first)) continue;
    if (const int32_t blank = FastPosText(u" ", *name); blank > 0)
      AddIfUsableSearchElem(list, TermForm(CopyFrom(*name, blank + 1)));
  }
}

// An anchor's last element that names the program.
void AddAnchorName(const TFuzzyNameTexts& n, const Text& last, TStringList& list) {
  if (last.empty() || IsInvalidSearchElem(last)) return;
  // Accepted in either direction: for the name "Acme Photo 5" and noVer "Acme Photo", both "photo"
  // and "acme photo beta" pass. An empty noVer is ruled out first, so that it cannot vouch for an
  // unrelated folder.
  if (FastContainsText(last, n.name) || (!n.noVer.empty() && FastContainsText(n.noVer, last))) list.Add(last);
}

// The last elements of the main folder, uninstall key and main shortcut that name the program.
void AddAnchorNames(const TFuzzyNameTexts& n, const TFuzzyAnchorTexts& a, TStringList& list) {
  for (const Text* last : {&a.mainDir, &a.uninstallKey, &a.shortcut}) AddAnchorName(n, *last, list);
}

// Variants are gathered in a list of their own because `list` is being walked; it also means that
// variants get no variants in turn.
void AddVariantsOfEach(TStringList& list, TextView publisher) {
  TStringList variants = SortedUniqueList();
  for (const Text& e : list) AddElemVariants(e, publisher, variants);
  // Both lists sorted without repeats: handed over, the variants are merged in one walk, moved not copied.
  list.AddStrings(std::move(variants));
}

// Unlike AddAnchorName this does not ask whether the element names the program: "photo.exe" offers
// "photo.exe" and "photo", subject to the usability test.
void AddAnchorFile(const Text& last, TStringList& list) {
  AddIfUsableSearchElem(list, last);
  AddIfUsableSearchElemAfter(list, last, ExtractFileNameNoExtView(last));
}

void AddAnchorFiles(const TFuzzyAnchorTexts& a, TStringList& list) {
  for (const Text* last : {&a.mainDir, &a.shortcut, &a.mainExe, &a.uninstallKey}) AddAnchorFile(*last, list);
}

bool EndsWithSuffixWord(TextView e) { return FastEndsWithAnyText(kSuffixWords, e); }

// "photo editor" has 12 units; without the 6 of its last word "photo " is left and trimmed.
Text WithoutLastWord(TextView e) { return Trim(e.substr(0, e.size() - GetLastWord(e).size())); }

// Collected apart, so that the walk is not disturbed and one word at most is taken off: "photo
// editor free" gives "photo editor", not "photo".
void AddShortenedForms(TStringList& list) {
  TStringList shortened;
  for (const Text& e : list)
    if (EndsWithSuffixWord(e)) shortened.Add(WithoutLastWord(e));
  list.AddStrings(shortened);
}

// Seeds mostly come in their normal form already: normalising them again would give the same list.
void NormalizeSeeds(TStringList& seeds) {
  if (!IsNormalisedList(seeds, kShortestFuzzyElem)) StringList_Normalize(seeds, kShortestFuzzyElem, true);
}

}  // namespace

// The list's own settings vouch for order and absence of repeats, so only the texts are checked
// one by one. A false answer merely costs a full normalisation; a wrong true would let
// unnormalised seeds through.
bool IsNormalisedList(const TStringList& list, int32_t minLength) {
  if (!list.Sorted() || list.CaseSensitive() || list.Duplicates() != TDuplicates::dupIgnore) return false;
  for (const Text& text : list)
    if (Length(text) < minLength || FastTrimmedView(text).size() != text.size() || !IsAllLowerCase(text)) return false;
  return true;
}

// Compares exact code units, so a change of case alone counts as a change. A text newly read by
// the seed functions must be added here and in Take, or kept seeds would outlive it.
bool TFuzzyNameTexts::Holds(const TFuzzyNameViews& v) const {
  return SameCodeUnits(name, v.name) && SameCodeUnits(noVer, v.noVer) && SameCodeUnits(noVerEx, v.noVerEx) &&
         SameCodeUnits(publisher, v.publisher) && SameCodeUnits(publisherEx, v.publisherEx) &&
         SameCodeUnits(synonyms[0], v.synonyms[0]) && SameCodeUnits(synonyms[1], v.synonyms[1]) &&
         SameCodeUnits(synonyms[2], v.synonyms[2]);
}

void TFuzzyNameTexts::Take(const TFuzzyNameViews& v) {
  name.assign(v.name);
  noVer.assign(v.noVer);
  noVerEx.assign(v.noVerEx);
  publisher.assign(v.publisher);
  publisherEx.assign(v.publisherEx);
  for (size_t i = 0; i < synonyms.size(); ++i) synonyms[i].assign(v.synonyms[i]);
}

// Compares the stored lower-case elements with the last elements of the paths. A folder moved from
// "C:\Apps\Photo" to "D:\Tools\PHOTO" therefore still holds, as the seeds read nothing else of it.
bool TFuzzyAnchorTexts::Holds(const TFuzzyAnchorPaths& p) const {
  return IsFoldedImage(mainDir, ExtractLastPathElementView(p.mainDir)) &&
         IsFoldedImage(uninstallKey, ExtractLastPathElementView(p.uninstallKey)) &&
         IsFoldedImage(shortcut, ExtractLastPathElementView(p.shortcut)) &&
         IsFoldedImage(mainExe, ExtractLastPathElementView(p.mainExe));
}

void TFuzzyAnchorTexts::Take(const TFuzzyAnchorPaths& p) {
  for (auto [last, path] : {std::pair{&mainDir, p.mainDir}, std::pair{&uninstallKey, p.uninstallKey},
                            std::pair{&shortcut, p.shortcut}, std::pair{&mainExe, p.mainExe}}) {
    last->assign(ExtractLastPathElementView(path));
    FastLowerCaseInPlace(*last);
  }
}

// Variants come before normalising, so that they are normalised too.
TStringList FuzzyNameSeeds(const TFuzzyNameTexts& names) {
  TStringList seeds = SortedUniqueList();
  AddNameCandidates(names, seeds);
  AddVariantsOfEach(seeds, names.publisher);
  NormalizeSeeds(seeds);
  return seeds;
}

// `last` is expected in lower case, as TFuzzyAnchorTexts keeps it. An element that does not name
// the program gives an empty result before any variant is built.
std::vector<Text> FuzzyAnchorNameSeeds(const TFuzzyNameTexts& names, const Text& last) {
  TStringList seeds = SortedUniqueList();
  AddAnchorName(names, last, seeds);
  if (seeds.Empty()) return {};
  AddVariantsOfEach(seeds, names.publisher);
  NormalizeSeeds(seeds);
  return seeds.TakeStrings();
}

// Neither varied nor normalised, because WholeFuzzySurvivors adds the anchor files after those
// steps.
std::vector<Text> FuzzyAnchorFileSeeds(const Text& last) {
  TStringList seeds = SortedUniqueList();
  AddAnchorFile(last, seeds);
  return seeds.TakeStrings();
}

std::vector<Text> FuzzySeedSurvivors(TextView seed, TextView noVer) {
  std::vector<Text> survivors;
  // The call may grow the vector to two texts; the outer resize then cuts it to the number that
  // survived.
  survivors.resize(FuzzySeedSurvivorsInto(seed, noVer, survivors));
  return survivors;
}

// The seed and its shortened form at most: the second goes before the first, after it, or nowhere.
size_t FuzzySeedSurvivorsInto(TextView seed, TextView noVer, std::vector<Text>& room) {
  // Both slots must exist before they are written. Texts from the returned count onwards are
  // leftovers that the caller must not read.
  if (room.size() < 2) room.resize(2);
  size_t count = PlusDotSurvivorInto(seed, noVer, room[0]) ? 1 : 0;
  // The shortened form is judged on its own, so it can survive where the seed does not; it then
  // goes into the first slot and the answer is 1.
  if (!EndsWithSuffixWord(seed) || !PlusDotSurvivorInto(WithoutLastWord(seed), noVer, room[count])) return count;
  if (count == 0) return 1;
  // The pair is kept in list order without repeats, case aside. For "photo editor" the shortened
  // "photo" sorts first, so the two are swapped if both survive the filter unchanged.
  const int order = CompareListText(room[1], room[0], false);
  if (order == 0) return 1;
  if (order < 0) std::swap(room[0], room[1]);
  return 2;
}

TStringList WholeFuzzySurvivors(const TFuzzyNameTexts& names, const TFuzzyAnchorTexts& anchors,
                                const TStringList& earlierTerms) {
  TStringList elems = SortedUniqueList();
  AddNameCandidates(names, elems);
  AddAnchorNames(names, anchors, elems);
  AddVariantsOfEach(elems, names.publisher);
  // Earlier terms join after the variants were made: they are normalised, shortened and filtered,
  // but get no variants.
  elems.AddStrings(earlierTerms);
  StringList_Normalize(elems, kShortestFuzzyElem, true);
  // Added after normalising, so file elements keep their form, but before shortening, so that
  // "photo editor" as a file name still gives "photo".
  AddAnchorFiles(anchors, elems);
  AddShortenedForms(elems);
  FilterFuzzyTermsPlusDot(elems, names.noVer);
  return elems;
}
