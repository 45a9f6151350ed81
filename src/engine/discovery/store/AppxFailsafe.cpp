// Store packages the job's list did not deliver: the package ids registered
// under the contract ids and the package folders, named by the model-id tables.
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/store/AppxNames.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/facts/AppPublisherTable.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/store/AppxModelIDData.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// Stored on the apps added below as their detection source, and handed along as the caller of the
// add and of the type change.
constexpr TextView kFailsafeCaller = u"FindApps_From_AppX_Failsafe";
constexpr TextView kContractIds = u"Extensions\\ContractId\\";
// CandidateBase compares these with a base it has already put in lower case.
const Text kSystemStarts[] = {u"microsoft", u"windows", u"{", u"system"};
// Windows' own publisher ids.
const Text kSystemPublisherIds[] = {u"_cw5n1h2txyewy", u"_8wekyb3d8bbwe"};

// The package's base name, lower case, cut before its first "_"; empty when it is none to look at.
Text CandidateBase(TextView packageName, const TFastStringStringDictionary& candidates) {
  Text base = FastTrimLowerCase(packageName);
  if (!IsLikelyPackageName(base, false)) return Text();
  const size_t underscore = base.find(u'_');
  if (underscore != Text::npos && underscore > 0) base.resize(underscore);
  // A base already collected is refused, so the first source found for a package stays and its
  // other versions are passed over.
  if (candidates.Exists(base) || FastStartsWithAnyText(kSystemStarts, base)) return Text();
  return base;
}

void AddContractCandidates(TFastStringStringDictionary& candidates) {
  for (const Text& contract : KeySubKeyNames(platform::RegRoot::ClassesRoot, kContractIds)) {
    const Text packages = Text(kContractIds) + contract + u"\\PackageId\\";
    for (const Text& name : KeySubKeyNames(platform::RegRoot::ClassesRoot, packages)) {
      const Text base = CandidateBase(name, candidates);
      // The publisher id is looked for at the end of the full name, because the base has been cut
      // before it.
      if (base.empty() || FastEndsWithAnyText(kSystemPublisherIds, name)) continue;
      // The value is the whole key path, whose last element is the full package name that
      // AddCandidate takes out again.
      candidates.AddValue(base, u"HKEY_CLASSES_ROOT\\" + packages + name + u"\\");
    }
  }
}

void AddFolderCandidates(TFastStringStringDictionary& candidates) {
  for (const Text& folder : *GLOB_PackageDirs) {
    const Text bare = TrimTrailingBackslashes(folder);
    const Text name = FastTrimLowerCase(ExtractLastPathElement(bare));
    // The search starts at index 1, so a leading underscore does not count. "acme_x" fails with
    // its 6 characters, "acme.notes" for want of an underscore.
    if (name.size() < 10 || name.find(u'_', 1) == Text::npos) continue;
    const Text base = CandidateBase(name, candidates);
    // Tested on the path without its trailing backslashes, which would otherwise stand behind the
    // publisher id and hide it.
    if (base.empty() || FastEndsWithAnyText(kSystemPublisherIds, bare)) continue;
    candidates.AddValue(base, folder);
  }
}

bool AnyVariantListed(TextView fullName) {
  for (const Text& variant : GetPackageNameVariants(fullName))
    if (GLOB_AppList_AppX->Exists(variant)) return true;
  return false;
}

// Turns one source, a registry path or a folder, into an app entry. It returns without a trace
// when the package is already listed, has no name in the tables or is known as an app.
void AddCandidate(const Text& source) {
  const Text fullName = ExtractLastPathElement(TrimTrailingBackslashes(source));
  if (fullName.empty() || GLOB_AppList_AppX->Exists(fullName) || !IsLikelyPackageName(fullName, false) ||
      AnyVariantListed(fullName))
    return;
  TStringList ids;
  ids.Add(fullName);
  // Without a name in the table the package is given up, so this pass yields nothing until the
  // model-id tables are filled.
  Text name = GetAppxModelIDData(u"GLOB_AppxModelIDToName", ids);
  if (name.empty()) return;
  Text publisher = GetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids);
  if (publisher.empty()) publisher = GetPublisherForAppName(name);
  // The derivation starts from the table's answers, not from the package name, and works on copies
  // so that both versions can be scored against each other.
  Text derivedName = name, derivedPublisher = publisher;
  GetAppxAppNameAndPub(derivedName, derivedPublisher);
  name = PickBetterAppName(name, derivedName);
  publisher = PickBetterPublisher(publisher, derivedPublisher);
  if (!IsValidAppPublisher(publisher)) publisher.clear();
  if (!JoinPublisherIntoInvalidName(name, publisher)) return;
  // A registry source is looked up once more by its whole key path; the test above used only the
  // package name.
  if (FastStartsText(u"HKEY_", source) && GLOB_AppList_AppX->Exists(source)) return;
  if (publisher.empty()) publisher = GetPublisherForAppName(name);
  if (IsAppNameAdded(name, publisher) || IsAppxIDAdded(fullName)) return;

  TApp* app = FindApp_AddOrGetApp(name, publisher, kStoreAppKind, ids, kFailsafeCaller, TAppType::appNotSet);
  if (app == nullptr) return;
  // From here on a field that already holds a value is left as it is, so details the app brought
  // along survive.
  if (app->DetectionSource().empty()) app->SetDetectionSource(kFailsafeCaller);
  if (app->AppType() == TAppType::appNotSet) app->SetAppType(TAppType::appAppx, kFailsafeCaller);
  // A name from a class key under the user's hive, or a folder name: no command unless it is a plain package name.
  if (app->AppxUninst().empty()) app->SetAppxUninst(MakeAppxUninstallCommand(fullName));
  // The first empty slot takes the name; with both filled, it is not recorded here.
  if (app->AppxPackageName1().empty())
    app->SetAppxPackageName1(fullName);
  else if (app->AppxPackageName2().empty())
    app->SetAppxPackageName2(fullName);
}

}  // namespace

void FindApps_From_AppX_Failsafe() {
  if (GLOB_ScanMode != TScanMode::smNormal) return;
  TFastStringStringDictionary candidates(u"FindApps_From_AppX_Failsafe.data", 500);
  // Contract ids go first: a package found in both places keeps its registry path as source, and
  // its folder is ignored.
  AddContractCandidates(candidates);
  AddFolderCandidates(candidates);
  for (const Text& base : candidates.GetKeys()) {
    Text source;
    if (candidates.TryGetValue(base, source)) AddCandidate(source);
  }
}
