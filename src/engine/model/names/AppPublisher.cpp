/*
 * Gives a program its publisher and keeps the look-up tables in step with it. A publisher that
 * passes the checks is normalised, entered in the tables under several lower-case spellings, put
 * into its display case and indexed; then the program's names, which are built partly from the
 * publisher, are set up again. Microsoft programs take fixed texts and stop after the indexing.
 */
#include <algorithm>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/PublisherIndex.h"
#include "engine/model/names/NameText.h"
#include "engine/model/names/NameWordLists.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinPublisherLength = 3;
constexpr int32_t kShortUpperCasePublisher = 4;
constexpr int32_t kPublisherTails = 5;

// 'Foo, Inc' -> 'Foo inc': the legal form loses its comma and takes the list's spelling.
Text JoinCommaLegalForms(Text publisher) {
  // Every joint starts at a comma, which most publishers lack: the forms are then not looked for.
  if (std::ranges::none_of(publisher, [](char16_t c) { return SameFoldedUnit(c, u','); })) return publisher;
  for (const Text& form : kCommaLegalForms) {
    if (!FastContainsText(form, publisher)) continue;
    publisher = ReplaceFirstText(publisher, u"," + form, u" " + form);
    publisher = ReplaceFirstText(publisher, u", " + form, u" " + form);
  }
  return publisher;
}

// The publisher as the publisher index compares it: no legal form, lower case.
Text CleanedPublisher(TextView publisher) {
  // Removing the legal form can leave a comma or blank at the end, so the ends are trimmed
  // afterwards.
  const Text reduced = FoldBlankPairs(RemoveSuffixes(publisher, kLegalFormWords));
  return FastTrimLowerCase(TrimCharsFromEnds(reduced, u" ,.", false, false));
}

// Up to four capitals may be an abbreviation and stay: "ACME" is kept, "NORTH" becomes "North",
// "north" becomes "North", and mixed case is left alone.
Text PublisherCase(Text publisher) {
  if (IsAllLowerCase(publisher)) return UpperCaseFirstChar(publisher);
  if (Length(publisher) > kShortUpperCasePublisher && IsAllUpperCase(publisher))
    return UpperCaseFirstChar(FastLowerCase(publisher));
  return publisher;
}

}  // namespace

void TApp::SetPublisher(TextView str, TextView callerID) {
  if (Length(str) < kMinPublisherLength) {
    GLOB_DiagMessages->Add(u"TApp.SetPublisher Empty Input! CallerID: " + Text(callerID));
    return;
  }
  if (!IsValidAppPublisher(str)) return;
  // The first publisher stays when one text begins with the other, ignoring case: after "Foo",
  // "Foo Software" changes nothing. A repeated call therefore does not count the program twice.
  if (!FAppPublisher.empty() && (FastStartsText(FAppPublisher, str) || FastStartsText(str, FAppPublisher))) return;
  // A different firm's reduced publisher must not outlive its publisher.
  if (!FAppPublisher.empty()) FAppPublisherEx.clear();
  FAppPublisher = JoinCommaLegalForms(TrimCharsFromEnds(str, kPublisherEndChars, false, false));
  if (FastStartsText(u"microsoft", FAppName) || FastStartsText(u"microsoft", FAppPublisher)) {
    FAppPublisher = u"Microsoft Corporation";
    FAppPublisherEx = u"Microsoft";
    FAppType_Special_MS = true;
  }
  GLOB_AddedData_Pub->AddValue(FastLowerCase(FAppPublisher), FAppID);
  // The flag may also stem from an earlier call; either way the counting, name set-up and
  // registration below are skipped.
  if (FAppType_Special_MS) {
    IndexAppPublisher(*this);
    return;
  }

  Text cleaned = CleanedPublisher(FAppPublisher);
  if (ContainsBlank(cleaned)) {
    const Text first = GetFirstWord(cleaned);
    // A common first word stands for the whole publisher, both as table key and as reduced
    // publisher.
    if (IsCommonAppPublisher(first)) cleaned = FAppPublisherEx = first;
  }
  if (!cleaned.empty()) {
    if (cleaned != FAppPublisher) GLOB_AddedData_Pub->AddValue(cleaned, FAppID);
    ++(*GLOB_PublisherAppCount)[cleaned];
    GLOB_AddedPublishers2->AddValue(cleaned, FAppID);
  }
  if (ContainsBlank(FAppPublisher)) {
    TextView tail = FAppPublisher;
    // Tries the publisher and then what is left after each leading word: "Foo Bar Baz", "Bar Baz",
    // "Baz", five forms at most.
    for (int32_t i = 0; i < kPublisherTails; ++i) {
      if (IsCommonAppPublisher(tail)) GLOB_AddedData_Pub->AddValue(FastLowerCase(tail), FAppID);
      const size_t blank = tail.find(u' ');
      if (blank == TextView::npos) break;
      tail = tail.substr(blank + 1);
    }
  }
  // The display form must be settled before the indexing, which goes by the publisher as it is
  // now, and before Init_SetupAppNames, which reads both publisher forms.
  FAppPublisher = PublisherCase(CutAtUnclosedBracket(FAppPublisher));
  IndexAppPublisher(*this);
  FAppPublisherEx = CutAtUnclosedBracket(FAppPublisherEx);
  Init_SetupAppNames();
  SetupFuzzyTerms();
  DetectSpecialFlags();
  RegisterApp(*this);
}

const TPublisherKeys& TApp::PublisherKeys() const {
  // The keys are made on demand and remade once the publisher differs from the one they were made
  // for, so writers of FAppPublisher need not reset them.
  if (FPublisherKeys.FPublisher != FAppPublisher) FPublisherKeys = PublisherKeysOf(FAppPublisher);
  return FPublisherKeys;
}

// Takes both texts as given, with no validity check, case change or name set-up; only the
// publisher index follows.
void TApp::SetPublisherEx(TextView publisherStr, TextView publisherExStr) {
  FAppPublisher = Text(publisherStr);
  FAppPublisherEx = Text(publisherExStr);
  IndexAppPublisher(*this);
}

void TApp::SetFixedName(TextView) { FFixedName = true; }
