#include <span>

#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/items/LentRoom.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/model/fuzzy/FuzzyTermFilter.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "foundation/text/UnitScan.h"

namespace {

constexpr int32_t kMinTermLength = 3;
constexpr int32_t kPathElemsTaken = 3;
constexpr int32_t kCutMarkerMinPos = 6;
constexpr int32_t kPumpEvery = 50;
constexpr TUnitSet<1> kDot({u'.'});

const Text kCutMarkers[] = {u" -", u":", u"("};
// Each holds "(", "+" or "and", which MarksOf relies on.
const Text kJoinedWordMarks[] = {u"and/or", u" and cont", u"-and-cont", u"_and_cont", u"-(", u"+_", u"_+"};

// 'foo bar.baz' -> 'foo_bar_baz'.
Text UnderscoreForm(TextView lower) {
  const Text joined = ReplaceAllExact(ReplaceCharsOf(lower, u". -", u'_'), u"__", u"_");
  return TrimCharsFromEnds(joined, u" _", false, false);
}

// A number character, "." and a number character: a version such as '1.2 tool'.
bool StartsWithVersion(TextView term) {
  return term.size() >= 3 && IsNumberChar(term[0]) && term[1] == u'.' && IsNumberChar(term[2]);
}

// What the drop rules read of a term, found in one pass over it.
struct TTermMarks {
  bool blankPair = false;
  bool at = false;
  bool dot = false;
  bool unclosed = false;  // a "(" with no ")" after the first one
  // Every joined-word mark holds "(", "+" or "and", and most terms hold none of them: their search is then spared.
  bool mayHoldJoinedWordMark = false;
};

// The units that may mark a term: all but the ASCII letters, digits and signs
// from "0" to "z" (each its own lower case, none a mark's), save "@" and "a",
// which may start "and", in either case.
constexpr TUnitSet<3> kMarkUnits({u'@', u'a', u'A'}, u'0', u'z');

TTermMarks MarksOf(TextView term) {
  const char16_t open = FoldLower(u'('), plus = FoldLower(u'+'), a = FoldLower(u'a');
  TTermMarks marks;
  bool opened = false;
  bool closed = false;
  // Most units are ASCII letters and digits, which mark nothing: they are passed eight a step.
  UnitScan::FirstWhere(kMarkUnits, term, 0, [&](size_t i) {
    const char16_t c = term[i];
    if (c == u' ')
      marks.blankPair = marks.blankPair || (i + 1 < term.size() && term[i + 1] == u' ');
    else if (c == u'@')
      marks.at = true;
    else if (c == u'.')
      marks.dot = true;
    else if (c == u'(')
      opened = true;
    else if (c == u')')
      closed = closed || opened;
    if (!marks.mayHoldJoinedWordMark) {
      const char16_t folded = FoldLower(c);
      marks.mayHoldJoinedWordMark =
          folded == open || folded == plus || (folded == a && FastStartsText(u"and", term.substr(i)));
    }
    return false;
  });
  marks.unclosed = opened && !closed;
  return marks;
}

// Folding the pairs of blanks copies the term, and most terms hold none.
bool IsBuiltinAppName(const Text& term, bool blankPair) {
  if (!blankPair) return TreeHolds(GLOB_BuiltinWindowsAppsAndGames, term);
  return TreeHolds(GLOB_BuiltinWindowsAppsAndGames, FoldBlankPairs(term));
}

bool IsDroppedTerm(const Text& term, bool microsoft) {
  if (Length(term) < kMinTermLength || IsAllDigits(term) || StartsWithVersion(term)) return true;
  const TTermMarks marks = MarksOf(term);
  if (!microsoft && IsBuiltinAppName(term, marks.blankPair)) return true;
  const bool sentence = marks.at && marks.dot && ContainsBlank(term);
  return sentence || marks.unclosed ||
         (marks.mayHoldJoinedWordMark && FastContainsAnyText(kJoinedWordMarks, term));
}

// Whether `entry` is `name` once its blanks, hyphens and underscores become dots.
bool ReadsAsDottedName(TextView entry, TextView name) {
  if (entry.size() != name.size()) return false;
  for (size_t i = 0; i < entry.size(); ++i) {
    const char16_t c = entry[i];
    const bool joint = SameFoldedUnit(c, u'_') || SameFoldedUnit(c, u'-') || SameFoldedUnit(c, u' ');
    if (!SameFoldedUnit(joint ? u'.' : c, name[i])) return false;
  }
  return true;
}

// The texts one gathering of fuzzy terms works in, kept from call to call. One per thread.
struct TFuzzyTermRooms {
  Text term;
  Text words;
};
thread_local TRoomHome<TFuzzyTermRooms> t_fuzzyTermRooms;

}  // namespace

