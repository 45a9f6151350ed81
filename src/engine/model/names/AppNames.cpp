#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/knowledge/detection/BCPTables.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameNoVersion.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/model/index/AppRegistrationMemo.h"
#include "engine/model/names/NameText.h"
#include "engine/model/names/NameWordLists.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinAnchorMatchLength = 5;

// A mark can match only where a unit folds as a mark's first unit does: most names hold none, and keep their text.
bool MayHoldMarks(TextView text) {
  for (const char16_t c : text)
    for (const Text& mark : kTrademarkMarks)
      if (SameFoldedUnit(c, mark.front())) return true;
  return false;
}

void RemoveMarksInPlace(Text& text) {
  if (MayHoldMarks(text)) text = ReplaceAnyText(text, kTrademarkMarks, u"");
}

Text WithoutChar(TextView text, char16_t c) { return ReplaceAllExact(text, TextView(&c, 1), u""); }

// Asked of every unit of a name: a look-up, not a search of the list.
constexpr std::array<bool, 128> kUnfitNameTable = [] {
  std::array<bool, 128> table{};
  for (const char16_t c : TextView(kUnfitNameChars)) table.at(c) = true;
  return table;
}();

bool IsUnfitNameChar(char16_t c) { return c < kUnfitNameTable.size() && kUnfitNameTable[c]; }

// A view as long as the text is the whole text: most names need no cut and keep their room.
void CutAtUnclosedBracketInPlace(Text& text) {
  const TextView cut = CutAtUnclosedBracketView(text);
  if (cut.size() != text.size()) text = Text(cut);
}

// A publisher reduced by a list of trailing words, or the publisher itself
// when the reduced form is no publisher any more. Nothing reduced, the answer is the publisher either way.
Text ReducedPublisher(TextView reduced, TextView publisher) {
  return !SameCodeUnits(reduced, publisher) && IsValidAppPublisher(reduced) ? Text(reduced) : Text(publisher);
}

// The texts offered to one own-name search, written over the texts of the
// last offer: an offer like the last one allocates nothing. One per thread.
class TOfferRoom {
 public:
  void Clear() { FCount = 0; }
  // The place of the next text; it joins the offer only when kept.
  Text& Next() {
    if (FCount == FTexts.size()) FTexts.emplace_back();
    return FTexts[FCount];
  }
  void Keep() { ++FCount; }
  void Offer(TextView text) {
    Next().assign(text);
    Keep();
  }
  std::span<Text> Offered() { return std::span<Text>(FTexts).first(FCount); }

 private:
  std::vector<Text> FTexts;
  size_t FCount = 0;
};

TOfferRoom& NamesRoom() {
  thread_local TOfferRoom room;
  return room;
}

TOfferRoom& PublishersRoom() {
  thread_local TOfferRoom room;
  return room;
}

// Own-name variants of a name with blanks: joined by ".", "-", "_" and without blanks.
void AddBlankVariants(TOfferRoom& offered, TextView name) {
  if (IsUsableSearchElem(name)) offered.Offer(name);
  if (!ContainsBlank(name)) return;
  for (TextView joint : {TextView(u"."), TextView(u"-"), TextView(u"_"), TextView()}) {
    Text& variant = offered.Next();
    ReplaceUnitInto(variant, name, u' ', joint);
    if (IsUsableSearchElem(variant)) offered.Keep();
  }
}

// A search's patterns follow from the texts offered, in their order, alone: the
// same offer keeps the search. The search folds, sorts and drops duplicates
// itself, so the offer goes in as it stands; it is copied into the texts kept
// from the last build, so that neither the room nor they give up their room.
void RebuildIfChanged(std::unique_ptr<TFastStringSearch>& search, std::optional<TPackedTexts>& builtFrom,
                      std::span<Text> offered) {
  if (search && builtFrom && builtFrom->Holds(offered)) return;
  search = std::make_unique<TFastStringSearch>(TextList(offered));
  if (!builtFrom) builtFrom.emplace();
  builtFrom->Assign(offered);
}

// Whether `packed` holds `texts` from its place `from` on, unit for unit.
bool HoldsAt(const TPackedTexts& packed, size_t from, std::span<const TextView> texts) {
  if (packed.size() < from + texts.size()) return false;
  for (size_t i = 0; i < texts.size(); ++i)
    if (!SameCodeUnits(packed[from + i], texts[i])) return false;
  return true;
}

}  // namespace

Text TApp::CutAtUnclosedBracket(TextView text) { return Text(CutAtUnclosedBracketView(text)); }

bool TApp::AllowNameWordSplit() const { return !FastContainsAnyText(kNoWordSplitNames, FAppName); }

Text TApp::SynonymOf(TextView name) const {
  if (GLOB_BCP_AppSynonyms == nullptr) BCP_InitData();
  Text synonym;
  if (name.empty() || !GLOB_BCP_AppSynonyms->TryGetValue(name, synonym)) return Text();
  return synonym;
}

