// A registry key that names files and folders in its values: it goes to the
// one program that owns every path and every term derived from them.
#include "engine/model/attribution/AttributionTerms.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/knowledge/paths/PathRoots.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMaxInputWords = 1024;
constexpr int32_t kShortestKnownName = 3;
constexpr int32_t kFirstLeadingWordEnd = 4;
constexpr int32_t kShortestPairWord = 3;
constexpr int32_t kShortestSplitTerm = 5;
constexpr int32_t kShortestSpacedTerm = 4;
// Positions count from 1, so the first blank must stand at 5 or later: a head word is taken alone
// only with four characters or more.
constexpr int32_t kLastJoinedBlankPos = 4;

// Sorted, blind to case and ignoring duplicates, so a term reached by several routes is held once,
// and the count of an owner list is the number of different ids.
TStringList SortedTermList() {
  TStringList list;
  list.SetCaseSensitive(false);
  list.SetDuplicates(TDuplicates::dupIgnore);
  list.SetSorted(true);
  return list;
}

void AddValid(TStringList& terms, const Text& term) {
  if (!term.empty() && !IsInvalidSearchElem(term)) terms.Add(term);
}

// For terms cut from paths: these skip the test for invalid search elements that AddValid makes.
void AddUnchecked(TStringList& terms, const Text& term) {
  if (!term.empty()) terms.Add(term);
}

// The scan's program names that `text` starts with, each with the text.
void AddKnownNameStarts(TStringList& terms, const Text& text) {
  // The whole list is walked, since several names can start the same text. With the name "Acme",
  // the text "AcmeTools" adds both "Acme" and "AcmeTools".
  for (const Text& name : *GLOB_AllFoundAppNamesNonMS) {
    if (Length(name) < kShortestKnownName || !FastStartsText(name, text)) continue;
    terms.Add(name);
    terms.Add(text);
  }
}

// The input's first word, cut where a non-letter or a capital after a small letter starts a new one.
void AddLeadingWord(TStringList& terms, TextView input) {
  const int32_t length = Length(input);
  // The search for a break starts at the fourth character, so a shorter first word is never cut
  // out. "AcmeTools" breaks at the "T" in position 5 and yields "Acme". Only the first break
  // counts, and an input without one adds nothing.
  for (int32_t i = kFirstLeadingWordEnd; i <= length; ++i) {
    const char16_t c = CharAt(input, i);
    if (IsLetter(c) && !(IsUpperLetter(c) && IsLowerLetter(CharAt(input, i - 1)))) continue;
    const Text word = Trim(Copy(input, 1, i - 1));
    if (IsCommonAppName(word, false, false)) terms.Add(word);
    return;
  }
}

void AddWordTerms(TStringList& terms, TextView input) {
  const Text w = IsValidItemPath(input, false, false) ? StripGenericPathRoot(input) : Text(input);
  // The text is followed by a copy with its joints opened: "foo-bar" becomes "foo-bar foo bar", so
  // the whole and its parts are all met as words. A text without joints just appears twice, and
  // the same-word test below keeps it from pairing with itself.
  const Text text = w + u" " + ReplaceCharsOf(w, u"-_.", u' ');
  Text previous;
  for (const Text& word : SplitText(u' ', text, true, false, kMaxInputWords)) {
    ProcessMessagesThrottled(u"GetMultiInputSearchTerms");
    // Each word becomes the next one's predecessor before any test can skip it, so a pair joins
    // direct neighbours only.
    const Text p = previous;
    previous = word;
    if (IsValidItemPath(word, false, false)) {
      AddUnchecked(terms, StripGenericPathRoot(word));
      continue;
    }
    const Text v = TrimToLetters(word, false);
    if (FastContainsText(u"\\", v)) continue;
    AddValid(terms, v);
    if (Length(p) < kShortestPairWord || IsHexString(p, false) || FastSameText(p, word) || FastContainsText(u".", p))
      continue;
    // "Acme" followed by "Reader" is entered both as "Acme Reader" and as "AcmeReader", as either
    // spelling may be the one indexed.
    AddValid(terms, p + u" " + word);
    AddValid(terms, p + word);
    AddValid(terms, TrimToLetters(p, false) + u" " + v);
  }
}