// Texts that go are never copied: the trimmed entry is read in place.
bool PlusDotSurvivorInto(TextView entry, TextView name, Text& survivor) {
  const TextView t = TrimmedView(entry);
  if (Length(t) < kMinTermLength || IsInvalidSearchElem(t)) return false;
  if (name.find(u'+') != TextView::npos && t.find(u'+') == TextView::npos && !FastContainsText(u"plus", t))
    return false;
  if (name.find(u'.') != TextView::npos && t.find(u'.') == TextView::npos && !FastContainsText(u"dot", t) &&
      !ReadsAsDottedName(t, name))
    return false;
  survivor.assign(t);
  FastLowerCaseInPlace(survivor);
  return true;
}

Text PlusDotSurvivor(TextView entry, TextView name) {
  Text survivor;
  PlusDotSurvivorInto(entry, name, survivor);
  return survivor;
}

void FilterFuzzyTermsPlusDot(TStringList& list, TextView name) {
  TStringList kept = SortedUniqueList();
  int32_t seen = 0;
  for (const Text& entry : list) {
    if (++seen % kPumpEvery == 0) ProcessMessagesThrottled(u"FilterFuzzyTermsPlusDot");
    if (Text survivor = PlusDotSurvivor(entry, name); !survivor.empty()) kept.Add(std::move(survivor));
  }
  list.Clear();
  list.AddStrings(kept);
}

void TApp::AddFuzzyTermsFrom(TextView source, TStringList& list) const {
  ProcessMessagesThrottled(u"AddFuzzyTermsFrom");
  TLentRoom<TFuzzyTermRooms> rooms(t_fuzzyTermRooms);
  // TermForm(source), made in the room.
  Text& l = rooms->term;
  l.assign(FastTrimmedView(source));
  FastLowerCaseInPlace(l);
  if (IsFileOrRegistryPath(l)) {
    if (const Text package = ExtractAppxNameFromItem(source, false); !package.empty()) list.Add(package);
    const std::vector<Text> elems = SplitParts(l, u'\\', kMaxSplitWords);
    const auto count = static_cast<int32_t>(elems.size());
    for (int32_t i = count - 1; i >= 0 && i >= count - kPathElemsTaken; --i) AddIfUsableSearchElem(list, elems[i]);
    Text appName;
    if (ExtractAppNameFromItem(source, appName); !appName.empty()) AddIfUsableSearchElem(list, appName);
    return;
  }
  // The forms are read in place: a form goes into the list only as a copy of what is kept.
  const TextView cut = CutAtUnclosedBracketView(l);
  // Asked again at once, a text meets the verdict it was just given in the rules' memo: one answer serves.
  const bool usable = IsUsableSearchElem(l);
  if (usable) list.AddCopy(l);
  if (!cut.empty() && !SameCodeUnits(cut, l) && usable) list.AddCopy(cut);
  Text& words = rooms->words;
  ReplaceNonLettersDigitsPlusDotInto(l, u' ', words);
  ForEachPart(words, u' ', kMaxSplitWords, [&list](TextView word) {
    AddIfUsableSearchElem(list, word);
    AddIfUsableSearchElemAfter(list, word, CutAtUnclosedBracketView(word));
  });
  // The cut form only where it differs.
  const TextView forms[] = {l, cut};
  const size_t formCount = SameCodeUnits(cut, l) ? 1 : 2;
  for (const Text& marker : kCutMarkers) {
    for (const TextView form : std::span<const TextView>(forms).first(formCount)) {
      if (const int32_t at = FastPosText(marker, form); at >= kCutMarkerMinPos)
        AddIfUsableSearchElem(list, TrimmedView(CopyView(form, 1, at - 1)));
    }
  }
  if (FastCountChar(u'.', l) == 1) {
    list.Add(CutAtUnclosedBracket(ReplaceAllExact(l, u".", u"dot")));
    list.Add(CutAtUnclosedBracket(Trim(FoldBlankPairs(ReplaceAllExact(l, u".", u" dot ")))));
  }
  if (l.find_first_of(u" -.") != Text::npos) {
    if (const Text underscored = CutAtUnclosedBracket(UnderscoreForm(l)); !underscored.empty()) list.Add(underscored);
  }
}