void TApp::Init_SetupAppNames() {
  Text& n = FAppNameNoVer;
  Text& x = FAppNameNoVerEx;
  const Text& p = FAppPublisher;
  Text& px = FAppPublisherEx;
  // A publisher from the Store tables.
  if (p.empty()) {
    TStringList ids;
    for (const Text* name : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4})
      if (!name->empty()) ids.Add(*name);
    if (!ids.Empty()) {
      if (const Text found = GetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids); !found.empty())
        SetPublisher(found, u"Init_SetupAppNames");
    }
  }
  // The starting forms.
  if (n.empty()) n = GetAppNameNoVersion(FAppName);
  if (x.empty()) x = n;
  CutAtUnclosedBracketInPlace(n);
  CutAtUnclosedBracketInPlace(x);
  RemoveMarksInPlace(x);
  // The reduced publisher.
  if (!p.empty() && px.empty()) {
    px = ReducedPublisher(RemoveSuffixes(p, kLegalFormWords), p);
    px = ReducedPublisher(RemoveSuffixes(px, kEditionWords), p);
    RemoveMarksInPlace(px);
  }
  if (!p.empty() && px.empty()) px = p;
  if (!p.empty() && FastSameText(px, p)) {
    const Text trimmed = Trim(px);
    const Text last = GetLastWord(trimmed);
    if (ContainsBlank(trimmed) && FastSameTextAny(last, kLegalFormWords))
      px = ReducedPublisher(Trim(TextView(trimmed).substr(0, trimmed.size() - last.size())), p);
  }
  // A common program name among the words.
  if ((x.empty() || SameCodeUnits(x, n)) && AllowNameWordSplit() && ContainsBlank(n)) {
    const size_t blank = n.find(u' ');
    const Text rest = Trim(TextView(n).substr(blank + 1));
    const Text first = n.substr(0, blank);
    if (IsCommonAppName(rest, false, false))
      x = rest;
    else if (IsCommonAppName(first, false, false))
      x = first;
  }
  // Written variants of the name.
  if (SameCodeUnits(x, n) && n.find(u'-') != Text::npos) x = WithoutChar(x, u'-');
  if (SameCodeUnits(x, n) && n.find(u'.') != Text::npos) x = WithoutChar(x, u'.');
  if (SameCodeUnits(x, n) && ContainsBlank(x)) x = RemoveSuffixes(x, kEditionWords);
  if (SameCodeUnits(x, n) && ContainsBlank(x)) {
    const Text* prefixes[] = {&p, &px};
    for (const Text* prefix : prefixes) {
      if (!prefix->empty() && FastStartsText(*prefix + u" ", x)) x = Trim(TextView(x).substr(prefix->size() + 1));
    }
    if (FastStartsText(u"microsoft ", x)) x = Trim(TextView(x).substr(10));
  }
  if (SameCodeUnits(x, n) && ContainsBlank(x) && Length(x) > kMinAnchorMatchLength &&
      !(FMainAppDir.empty() && FMainExeFile.empty() && FUninstallRegKey.empty())) {
    const Text anchors = FMainAppDir + u" " + FMainExeFile + u" " + FUninstallRegKey;
    const Text noBlanks = WithoutChar(x, u' ');
    const Text lettersAndDigits = KeepLettersAndDigits(x);
    if (FastContainsText(noBlanks, anchors))
      x = noBlanks;
    else if (Length(lettersAndDigits) > kMinAnchorMatchLength && FastContainsText(lettersAndDigits, anchors))
      x = lettersAndDigits;
  }
  // Tidying the two forms.
  CutAtUnclosedBracketInPlace(n);
  CutAtUnclosedBracketInPlace(x);
  if (!x.empty() && FastSameText(x, n)) x = Trim(FoldBlankPairs(ReplaceCharsOf(x, kUnfitNameChars, u' ')));
  if (!x.empty() && FastSameText(x, n)) x = WithoutChar(x, u' ');
  if (!n.empty() && FastSameText(n, FAppName)) {
    std::erase_if(n, IsUnfitNameChar);
  }
  if (!n.empty() && !x.empty() && SameCodeUnits(x, n)) x = WithoutChar(n, u' ');
  if (!n.empty() && !x.empty() && Length(n) < Length(x)) std::swap(n, x);
  if (!x.empty() && FastSameText(x, n)) {
    x = RemoveSuffixes(RemoveSuffixes(x, kEditionWords), kSecondEditionWords);
    if (x.empty()) x = n;
  }
  // Valid forms and a second form from other sources.
  // A form that is the name itself stays so whatever the verdict.
  if (!SameCodeUnits(n, FAppName) && !IsValidAppName(n)) n = FAppName;
  if (!SameCodeUnits(x, FAppName) && !IsValidAppName(x)) x = FAppName;
  if (FastSameText(x, n)) x.clear();
  if ((x.empty() || SameCodeUnits(x, n)) && n.find(u'+') != Text::npos) x = ReplaceAllExact(n, u"+", u"plus");
  if (x.empty()) {
    int32_t at = FastPosText(u"'s ", n);
    if (at == 0) at = FastPosText(u"\u2019s ", n);
    if (at > 0) {
      x = Trim(CopyFrom(n, at + 3));
      if (!IsValidAppName(x)) x.clear();
    }
  }
  if ((x.empty() || SameCodeUnits(x, n)) && FastEndsText(u" Professional", n)) x = n.substr(0, n.size() - 12) + u"Pro";
  if (x.empty() || SameCodeUnits(x, n)) {
    if (Text synonym = SynonymOf(n); !synonym.empty()) x = std::move(synonym);
  }
  if (n.empty()) n = FAppName;
  if (x.empty()) x = n;
  // Searches, name lists, flags and fuzzy forms.
  SetupOwnNameSearches();
  AddToFoundAppNames();
  DetectSpecialFlags();
  SetupFuzzyAppNameData();
}

