// The generic pass over every root key of the class registry, and the MIME
// types of the classes it gave an owner.
#include <memory>

#include "data/lists/ClassSkipPrefixes.h"
#include "engine/discovery/classes/ClassPasses.h"
#include "engine/discovery/classes/GenericClassCandidate.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/NameForms.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringBeginSearch.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr RegRoot kClassRoot = RegRoot::ClassesRoot;
constexpr TextView kGenericCaller = u"FindApps_Registry_Classes_Generic";
constexpr TextView kValuesCaller = u"FindApps_Registry_Classes_Generic_CheckValues";
constexpr TextView kSubkeysCaller = u"FindApps_Registry_Classes_Generic_CheckSubkeyNames";
constexpr TextView kEntriesCaller = u"FindApps_Registry_Classes_Generic_CheckEntryNames";
constexpr TextView kMimeCaller = u"FindApps_Registry_Classes_Generic_Mime";
constexpr int32_t kShortestExtensionKey = 6;

const Text kNamedValues[] = {u"", u"AppUserModelID", u"ProgID"};
const Text kHandlerLists[] = {u"OpenWithList\\",
                              u"shellex\\ContextMenuHandlers\\",
                              u"shellex\\PropertySheetHandlers\\",
                              u"shellex\\CopyHookHandlers\\",
                              u"shellex\\DragDropHandlers\\",
                              u"shellex\\FolderExtensions\\"};
const Text kVerbKeys[] = {u"shell\\open", u"shell\\play", u"shell\\open\\command", u"shell\\play\\command",
                          u"DefaultIcon"};

// Built on first use, read-only afterwards.
const TFastStringBeginSearch& SkipPrefixes() {
  static const std::unique_ptr<TFastStringBeginSearch> search = [] {
    std::vector<Text> prefixes;
    for (TextView prefix : BuiltinList_ClassSkipPrefixes()) prefixes.emplace_back(prefix);
    return std::make_unique<TFastStringBeginSearch>(TextList(prefixes));
  }();
  return *search;
}

bool IsClassWord(TextView name) {
  return TreeHolds(GLOB_BuiltinClassWords, FastTrimLowerCase(name)) ||
         TreeHolds(GLOB_BuiltinClassWords, NormalizeProgID(name));
}

bool IsSkippedRootKey(TextView name) {
  const bool shortExtension = !name.empty() && name[0] == u'.' && Length(name) < kShortestExtensionKey;
  if (shortExtension ? TreeHolds(GLOB_BuiltinExeExtensions, FastTrimLowerCase(name)) : IsClassWord(name)) return true;
  return FastStartsText(u"appx", name) || SkipPrefixes().Matches(name);
}

Text ClassKeyItem(TextView path) { return RegKeyItem(kClassRoot, path); }

// The key's own name: the path without blanks, "/" and "\" at its ends.
Text OwnName(TextView path) { return TrimCharsFromEnds(path, u" /\\", false, false); }

void CheckValues(TextView path) {
  const Text suffix = OwnName(path);
  const Text keyItem = ClassKeyItem(path);
  for (const Text& name : kNamedValues) {
    const Text value = ReadKeyText(kClassRoot, path, name);
    if (value.empty()) continue;
    const Text term = IsGenericClassCandidate(CleanRegValuePath(value), suffix);
    if (Length(term) < 3) continue;
    if (OfferRegItem(value, term, keyItem, TPathType::ptRegKey, TDataType::dtAppName,
                     u"FindApps_Registry_Classes_Generic_CheckValues-1"))
      OfferRegItem(value, term, RegValueItem(keyItem, name), TPathType::ptRegEntry, TDataType::dtAppName,
                   u"FindApps_Registry_Classes_Generic_CheckValues-2");
  }
  for (const platform::RegValue& value : KeyValues(kClassRoot, path)) {
    if (value.name.empty() || FastSameTextAny(value.name, kNamedValues)) continue;
    const Text item = RegValueItem(keyItem, value.name);
    const Text byName = IsGenericClassCandidate(value.name, suffix);
    if (Length(byName) > 2)
      OfferRegItem(value.name, byName, item, TPathType::ptRegEntry, TDataType::dtAppName,
                   u"FindApps_Registry_Classes_Generic_CheckValues-3");
    const Text data = CleanRegValuePath(RegValueText(value));
    const Text byData = data.empty() ? Text() : IsGenericClassCandidate(data, suffix);
    if (Length(byData) > 2)
      OfferRegItem(data, byData, item, TPathType::ptRegEntry, TDataType::dtAppName, kValuesCaller);
  }
}

