#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/finalisation/NameElemNormalizers.h"
#include "engine/model/fuzzy/FuzzyTermFilter.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinElemLength = 3;
constexpr int32_t kFirstWordsTested = 6;

const Text kSuffixWords[] = {u" editor", u" pdf", u" reader", u" free", u" trial"};

void AddIfCommonName(TStringList& list, const Text& text) {
  if (Length(text) >= kMinElemLength && IsCommonAppName(text, false, false)) list.Add(text);
}

// Written variants and common-name parts of one element.
void AddElemVariants(const Text& e, TextView publisher, TStringList& variants) {
  if (e.find(u'-') != Text::npos) variants.Add(Trim(ReplaceAllExact(e, u"-", u" ")));
  if (e.find(u'.') != Text::npos)
    variants.Add(TrimCharsFromEnds(ReplaceAllExact(e, u".", u"_"), u" _", false, false));
  if (!ContainsBlank(e)) return;
  for (TextView joint : {TextView(u"-"), TextView(u"_"), TextView()}) variants.Add(ReplaceAllExact(e, u" ", joint));
  const std::vector<Text> words = SplitParts(e, u' ', kMaxSplitWords);
  if (!publisher.empty() && !words.empty()) {
    const Text withPublisher = FastLowerCase(Text(publisher) + u" " + words[0]);
    if (IsCommonAppName(withPublisher, false, false)) variants.Add(withPublisher);
  }
  for (size_t i = 0; i < words.size() && i < kFirstWordsTested; ++i) AddIfCommonName(variants, words[i]);
  for (int32_t nth = 2; nth <= 5; ++nth) {
    const int32_t blank = FastPosText(u" ", e, 1, nth - 1);
    if (blank <= 0) break;
    AddIfCommonName(variants, CopyFrom(e, blank + 1));
  }
}

}  // namespace

// The texts the generation reads (of an anchor only its last element, lower-cased),
// so that a main folder or executable set elsewhere under the same name keeps the
// elements. The uninstall key is left out, so that setting it alone does not
// regenerate; the next change of a name or anchor takes it in.
Text TApp::GetFuzzyNameSearchElemsState() const {
  Text state = IntToStr(GLOB_FuzzyElemsBad->Count());
  for (const Text* text : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx, &FAppPublisher, &FAppPublisherEx}) {
    state += u'\x1';
    state += *text;
  }
  for (const Text* anchor : {&FMainAppDir, &FMainShortcut, &FMainExeFile}) {
    state += u'\x1';
    state += FastLowerCase(ExtractLastPathElement(*anchor));
  }
  return state;
}

