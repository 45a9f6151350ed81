/*
 * Files a value under all variants of a package's ids and finds it again through any of them, with
 * the header's selector constants choosing the table. Five tables map a variant to one text; the
 * class-id table maps it to a list that grows with each call. Publishers of Microsoft packages are
 * answered by rule from the id's prefix, without a table.
 */
#include "engine/model/store/AppxModelIDTables.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr TextView kMicrosoftPackagePrefix = u"microsoft.";
constexpr TextView kMicrosoftPublisher = u"Microsoft Corporation";

// The class-id table has another type and cannot be returned here; null for it is expected, and
// the callers tell the two cases apart by the selector.
TFastStringStringDictionary* TextTable(TextView selector) {
  if (selector == kAppxModelIDToName) return GLOB_AppxModelIDToName;
  if (selector == kAppxModelIDToPub) return GLOB_AppxModelIDToPub;
  if (selector == kAppxModelIDToDir) return GLOB_AppxModelIDToDir;
  if (selector == kAppxModelIDToExe) return GLOB_AppxModelIDToExe;
  if (selector == kAppxModelIDToVer) return GLOB_AppxModelIDToVer;
  return nullptr;
}

bool FitsTable(TextView selector, TextView value) {
  if (selector == kAppxModelIDToDir) return IsValidFilePath(value, false, false);
  // The validity test wants a full path, so "bin\app.exe" is checked as "c:\bin\app.exe"; the
  // value itself is stored unchanged.
  if (selector == kAppxModelIDToExe) return IsValidFilePath(u"c:\\" + Text(value), false, false);
  if (selector == kAppxModelIDToName) return IsValidAppName(value);
  if (selector == kAppxModelIDToPub) return IsValidAppPublisher(value);
  if (selector == kAppxModelIDToAXC) return FastStartsText(u"appx", value);
  // Versions have no test of their own and end here, as does an unknown selector.
  return true;
}

TStringList& ClassIdList(const Text& variant) {
  TStringList& list = (*GLOB_AppxModelIDToAXC)[variant];
  // Runs once for each new list, since sorting is switched on at the end. Adding to the list
  // afterwards ignores ids it already holds, whatever their case.
  if (!list.Sorted()) {
    list.SetDuplicates(TDuplicates::dupIgnore);
    list.SetCaseSensitive(false);
    list.SetSorted(true);
  }
  return list;
}

}  // namespace

void SetAppxModelIDData(TextView selector, TextList ids, TextView value) {
  // Values of one or two characters are turned away before they can be registered as known good
  // names or publishers below.
  if (value.size() <= 2) return;
  // Store names and publishers are trusted: the validity tests must not turn them down.
  if (selector == kAppxModelIDToName) AddKnownGoodAppName(value);
  if (selector == kAppxModelIDToPub) AddKnownGoodAppPub(value);
  if (!FitsTable(selector, value)) return;

  TFastStringStringDictionary* table = TextTable(selector);
  const bool classIds = selector == kAppxModelIDToAXC;
  for (const Text& id : ids) {
    if (id.empty()) continue;
    GLOB_AppxModelIDs->Add(id);
    if (selector == kAppxModelIDToPub && FastStartsText(kMicrosoftPackagePrefix, id)) return;
    if (!table && !classIds) continue;
    for (const Text& variant : GetPackageNameVariants(id)) {
      // A class id joins those already filed under the variant, whereas the other tables are given
      // a single text for it.
      if (classIds)
        ClassIdList(variant).Add(Text(value));
      else
        table->AddValue(variant, value);
    }
  }
}

Text GetAppxModelIDData(TextView selector, TextList ids) {
  // All ids are looked at before any table, so a "microsoft." id in last place still decides the
  // answer.
  if (selector == kAppxModelIDToPub)
    for (const Text& id : ids)
      if (FastStartsText(kMicrosoftPackagePrefix, id)) return Text(kMicrosoftPublisher);

  TStringList names;
  for (const Text& id : ids) names.Add(id);
  const TFastStringStringDictionary* table = TextTable(selector);
  const bool classIds = selector == kAppxModelIDToAXC;
  // An unknown selector ends here, so in the loop below the table is null only for class ids.
  if (!table && !classIds) return Text();
  for (const Text& variant : GetPackageNameVariantsOfAll(names)) {
    if (classIds) {
      const auto found = GLOB_AppxModelIDToAXC->find(variant);
      if (found != GLOB_AppxModelIDToAXC->end() && !found->second.Empty()) return found->second.GetText();
      // Keeps class ids away from the look-up below, where the table would be null.
      continue;
    }
    Text value;
    if (table->TryGetValue(variant, value)) return value;
  }
  return Text();
}