// Joined words and path heads of the terms so far, as terms of their own.
void AddSplitForms(TStringList& terms) {
  // New forms are gathered apart, because adding to the sorted list would shift it under the loop.
  // They are therefore not split again themselves.
  TStringList split;
  for (const Text& t : terms) {
    if (Length(t) < kShortestSplitTerm || FastContainsText(u" ", t)) continue;
    const int32_t slash = FastPosText(u"\\", t);
    if (slash > 0) {
      // "acme\tool" yields "acme". A leading backslash leaves an empty head, which AddValid drops.
      if (!IsValidItemPath(t, false, false)) AddValid(split, Trim(Copy(t, 1, slash - 1)));
      continue;
    }
    const Text spaced = InsertSpacesAtCaseChanges(t, false);
    if (Length(spaced) < kShortestSpacedTerm || spaced == t) continue;
    AddValid(split, spaced);
    const int32_t blank = FastPosText(u" ", spaced);
    // "AdobeReader" becomes "Adobe Reader" with the blank at 6, so "Adobe" is added too; "FixTool"
    // has its blank at 4 and adds only "Fix Tool".
    if (blank > kLastJoinedBlankPos) AddValid(split, Trim(Copy(spaced, 1, blank - 1)));
  }
  terms.AddStrings(split);
}

// Adds the owners of `term` to `owners`; true when there are now several.
bool AddOwners(TextView term, TStringList& owners) {
  TStringList answer;
  GLOB_AppDataSearchEngine->Query(term, answer);
  owners.AddStrings(answer);
  return owners.Count() > 1;
}

}  // namespace

TStringList GetMultiInputSearchTerms(TextView input) {
  TStringList terms = SortedTermList();
  const Text in(input);
  AddValid(terms, in);
  const Text r = TrimToLettersPlus(in, false);
  if (r != in) AddValid(terms, r);
  if (IsValidItemPath(in, false, false) || FastStartsText(u"software\\", in) || FastStartsText(u"program files", in)) {
    const Text expanded = ExpandPath(in);
    AddUnchecked(terms, ExtractExePathFromCommandLine(in));
    AddUnchecked(terms, expanded);
    AddUnchecked(terms, ExtractLastPathElement(expanded));
    // The file's own name and its folder's name both serve as terms: "c:\tools\acme\run.exe" gives
    // "run.exe" and "acme".
    AddUnchecked(terms, ExtractLastPathElement(ExtractParentPath(expanded)));
    const Text f = ExtractFileNameNoExt(in);
    if (f != in) AddValid(terms, f);
    AddKnownNameStarts(terms, f);
  } else {
    AddKnownNameStarts(terms, r);
    AddLeadingWord(terms, in);
  }
  AddWordTerms(terms, in);
  // Must come last, as it derives its forms from the terms gathered above.
  AddSplitForms(terms);
  return terms;
}

bool FindApp_AddDataToAppIfExists_MultiInputMode(const TStringList& inputs, TextView newData, TPathType newDataType) {
  if (IsCommonSharedDataPath(newData) || !IsValidItemPath(newData, false, false)) {
    GLOB_DiagMessages->Add(u"FindApp_AddDataToAppIfExists_MultiInputMode Invalid NewData: " + Text(newData));
    return false;
  }
  if (!GLOB_AppDataSearchEngine) return false;
  TStringList owners = SortedTermList();
  // Inputs that are paths are asked as they stand before any terms are derived, so a conflict
  // between them ends the work early. Both loops fill the same owner list, so a path and a name
  // pointing to different programs also give false.
  for (const Text& input : inputs) {
    ProcessMessagesThrottled(u"FindApp_AddDataToAppIfExists_MultiInputMode");
    if (IsFileOrRegistryPath(input) && AddOwners(input, owners)) return false;
  }
  // The owners only grow: once there are several, no later term can make one.
  for (const Text& input : inputs) {
    if (IsValidItemPath(input, false, false)) continue;
    for (const Text& term : GetMultiInputSearchTerms(input))
      if (AddOwners(term, owners)) return false;
  }
  // Several owners have already returned above, so this stops the case where nothing was found.
  if (owners.Count() != 1) return false;
  TApp* app = AppOfID(owners[0]);
  if (app == nullptr) return false;
  FindApp_AddDataToAppIfExists_AddDataToFoundApp(*app, newData, newDataType,
                                                 u"FindApp_AddDataToAppIfExists_MultiInputMode");
  // True says that a single owner was found; whether that program accepted the item does not enter
  // the result.
  return true;
}
