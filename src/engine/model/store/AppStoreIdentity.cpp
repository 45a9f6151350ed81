// The Store identity of a program: its package names and class key, the ids
// registered for them, and the model-id test of the detection validation.
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/packages/PackageNameComparison.h"
#include "engine/knowledge/packages/PackageNameParts.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/PublisherIndex.h"
#include "engine/model/record/App.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Counted on what GetAppxIdBase leaves of the value: a base of 7 characters is ignored by
// SetPackageNameDo, one of 8 is taken.
constexpr int32_t kMinPackageNameLength = 8;
constexpr int32_t kMinClassKeyLength = 16;

// The result ends in a backslash: "appx12" gives "hkey_classes_root\appx12\".
Text ClassRootKey(TextView classKey) { return u"hkey_classes_root\\" + Text(classKey) + u"\\"; }

bool IsAppxId(TextView id) { return FastStartsText(u"appx", id); }

}  // namespace

void TApp::SetPackageNameDo1(TextView value) { SetPackageNameDo(FPackageName1, value); }
void TApp::SetPackageNameDo2(TextView value) { SetPackageNameDo(FPackageName2, value); }
void TApp::SetPackageNameDo3(TextView value) { SetPackageNameDo(FPackageName3, value); }

// Slots 1 to 3 share this path. A base that begins with "appx" is refused because class keys
// belong in slot 4, and a base already held in one of the three slots ends the call before the
// indexes are touched.
void TApp::SetPackageNameDo(Text& field, TextView value) {
  ProcessMessagesThrottled(u"TApp.SetPackageNameDo");
  const Text base = GetAppxIdBase(value);
  if (IsAppxId(base) || Length(base) < kMinPackageNameLength) return;
  if (FastSameText(base, FPackageName1) || FastSameText(base, FPackageName2) || FastSameText(base, FPackageName3))
    return;
  // The field has to be filled before the set-up call, which sorts the three slots by length. The
  // value may therefore end up in another slot than the one the caller named.
  field = base;
  SetupPackageNameForSearching(FastLowerCase(base));
  RegisterApp(*this);
}

// The counterpart for class keys: only a base beginning with "appx" gets through. A new key
// replaces the one held in slot 4, while a base equal to any of the four slots changes nothing.
void TApp::SetPackageNameDo4(TextView value) {
  const Text base = GetAppxIdBase(value);
  if (!IsAppxId(base) || Length(base) < kMinClassKeyLength) return;
  for (const Text* name : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4})
    if (FastSameText(base, *name)) return;
  // Set before the set-up call, which fills an empty slot 4 from the class-key table; with the
  // slot taken, this key stays.
  FPackageName4 = base;
  SetupPackageNameForSearching(FastLowerCase(base));
  RegisterApp(*this);
  AddData(ClassRootKey(base), TPathType::ptRegKey, u"TApp.SetPackageNameDo4", false);
}

