/*
 * Keeps facts about Store packages in global tables chosen by a selector text. Storing tests the
 * value and files it under every variant of each id; reading expands the ids the same way and
 * returns the first hit, so two spellings meet when they share a variant. Class ids live in a map
 * of lists instead of a text dictionary, so both directions treat them separately.
 */
#include "engine/model/store/AppxModelIDData.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

// Null for the class-id selector as well as for an unknown one, so callers must test the result
// before using it.
TFastStringStringDictionary* TextTable(TextView selector) {
  if (selector == u"GLOB_AppxModelIDToName") return GLOB_AppxModelIDToName;
  if (selector == u"GLOB_AppxModelIDToPub") return GLOB_AppxModelIDToPub;
  if (selector == u"GLOB_AppxModelIDToDir") return GLOB_AppxModelIDToDir;
  if (selector == u"GLOB_AppxModelIDToExe") return GLOB_AppxModelIDToExe;
  if (selector == u"GLOB_AppxModelIDToVer") return GLOB_AppxModelIDToVer;
  return nullptr;
}

bool Lookup(TextView selector, const Text& variant, Text& answer) {
  if (selector == u"GLOB_AppxModelIDToAXC") {
    if (GLOB_AppxModelIDToAXC == nullptr) return false;
    const auto found = GLOB_AppxModelIDToAXC->find(variant);
    // An empty list counts as a miss, which lets the search go on to the next variant.
    if (found == GLOB_AppxModelIDToAXC->end() || found->second.Empty()) return false;
    answer = found->second.GetText();
    return true;
  }
  const TFastStringStringDictionary* table = TextTable(selector);
  return table != nullptr && table->TryGetValue(variant, answer);
}

bool FitsTable(TextView selector, TextView value) {
  if (selector == u"GLOB_AppxModelIDToDir") return IsValidFilePath(value, false, false);
  // Executables are stored relative to their folder, so a drive is put in front for the test
  // alone: "app\foo.exe" is tested as "c:\app\foo.exe".
  if (selector == u"GLOB_AppxModelIDToExe") return IsValidFilePath(u"c:\\" + Text(value), false, false);
  if (selector == u"GLOB_AppxModelIDToName") return IsValidAppName(value);
  if (selector == u"GLOB_AppxModelIDToPub") return IsValidAppPublisher(value);
  if (selector == u"GLOB_AppxModelIDToAXC") return FastStartsText(u"appx", value);
  return true;
}

TStringList& ClassIdList(const Text& variant) {
  TStringList& list = (*GLOB_AppxModelIDToAXC)[variant];
  // A list that is not yet sorted has just been created by the map access above. It is set up once
  // here, so that a class id repeated in another case is kept only once.
  if (!list.Sorted()) {
    list.SetDuplicates(TDuplicates::dupIgnore);
    list.SetCaseSensitive(false);
    list.SetSorted(true);
  }
  return list;
}

}  // namespace

Text GetAppxModelIDData(TextView selector, const TStringList& ids) {
  if (selector == u"GLOB_AppxModelIDToPub") {
    // One "microsoft." id anywhere in the list settles the publisher before a table is consulted.
    for (const Text& id : ids)
      if (FastStartsText(u"microsoft.", id)) return u"Microsoft Corporation";
  }
  Text answer;
  for (const Text& variant : GetPackageNameVariantsOfAll(ids))
    if (Lookup(selector, variant, answer)) return answer;
  return Text();
}

void SetAppxModelIDData(TextView selector, const TStringList& ids, TextView value) {
  // Holds for every table: a version "10" is dropped, "1.0" is kept.
  if (value.size() <= 2) return;
  // Store names and publishers are trusted: the validity tests must not turn them down.
  if (selector == u"GLOB_AppxModelIDToName") AddKnownGoodAppName(value);
  if (selector == u"GLOB_AppxModelIDToPub") AddKnownGoodAppPub(value);
  if (!FitsTable(selector, value)) return;

  TFastStringStringDictionary* table = TextTable(selector);
  const bool classIds = selector == u"GLOB_AppxModelIDToAXC";
  for (const Text& id : ids) {
    if (id.empty()) continue;
    GLOB_AppxModelIDs->Add(id);
    if (selector == u"GLOB_AppxModelIDToPub" && FastStartsText(u"microsoft.", id)) return;
    // With an unknown selector the ids have still been recorded above, but no value is filed.
    if (!table && !classIds) continue;
    for (const Text& variant : GetPackageNameVariants(id)) {
      if (classIds)
        ClassIdList(variant).Add(Text(value));
      else
        table->AddValue(variant, value);
    }
  }
}