void TApp::SetupFuzzyTerms() {
  if (IsMicrosoftApp()) {
    FFuzzyTerms.Clear();
    return;
  }
  TStringList terms = SortedUniqueList();
  AddFuzzyTermsFrom(FAppName, terms);
  if (!FAppNameNoVer.empty() && !FastSameText(FAppNameNoVer, FAppName)) AddFuzzyTermsFrom(FAppNameNoVer, terms);
  if (!FAppNameNoVerEx.empty() && !FastSameText(FAppNameNoVerEx, FAppName) &&
      !FastSameText(FAppNameNoVerEx, FAppNameNoVer))
    AddFuzzyTermsFrom(FAppNameNoVerEx, terms);
  if (!FAppPublisher.empty()) AddFuzzyTermsFrom(FAppPublisher, terms);
  if (!FAppPublisherEx.empty() && !FastSameText(FAppPublisherEx, FAppPublisher))
    AddFuzzyTermsFrom(FAppPublisherEx, terms);
  for (const Text* source : {&FPackageName1, &FPackageName2, &FMainAppDir})
    if (!source->empty()) AddFuzzyTermsFrom(*source, terms);
  // Both lists sorted without repeats: handed over, the terms are merged in one walk, moved not copied.
  FFuzzyTerms.AddStrings(std::move(terms));
  FilterFuzzyTerms(FFuzzyTerms);
  SetupFuzzyAppNameData();
}

void TApp::FilterFuzzyTerms(TStringList& list) const {
  TStringList entries = SortedUniqueList();
  // A list in that order already is taken whole: sorting it again would give the same entries.
  if (list.Sorted() && list.CaseSensitive() == entries.CaseSensitive() && list.Duplicates() == entries.Duplicates())
    std::swap(entries, list);
  else
    entries.AddStrings(list);
  list.Clear();
  // Most entries are term forms already: those are taken over, not copied.
  std::vector<Text> texts = entries.TakeStrings();
  list.Reserve(texts.size());
  for (Text& entry : texts) {
    Text term = IsOwnTermForm(entry) ? std::move(entry) : TermForm(entry);
    if (ClaimFuzzyTerm(term)) list.Add(std::move(term));
  }
}

bool TApp::ClaimFuzzyTerm(const Text& term) const {
  InitBuiltinStringTrees();
  if (IsDroppedTerm(term, IsMicrosoftApp())) return false;
  // The first claimant keeps a term; a later one records the conflict.
  TextView owner;
  const bool claimed = GLOB_FuzzyElemsList->TryGetViewElseAdd(term, FAppID, owner);
  if (claimed && !SameCodeUnits(owner, FAppID)) {
    GLOB_FuzzyElemsBad->Add(term);
    return false;
  }
  if (claimed && owner.empty()) GLOB_FuzzyElemsList->AddValue(term, FAppID);
  // A claimed term of a dotted name still goes unless it keeps the dot or reads as the name.
  // Asked of every term claimed: the name is read eight units a step.
  if (UnitScan::Next(kDot, FAppNameNoVer) == TextView::npos || term.find(u'.') != Text::npos ||
      FastContainsText(u"dot", term) ||
      Occurs(FAppPublisher, term) || Occurs(FAppPublisherEx, term))
    return true;
  const Text dotted = ReplaceCharsOf(term, u" -_", u'.');
  return FastSameText(dotted, FAppNameNoVer) || FastSameText(dotted, ReplaceAllExact(FAppNameNoVer, u".", u""));
}

void TApp::BuildFuzzyTermsAll() {
  if (FFuzzyTerms.Empty()) GetFuzzyNameSearchElems(false);
  const int32_t count = FFuzzyTerms.Count();
  // An emptied set (the display finalisation empties it) is rebuilt too.
  if (FFuzzyTermsAll && FFuzzyTermsAllSize == count && FFuzzyTermsAll->Count() == count) return;
  FFuzzyTermsAll = std::make_unique<TSmallTextMap>();
  for (const Text& term : FFuzzyTerms) FFuzzyTermsAll->AddValue(term, Text());
  FFuzzyTermsAllSize = count;
}

bool TApp::IsFuzzyTerm(TextView lower) {
  BuildFuzzyTermsAll();
  return FFuzzyTermsAll->Exists(lower);
}