TStringList TApp::GetFuzzyNameSearchElems(bool onlyFromCache) {
  SetupFuzzyAppNameData();
  TStringList result = SortedUniqueList();
  if (IsMicrosoftApp()) return result;
  if (onlyFromCache || GetFuzzyNameSearchElemsState() == FLastFuzzyGenState) {
    result.AddStrings(FFuzzyTerms);
    return result;
  }

  // The bases: the names, their synonyms and the publisher-and-name texts.
  TStringList bases = SortedUniqueList();
  const Text names[] = {FAppName, FAppNameNoVer, FAppNameNoVerEx};
  for (const Text& name : names)
    if (!name.empty()) bases.Add(FastLowerCase(name));
  if (const size_t open = FAppName.find(u'('); open != Text::npos) bases.Add(TermForm(FAppName.substr(0, open)));
  for (const Text& name : names)
    if (Text synonym = SynonymOf(name); !synonym.empty()) bases.Add(FastLowerCase(synonym));
  for (const Text* publisher : {&FAppPublisher, &FAppPublisherEx}) {
    if (publisher->empty() || (publisher == &FAppPublisherEx && FAppPublisherEx == FAppPublisher)) continue;
    for (const Text& name : names)
      if (!name.empty() && !FastContainsText(*publisher, name)) bases.Add(FastLowerCase(*publisher + u" " + name));
  }
  for (const Text& base : bases) {
    AddIfUsableSearchElem(result, base);
    AddIfUsableSearchElem(result, FastLowerCase(TrimToLettersPlus(base, false)));
    AddIfUsableSearchElem(result, FastLowerCase(TrimToLettersPlus(base, true)));
    AddIfUsableSearchElem(result, FastLowerCase(TrimToAlphaNumPlus(base, true)));
  }
  // Anchor names that name the program.
  for (const Text* anchor : {&FMainAppDir, &FUninstallRegKey, &FMainShortcut}) {
    const Text last = FastLowerCase(ExtractLastPathElement(*anchor));
    if (last.empty() || IsInvalidSearchElem(last)) continue;
    if (FastContainsText(last, FAppName) || (!FAppNameNoVer.empty() && FastContainsText(FAppNameNoVer, last)))
      result.Add(last);
  }
  // A name that starts with a common publisher, without it.
  for (const Text* name : {&FAppName, &FAppNameNoVer}) {
    const Text first = GetFirstWord(*name);
    if (first.empty() || Length(first) >= Length(*name) || !IsCommonAppPublisher(first)) continue;
    if (const int32_t blank = FastPosText(u" ", *name); blank > 0) AddIfUsableSearchElem(result, TermForm(CopyFrom(*name, blank + 1)));
  }
  TStringList variants = SortedUniqueList();
  for (const Text& e : result) AddElemVariants(e, FAppPublisher, variants);
  result.AddStrings(variants);

  result.AddStrings(FFuzzyTerms);
  StringList_Normalize(result, kMinElemLength, true);
  for (const Text* anchor : {&FMainAppDir, &FMainShortcut, &FMainExeFile, &FUninstallRegKey}) {
    const Text last = FastLowerCase(ExtractLastPathElement(*anchor));
    AddIfUsableSearchElem(result, last);
    AddIfUsableSearchElem(result, ExtractFileNameNoExt(last));
  }
  TStringList shortened;
  for (const Text& e : result)
    if (FastEndsWithAnyText(kSuffixWords, e)) shortened.Add(Trim(TextView(e).substr(0, e.size() - GetLastWord(e).size())));
  result.AddStrings(shortened);

  FilterFuzzyTermsPlusDot(result, FAppNameNoVer);
  result.AddStrings(FAllAppxIDs_Main);
  FilterFuzzyTerms(result);

  FLastFuzzyGenState = GetFuzzyNameSearchElemsState();
  FFuzzyTerms.Clear();
  FFuzzyTerms.AddStrings(result);
  GLOB_AllFuzzyElemsAndPubs->AddStrings(result);
  for (const Text* publisher : {&FAppPublisher, &FAppPublisherEx})
    if (!publisher->empty()) GLOB_AllFuzzyElemsAndPubs->Add(*publisher);
  return result;
}

void TApp::BuildAllFuzzyNameAndPubElemsFSS() {
  TStringList elems = GetFuzzyNameSearchElems(false);
  for (const Text* text : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx, &FFuzzyAppName1, &FFuzzyAppName2,
                           &FFuzzyAppPublisher1, &FFuzzyAppPublisher2})
    if (!text->empty()) elems.Add(*text);
  for (const Text* anchor : {&FMainAppDir, &FMainExeFile, &FMainShortcut})
    if (!anchor->empty()) elems.Add(ReplaceAllExact(GetGenericPath(*anchor), u"\\", u" "));
  FilterFuzzyTermsPlusDot(elems, u"");
  elems.AddStrings(FAllAppxIDs_Main);
  StringList_Normalize(elems, kMinElemLength, true);
  FAllFuzzyNameAndPubElems_FSS = std::make_unique<TFastStringSearch>(elems);
}

void TApp::BuildHasFuzzyElemExList() {
  FHasFuzzyElemExList.Clear();
  FHasFuzzyElemExList.SetSorted(false);
  for (const Text& term : FFuzzyTerms) FHasFuzzyElemExList.Add(NormalizeNameElem(term));
  for (const Text* text : {&FAppPublisher, &FAppPublisherEx, &FAppNameNoVer, &FAppNameNoVerEx, &FPackageName1,
                           &FPackageName2, &FPackageName3, &FPackageName4, &FFuzzyAppName1, &FFuzzyAppName2,
                           &FFuzzyAppPublisher1, &FFuzzyAppPublisher2})
    if (!text->empty()) FHasFuzzyElemExList.Add(NormalizeNameElem(*text));
  FHasFuzzyElemEx_FSS = std::make_unique<TFastStringSearch>(FHasFuzzyElemExList);
}
