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
#include "foundation/text/FoldedTextHash.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinElemLength = 3;
constexpr char16_t kFuzzyInputEnd = u'\x1';

}  // namespace

// The texts the generation reads (of an anchor only its last element, lower-cased),
// so that a main folder or executable set elsewhere under the same name keeps the
// elements. The uninstall key is left out, so that setting it alone does not
// regenerate; the next change of a name or anchor takes it in. The count of the
// Store ids joins them: the elements include the ids, and a program's ids only grow.
TApp::TFuzzyGenInputs TApp::GetFuzzyNameSearchElemsState() const {
  TFuzzyGenInputs inputs;
  inputs.taken = true;
  inputs.conflicts = GLOB_FuzzyElemsBad->Count();
  inputs.storeIds = FAllAppxIDs_Main.Count();
  // The anchors, last, are lower-cased as they are written.
  const TextView texts[] = {FAppName, FAppNameNoVer, FAppNameNoVerEx, FAppPublisher, FAppPublisherEx,
                            ExtractLastPathElementView(FMainAppDir), ExtractLastPathElementView(FMainShortcut),
                            ExtractLastPathElementView(FMainExeFile)};
  constexpr size_t kFirstAnchor = 5;
  size_t size = 0;
  for (const TextView text : texts) size += text.size() + 1;
  inputs.texts.reserve(size);  // one room for all
  for (size_t i = 0; i < std::size(texts); ++i) {
    const size_t at = inputs.texts.size();
    inputs.texts += texts[i];
    if (i >= kFirstAnchor)
      for (size_t k = at; k < inputs.texts.size(); ++k) inputs.texts[k] = FoldLower(inputs.texts[k]);
    inputs.texts += kFuzzyInputEnd;
  }
  return inputs;
}

bool TApp::FuzzyGenInputsAre(const TFuzzyGenInputs& inputs) const {
  if (!inputs.taken || inputs.conflicts != GLOB_FuzzyElemsBad->Count() || inputs.storeIds != FAllAppxIDs_Main.Count())
    return false;
  // Walks the taken texts as the joined texts of now would be compared with them.
  const TextView taken = inputs.texts;
  size_t at = 0;
  auto next = [&](TextView text, bool folded) {
    if (taken.size() - at <= text.size() || taken[at + text.size()] != kFuzzyInputEnd) return false;
    const TextView held = taken.substr(at, text.size());
    if (folded ? !IsFoldedImage(held, text) : !SameCodeUnits(held, text)) return false;
    at += text.size() + 1;
    return true;
  };
  for (const Text* text : {&FAppName, &FAppNameNoVer, &FAppNameNoVerEx, &FAppPublisher, &FAppPublisherEx})
    if (!next(*text, false)) return false;
  for (const Text* anchor : {&FMainAppDir, &FMainShortcut, &FMainExeFile})
    if (!next(ExtractLastPathElementView(*anchor), true)) return false;
  return at == taken.size();
}

TStringList TApp::GetFuzzyNameSearchElems(bool onlyFromCache) { return FuzzyNameSearchElems(onlyFromCache); }

const TStringList& TApp::FuzzyNameSearchElems(bool onlyFromCache) {
  static const TStringList kNone = SortedUniqueList();
  SetupFuzzyAppNameData();
  if (IsMicrosoftApp()) return kNone;
  if (onlyFromCache || FuzzyGenInputsAre(FLastFuzzyGenState)) return FFuzzyTerms;

  // Read in place: the memo copies only what changed since it last looked.
  const Text synonyms[] = {SynonymOf(FAppName), SynonymOf(FAppNameNoVer), SynonymOf(FAppNameNoVerEx)};
  const TFuzzyNameViews names{FAppName,        FAppNameNoVer, FAppNameNoVerEx, FAppPublisher,
                              FAppPublisherEx, {synonyms[0], synonyms[1], synonyms[2]}};
  const TFuzzyAnchorPaths anchors{FMainAppDir, FUninstallRegKey, FMainShortcut, FMainExeFile};
  const TextView claims[] = {FAppID, FAppNameNoVer, FAppPublisher, FAppPublisherEx};
  TFuzzyGenerationMemo& memo = FuzzyGenerationMemoOf(*this);
  const bool check = FuzzyGenerationCheck();
  const TStringList earlier = check ? FFuzzyTerms : TStringList();
  // The kept terms form a sorted list without repeats, as the terms' own list is: taking them is what adding them gives.
  memo.Terms(names, anchors, FFuzzyTerms, FAllAppxIDs_Main, claims, *this);
  if (check) {
    TFuzzyNameTexts nameTexts;
    nameTexts.Take(names);
    TFuzzyAnchorTexts anchorTexts;
    anchorTexts.Take(anchors);
    TStringList whole = WholeFuzzySurvivors(nameTexts, anchorTexts, earlier);
    whole.AddStrings(FAllAppxIDs_Main);
    FilterFuzzyTerms(whole);
    if (whole.Strings() != FFuzzyTerms.Strings()) CountFuzzyGenerationMismatch();
  }

  FLastFuzzyGenState = GetFuzzyNameSearchElemsState();
  memo.EnterTerms(FFuzzyTerms, GLOB_AllFuzzyElemsAndPubs->Count(), AddFuzzyElemOrPub);
  for (const Text* publisher : {&FAppPublisher, &FAppPublisherEx})
    if (!publisher->empty()) AddFuzzyElemOrPub(*publisher);
  memo.NoteKnownCount(GLOB_AllFuzzyElemsAndPubs->Count());
  return FFuzzyTerms;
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