void TApp::SetupOwnNameSearches() {
  TAppRegistrationMemo& memo = RegistrationMemo();
  // Each offer follows from its texts alone (the usability test reads fixed
  // tables): the same texts as at the last build make the same offer, which is
  // then not made again. Both searches' texts are kept in one list, the names'
  // (names, Store names, synonyms) first.
  const Text synonyms[] = {SynonymOf(FAppName), SynonymOf(FAppNameNoVer), SynonymOf(FAppNameNoVerEx)};
  const TextView sources[] = {FAppName,      FAppNameNoVer,  FAppNameNoVerEx, FPackageName1,
                              FPackageName2, FPackageName3,  FPackageName4,   synonyms[0],
                              synonyms[1],   synonyms[2],    FAppPublisher,   FAppPublisherEx};
  constexpr size_t kNameSources = 10;
  const std::span<const TextView> all(sources);
  TPackedTexts& builtFrom = memo.ownSearchSources;
  bool rebuilt = false;
  if (!FOwnNameFSS || !memo.ownNames || !HoldsAt(builtFrom, 0, all.first(kNameSources))) {
    TOfferRoom& names = NamesRoom();
    names.Clear();
    if (IsUsableSearchElem(FAppName)) names.Offer(FAppName);
    AddBlankVariants(names, FAppNameNoVer);
    if (!SameCodeUnits(FAppNameNoVerEx, FAppNameNoVer)) AddBlankVariants(names, FAppNameNoVerEx);
    for (const Text* package : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4})
      if (!package->empty()) names.Offer(*package);
    for (const Text& synonym : synonyms)
      if (!synonym.empty()) names.Offer(synonym);
    RebuildIfChanged(FOwnNameFSS, memo.ownNames, names.Offered());
    rebuilt = true;
  }
  if (!FOwnNamePubFSS || !memo.ownPublishers || !HoldsAt(builtFrom, kNameSources, all.subspan(kNameSources))) {
    TOfferRoom& publishers = PublishersRoom();
    publishers.Clear();
    for (const Text* publisher : {&FAppPublisher, &FAppPublisherEx})
      if (IsUsableSearchElem(*publisher)) publishers.Offer(*publisher);
    RebuildIfChanged(FOwnNamePubFSS, memo.ownPublishers, publishers.Offered());
    rebuilt = true;
  }
  // Both searches stand for the texts of now.
  if (rebuilt) builtFrom.Assign(all);
}

void TApp::ReleaseSearchEngines() {
  for (auto* search : {&FOwnNameFSS, &FOwnNamePubFSS, &FFuzziestFSS, &FHasFuzzyElemEx_FSS, &FAllFuzzyNameAndPubElems_FSS})
    if (*search) (*search)->ReleaseEngine();
}

bool TApp::NameFormVerdict(size_t form, TNameFormVerdicts::TQuestion question, bool (*judge)(TextView)) {
  const std::array<TextView, TNameFormVerdicts::kForms> forms{FAppName, FAppNameNoVer, FAppNameNoVerEx};
  return RegistrationMemo().nameVerdicts.Answer(forms, form, question, judge);
}

void TApp::AddToFoundAppNames() {
  // The found-name lists only grow during a scan, and the memo lives no longer
  // than they do: names entered for these very forms are held there still.
  TAppRegistrationMemo& memo = RegistrationMemo();
  const std::array<TextView, TNameFormVerdicts::kForms> forms{FAppName, FAppNameNoVer, FAppNameNoVerEx};
  if (memo.foundNamesFrom && memo.foundNamesMicrosoft == IsMicrosoftApp() && memo.foundNamesFrom->Holds(forms)) return;
  auto add = [this](size_t form, const Text& name) {
    if (!NameFormVerdict(form, TNameFormVerdicts::TQuestion::usableSearchElem, IsUsableSearchElem)) return;
    AddFoundAppName(name);
    if (!IsMicrosoftApp()) AddFoundNonMSName(name);
  };
  add(0, FAppName);
  if (!SameCodeUnits(FAppNameNoVer, FAppName)) add(1, FAppNameNoVer);
  if (!SameCodeUnits(FAppNameNoVerEx, FAppName) && !SameCodeUnits(FAppNameNoVerEx, FAppNameNoVer))
    add(2, FAppNameNoVerEx);
  if (!memo.foundNamesFrom) memo.foundNamesFrom.emplace();
  memo.foundNamesFrom->Assign(forms);
  memo.foundNamesMicrosoft = IsMicrosoftApp();
}