// Makes one key findable: it is filed under this program's id, its variants fill the free name
// slots, and known class keys are joined to it. The slots are then put in order before the id tree
// and the names, which depend on them, are rebuilt. The callers here pass the key in lower case.
void TApp::SetupPackageNameForSearching(TextView key) {
  // The flag lets this run once, so a publisher set later is not overwritten when another
  // Microsoft package name arrives.
  if (!FAppType_Special_MS && FastStartsText(u"microsoft", key)) {
    FAppPublisher = u"Microsoft Corporation";
    FAppPublisherEx = u"Microsoft";
    FAppType_Special_MS = true;
    IndexAppPublisher(*this);
  }
  bool isAppxId = false;
  if (IsLikelyPackageNameOrAppxId(key, isAppxId)) {
    GLOB_AddedData_ModelID->AddValue(key, FAppID);
    if (isAppxId) GLOB_AddedData_AppxOnly->AddValue(key, FAppID);
    FAllAppxIDs_Main.Add(Text(key));
  }
  if (FastSameText(FPackageName2, FPackageName1)) FPackageName2.clear();
  if (FastSameText(FPackageName3, FPackageName2)) FPackageName3.clear();

  Text* const names[] = {&FPackageName1, &FPackageName2, &FPackageName3};
  // A value that finds all three slots taken is dropped.
  auto fillFirstEmpty = [&names](TextView value) {
    for (Text* name : names)
      if (name->empty()) {
        *name = Text(value);
        return;
      }
  };
  auto anyEmpty = [&names] {
    for (const Text* name : names)
      if (name->empty()) return true;
    return false;
  };

  if (IsAppxId(key)) {
    Text modelId;
    // The table is asked only while a slot is free, since a model id found for the class key would
    // otherwise have nowhere to go.
    if (anyEmpty() && GLOB_AppxClassToModelID->TryGetValue(FastTrimLowerCase(key), modelId)) fillFirstEmpty(modelId);
    AddData(ClassRootKey(key), TPathType::ptRegKey, u"SetupPackageNameForSearching-1", true);
  }

  // Each variant is filed like the key itself. Only variants that are not class keys may fill a
  // name slot.
  for (const Text& variant : GetPackageNameVariants(key)) {
    GLOB_AddedData_ModelID->AddValue(variant, FAppID);
    if (IsAppxId(variant)) GLOB_AddedData_AppxOnly->AddValue(variant, FAppID);
    FAllAppxIDs_Main.Add(variant);
    if (!IsAppxId(variant)) fillFirstEmpty(variant);
    const auto classKeys = GLOB_AppxModelIDToAXC->find(variant);
    if (classKeys == GLOB_AppxModelIDToAXC->end()) continue;
    // A copy: adding the class registration below may reach the tables again.
    const TStringList keys = classKeys->second;
    for (const Text& classKey : keys) {
      FAllAppxIDs_Main.Add(classKey);
      // The first class key found takes slot 4 and has its registry key added; the others only
      // join the id list.
      if (!FPackageName4.empty()) continue;
      FPackageName4 = classKey;
      AddData(ClassRootKey(classKey), TPathType::ptRegKey, u"SetupPackageNameForSearching-2", true);
    }
  }

  // Puts the longest name in slot 1 and closes gaps: "a.bb", empty and "a.bb.ccc" become
  // "a.bb.ccc", "a.bb" and empty. The fuzzy terms below and the last test of HasAppxModelIDMatch
  // use slot 1 alone.
  if (!FPackageName1.empty() || !FPackageName2.empty() || !FPackageName3.empty()) {
    TStringList set;
    for (const Text* name : names)
      if (!name->empty()) set.Add(*name);
    StringList_SortByLengthDesc(set);
    for (int32_t i = 0; i < 3; ++i) *names[i] = i < set.Count() ? set[i] : Text();
  }
  if (!FPackageName1.empty()) AddFuzzyTermsFrom(FPackageName1, FFuzzyTerms);
  // Runs after the sorting because it takes the final slots into the id list; AutoFixAppxAppName
  // likewise reads them.
  BuildAppxIDTree();
  AutoFixAppxAppName();
  Init_SetupAppNames();
}

// Rebuilt whenever the registered ids changed, so that ids registered after a
// first look-up match too.
void TApp::BuildAppxIDTree() {
  if (FAllAppxIDs_Main.Empty()) return;
  for (const Text* name : {&FPackageName1, &FPackageName2, &FPackageName3, &FPackageName4})
    if (!name->empty()) FAllAppxIDs_Main.Add(*name);
  // Only the count tells whether the tree is current: built at 5 ids, it is rebuilt once there are
  // 6. Ids should therefore be added to the list, not exchanged in place.
  if (FAllAppxIDs_ST && FAllAppxIDs_Built == FAllAppxIDs_Main.Count()) return;
  for (const Text& id : FAllAppxIDs_Main)
    for (const Text& variant : GetPackageNameVariants(id)) FAllAppxIDs_Exp.Add(variant);
  FAllAppxIDs_ST = std::make_unique<TFastStringTree>(FAllAppxIDs_Main);
  FAllAppxIDs_Built = FAllAppxIDs_Main.Count();
}

bool TApp::MayMatchAppxModelID() const { return !FAllAppxIDs_Main.Empty() && FAllAppxIDs_ST; }

// Tries the id as given, then its cleaned form, and last a package-name comparison with slot 1.
// Without ids or a built tree the answer is false.
bool TApp::HasAppxModelIDMatch(TextView modelId) const {
  if (!MayMatchAppxModelID()) return false;
  if (FAllAppxIDs_ST->Exists(modelId)) return true;
  const Text cleaned = CleanPackageName(modelId, false);
  if (!cleaned.empty() && FAllAppxIDs_ST->Exists(cleaned)) return true;
  return !FPackageName1.empty() && IsSamePackageName(FPackageName1, modelId);
}

// An empty value clears the stored command. One that fails the test is dropped silently and the
// earlier command stays.
void TApp::SetAppxUninst(TextView value) {
  if (value.empty() || IsSafeAppxUninstallCommand(value)) FUninstalStringAppx = Text(value);
}