void CheckSubkeyNames(TextView path) {
  const Text suffix = ExtractLastPathElement(TrimTrailingBackslashes(path));
  for (const Text& sub : KeySubKeyNames(kClassRoot, path)) {
    const Text term = IsGenericClassCandidate(sub, suffix);
    if (!term.empty())
      OfferRegItem(sub, term, ClassKeyItem(Text(path) + sub), TPathType::ptRegKey, TDataType::dtAppName,
                   kSubkeysCaller);
  }
}

void CheckEntryNames(TextView path) {
  const Text suffix = ExtractLastPathElement(TrimTrailingBackslashes(path));
  const Text keyItem = ClassKeyItem(path);
  for (const Text& name : KeyValueNames(kClassRoot, path)) {
    if (name.empty()) continue;
    const Text term = IsGenericClassCandidate(name, suffix);
    if (!term.empty())
      OfferRegItem(name, term, RegValueItem(keyItem, name), TPathType::ptRegEntry, TDataType::dtAppName,
                   kEntriesCaller);
  }
}

// Whether an owner took the default value.
bool CheckDefValue(TextView path) {
  const Text value = CleanRegValuePath(ReadKeyText(kClassRoot, path, u""));
  if (value.empty()) return false;
  const Text term = IsGenericClassCandidate(value, u"");
  const Text item = RegValueItem(ClassKeyItem(path), u"");
  if (IsValidItemPath(term, false, false))
    return OfferRegItem(value, term, item, TPathType::ptRegEntry, TDataType::dtDirOrFile,
                        u"FindApps_Registry_Classes_Generic_CheckDefValue-1");
  return !term.empty() && OfferRegItem(value, term, item, TPathType::ptRegEntry, TDataType::dtAppName,
                                       u"FindApps_Registry_Classes_Generic_CheckDefValue-2");
}

void ReadRootKey(const Text& name) {
  if (IsSkippedRootKey(name)) return;
  const Text item = ClassKeyItem(name);
  if (name[0] == u'{')
    OfferRegItem(name, name, item, TPathType::ptRegKey, TDataType::dtGUID, u"FindApps_Registry_Classes_Generic-1");
  const Text term = TrimToAlphaNumPlus(name, false);
  if (!term.empty())
    OfferRegItem(name, term, item, TPathType::ptRegKey, TDataType::dtAppName, u"FindApps_Registry_Classes_Generic-2");

  const Text path = name + u"\\";
  CheckValues(path);
  CheckSubkeyNames(path);
  for (const Text& list : kHandlerLists) CheckSubkeyNames(path + list);
  CheckEntryNames(path + u"OpenWithProgIds\\");
  for (const Text& verb : kVerbKeys) CheckDefValue(path + verb);
}

// The one program that holds the item as data; nullptr when none or several do.
TApp* SoleHolderOf(TextView item) {
  TApp* holder = nullptr;
  for (auto& [id, app] : *GLOB_AppList) {
    if (!app || !app->HasData(item, 0)) continue;
    if (holder) return nullptr;
    holder = app.get();
  }
  return holder;
}

}  // namespace

void FindApps_Registry_Classes_Generic() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  for (const Text& name : KeySubKeyNames(kClassRoot, u"")) {
    ProcessMessagesThrottled(kGenericCaller);
    if (!name.empty()) ReadRootKey(name);
  }
}

void FindApps_Registry_Classes_Generic_Mime() {
  if (GLOB_ScanMode == TScanMode::smFaster) return;
  for (const Text& name : KeySubKeyNames(kClassRoot, u"")) {
    ProcessMessagesThrottled(kMimeCaller);
    if (name.empty() || TreeHolds(GLOB_BuiltinClassWords, NormalizeProgID(name))) continue;
    const Text type = CleanRegValuePath(ReadKeyText(kClassRoot, name, u"Content Type"));
    if (type.empty() || TreeHolds(GLOB_BuiltinMimeTypes, NormalizeProgID(type))) continue;
    const Text typeKey = u"MIME\\Database\\Content Type\\" + type;
    if (!KeyOpens(kClassRoot, typeKey)) continue;
    const Text typeItem = ClassKeyItem(typeKey);
    if (IsCommonSharedDataPath(typeItem)) continue;
    if (TApp* owner = SoleHolderOf(ClassKeyItem(name)))
      FindApp_AddDataToAppIfExists_AddDataToFoundApp(*owner, typeItem, TPathType::ptRegKey, kMimeCaller);
  }
}
