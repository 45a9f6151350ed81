#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/finalisation/NameElemNormalizers.h"
#include "engine/model/fuzzy/FuzzyElemParts.h"
#include "engine/model/fuzzy/FuzzyGenerationMemo.h"
#include "engine/model/fuzzy/FuzzyTermFilter.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/FuzzyElemOwners.h"
#include "engine/model/names/NameText.h"
#include "engine/model/record/App.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinElemLength = 3;

}  // namespace

// The texts the generation reads (of an anchor only its last element, lower-cased),
// so that a main folder or executable set elsewhere under the same name keeps the
// elements. The uninstall key is left out, so that setting it alone does not
// regenerate; the next change of a name or anchor takes it in. The count of the
// Store ids joins them: the elements include the ids, and a program's ids only grow.
Text TApp::GetFuzzyNameSearchElemsState() const {
  Text state = IntToStr(GLOB_FuzzyElemsBad->Count()) + u'/' + IntToStr(FAllAppxIDs_Main.Count());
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
  // The kept terms form a sorted list without repeats already: a copy is what adding them one by one gives.
  if (onlyFromCache || GetFuzzyNameSearchElemsState() == FLastFuzzyGenState) return FFuzzyTerms;

  const TFuzzyNameTexts names{FAppName, FAppNameNoVer, FAppNameNoVerEx, FAppPublisher, FAppPublisherEx,
                               {SynonymOf(FAppName), SynonymOf(FAppNameNoVer), SynonymOf(FAppNameNoVerEx)}};
  const TFuzzyAnchorTexts anchors = FuzzyAnchorTextsOf(FMainAppDir, FUninstallRegKey, FMainShortcut, FMainExeFile);
  TFuzzyGenerationMemo& memo = FuzzyGenerationMemoOf(*this);
  result = memo.Survivors(names, anchors, FFuzzyTerms);
  if (FuzzyGenerationCheck() && result.Strings() != WholeFuzzySurvivors(names, anchors, FFuzzyTerms).Strings())
    CountFuzzyGenerationMismatch();
  result.AddStrings(FAllAppxIDs_Main);
  const auto filter = [this](TStringList& list) { FilterFuzzyTerms(list); };
  TStringList kept = memo.KeptByClaims(result, {FAppID, FAppNameNoVer, FAppPublisher, FAppPublisherEx}, filter);
  if (FuzzyGenerationCheck()) {
    filter(result);
    if (result.Strings() != kept.Strings()) CountFuzzyGenerationMismatch();
  }
  result = std::move(kept);

  FLastFuzzyGenState = GetFuzzyNameSearchElemsState();
  FFuzzyTerms.Clear();
  FFuzzyTerms.AddStrings(result);
  for (const Text& elem : result) AddFuzzyElemOrPub(elem);
  for (const Text* publisher : {&FAppPublisher, &FAppPublisherEx})
    if (!publisher->empty()) AddFuzzyElemOrPub(*publisher);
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
  FuzzyElemOwners().Set(this, FHasFuzzyElemEx_FSS->Patterns());
}
