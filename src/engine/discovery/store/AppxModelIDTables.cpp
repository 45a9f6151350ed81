// The Store model-id tables, filled at the scan's start from the package
// repository, the Store classes, the contract ids and the packages' resources.
#include <exception>

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/store/AppxNames.h"
#include "engine/discovery/store/ClassesViews.h"
#include "engine/discovery/store/StorePasses.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/AppNameValidity.h"
#include "engine/knowledge/names/AppPublisherValidity.h"
#include "engine/knowledge/packages/IndirectStrings.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/store/AppxModelIDData.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

// Starts of resource references, braced ids and ms- URIs, which are not folder paths.
const Text kNoFolderStarts[] = {u"@", u"{", u"ms-"};


// Only a value that starts with "@{" is looked up; plain text passes through unchanged, so callers
// need not tell the two apart.
Text ResolvedIfReference(Text value) { return FastStartsText(u"@{", value) ? ResolveAppxResourceString(value) : value; }

// Reads one value and cleans it. A standard exception from the read or the cleaning ends here as
// an empty text, which the callers treat like a value that is not there.
Text CleanValue(RegRoot root, TextView key, TextView name) {
  try {
    return CleanRegValuePath(ReadKeyText(root, key, name));
  } catch (const std::exception&) {
    return Text();  // this value stays empty; the walk goes on
  }
}

Text ValidNameOrEmpty(Text name) { return IsValidAppName(name) ? name : Text(); }

// An invalid publisher is dropped; Microsoft's own, and that of a Microsoft or Windows name, is one text.
Text CleanPublisher(Text publisher, TextView displayName) {
  // The validity test comes first, so a rejected publisher can still be replaced on the strength
  // of the name: an invalid publisher with "Windows Camera" gives Microsoft's.
  if (!IsValidAppPublisher(publisher)) publisher.clear();
  if (FastStartsText(u"Microsoft", publisher) || BeginsWithMicrosoftOrWindows(displayName))
    return Text(kMicrosoftCorporation);
  return publisher;
}

Text CleanVendor(Text vendor, TextView displayName) {
  // Tested before the reference is resolved: one that starts with "@{Microsoft" already tells the
  // vendor, and no lookup is made for it.
  if (FastStartsText(u"Microsoft", vendor) || FastStartsText(u"@{Microsoft", vendor)) return Text(kMicrosoftCorporation);
  return CleanPublisher(ResolvedIfReference(std::move(vendor)), displayName);
}

Text CleanPackageFolder(Text folder) {
  // The closing backslash is added before the tests because the ".exe\" and ".dll\" endings rely
  // on it. The length test then drops an empty value and a bare drive: "C:\" has 3 characters,
  // while "C:\a\" has 5 and stays.
  if (!folder.empty() && folder.back() != u'\\') folder += u'\\';
  if (folder.size() < 5 || FastStartsWithAnyText(kNoFolderStarts, folder) ||
      FastEndsText(u".exe\\", folder) || FastEndsText(u".dll\\", folder))
    return Text();
  return folder;
}

// The folder of an icon file, above its "Assets" folder; empty unless it is a
// drive, network or registry path outside the shared data.
Text FolderOfIcon(TextView icon) {
  const size_t slash = icon.rfind(u'\\');
  if (slash == TextView::npos) return Text();
  Text folder(icon.substr(0, slash + 1));
  // Takes off the 7 characters of "Assets\" and keeps the backslash before them:
  // "C:\Apps\Acme\Assets\Logo.png" gives "C:\Apps\Acme\". An "Assets" folder higher up in the path
  // is not cut.
  if (FastEndsText(u"\\Assets\\", folder)) folder.resize(folder.size() - 7);
  return IsFileOrRegistryPath(folder) && !IsCommonSharedDataPath(folder) ? folder : Text();
}

// Empty ids are left out, so the list can come back empty; StoreFacts then writes nothing.
TStringList IdsOf(TextView first, TextView second = {}) {
  TStringList ids;
  for (TextView id : {first, second})
    if (!id.empty()) ids.Add(Text(id));
  return ids;
}

// Writes the same facts under each of the ids. An empty fact is skipped rather than written, so a
// source that knows nothing leaves an earlier source's answer in place.
void StoreFacts(const TStringList& ids, TextView name, TextView publisher, TextView folder) {
  if (ids.Empty()) return;
  if (!name.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToName", ids, name);
  if (!publisher.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids, publisher);
  if (!folder.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToDir", ids, folder);
}

// A package key's display name, vendor and root folder, cleaned alike.
void StorePackageKeyFacts(RegRoot root, const Text& key, TextView fullName, Text displayName) {
  // The vendor has to be worked out before the display name is moved away below. It sees the name
  // as read, so even a name that fails the validity test can point to Microsoft.
  const Text vendor = CleanVendor(CleanValue(root, key, u"Vendor"), displayName);
  const Text folder = CleanPackageFolder(CleanValue(root, key, u"PackageRootFolder"));
  StoreFacts(IdsOf(fullName), ValidNameOrEmpty(std::move(displayName)), vendor, folder);
}

// A description names the package when its words occur in the package's name.
bool DescriptionNamesPackage(TextView description, TextView fullName) {
  // The package's name is reduced to words first: "Acme.Notes" becomes "Acme Notes", in which the
  // description "Acme Notes" is found.
  const Text words = ReplaceTextIgnoreCase(ReplaceNonLettersPlus(fullName, u' '), u"  ", u" ");
  return IsValidAppName(description) && FastContainsText(description, words);
}

// Takes the display name when it is valid and falls back on the description otherwise. With
// neither usable the name stays empty, but vendor and folder are stored all the same.
void ReadContractClass(RegRoot root, const Text& key, TextView fullName) {
  Text name = ValidNameOrEmpty(ResolvedIfReference(CleanValue(root, key, u"DisplayName")));
  if (name.empty()) {
    Text description = CleanValue(root, key, u"Description");
    // The 8 characters of ".Windows" go before the case is looked at: "notes.Windows" becomes
    // "notes" and then "Notes".
    if (FastEndsText(u".Windows", description)) description.resize(description.size() - 8);
    description = ResolvedIfReference(std::move(description));
    if (IsAllLowerCase(description)) description = CapitalizeWords(description);
    if (DescriptionNamesPackage(description, fullName)) name = description;
  }
  StorePackageKeyFacts(root, key, fullName, name);
}

// Reads one Store class and files what it says under both its model id and its package id, so that
// a later lookup by either finds the same facts.
void ReadStoreClass(RegRoot root, TextView prefix, TextView classKey) {
  const Text application = Text(prefix) + Text(classKey) + u"\\Application";
  // A class without an "Application" subkey has nothing to read here.
  if (!KeyOpens(root, application)) return;
  const Text classId = FastTrimLowerCase(classKey);
  const Text modelId = CleanValue(root, application, u"AppUserModelID");
  const Text name = ValidNameOrEmpty(ResolvedIfReference(CleanValue(root, application, u"ApplicationName")));
  Text publisher = ResolvedIfReference(CleanValue(root, application, u"ApplicationCompany"));
  Text icon = Trim(ReadKeyText(root, application, u"ApplicationIcon"));
  Text packageId;
  if (FastStartsText(u"@{", icon)) {
    // The package id must be taken from the reference now; the next line replaces the reference
    // with its resolved text.
    packageId = ExtractAppxNameFromItem(icon, false);
    icon = ResolveAppxResourceString(icon);
  }
  const Text folder = icon.empty() ? Text() : FolderOfIcon(icon);
  // The open verb's value is only asked when the icon gave no package id.
  if (packageId.empty()) packageId = CleanValue(root, Text(prefix) + Text(classKey) + u"\\Shell\\open", u"PackageId");
  publisher = CleanPublisher(std::move(publisher), name);

  // Both ids join the list that the resource step later walks to fill the gaps.
  for (const Text* id : {&modelId, static_cast<const Text*>(&packageId)})
    if (!id->empty()) GLOB_AppxModelIDs->Add(*id);
  // The package id is preferred as the class's target; the model id stands in when there is none.
  const Text& target = packageId.empty() ? modelId : packageId;
  if (!target.empty()) GLOB_AppxClassToModelID->AddValue(classId, target);
  const TStringList ids = IdsOf(modelId, packageId);
  StoreFacts(ids, name, publisher, folder);
  if (!ids.Empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToAXC", ids, classId);
}

// The first answer of the package's resources at these paths that `accept` takes.
template <typename Accept>
Text FirstResourceAnswer(TextView id, TextView base, TextList paths, TextView kind, Accept accept) {
  for (const Text& path : paths) {
    const Text reference = u"@{" + Text(id) + u"?ms-resource://" + Text(base) + path + u"}";
    const Text answer = ResolveIndirectString(reference, path, kind);
    if (accept(answer)) return answer;
  }
  return Text();
}

bool TableHas(TFastStringStringDictionary* table, const Text& id) {
  Text value;
  return table->TryGetValue(id, value);
}

// Fills the name, publisher and folder that the registry passes left open for this id. Each table
// is asked first, so an entry already there is not replaced.
void ResolveIdentity(const Text& id) {
  const size_t underscore = id.find(u'_');
  // At least 7 characters must stand before the underscore: "Notes_1" has 5 and is skipped,
  // "Acme.Notes_1" has 10 and goes on.
  if (underscore == Text::npos || underscore + 1 < 8) return;
  const Text base = Trim(TextView(id).substr(0, underscore));
  const TStringList ids = IdsOf(id);
  if (!TableHas(GLOB_AppxModelIDToName, id)) {
    const Text paths[] = {u"/Resources/AppTitle",   u"/Resources/DisplayName",      u"/Resources/AppDisplayName",
                          u"/Resources/AppName",    u"/Resources/AppName/Text",     u"/Resources/Name",
                          u"/Resources/ProductPkgDisplayName"};
    const Text name = FirstResourceAnswer(id, base, paths, u"AppName", [](const Text& a) { return IsValidAppName(a); });
    if (!name.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToName", ids, name);
  }
  // Ids that start with "microsoft" get no publisher here. Those that start with "windows." or
  // contain the word further in get Microsoft's directly, without a resource query.
  if (!FastStartsText(u"microsoft", id) && !TableHas(GLOB_AppxModelIDToPub, id)) {
    Text publisher;
    if (FastStartsText(u"windows.", id) || FastContainsText(u"Microsoft", id)) {
      publisher = kMicrosoftCorporation;
    } else {
      const Text paths[] = {u"/Resources/PublisherDisplayName", u"/Resources/PublisherName", u"/Resources/VendorName"};
      publisher = FirstResourceAnswer(id, base, paths, u"AppPub", [](const Text& a) { return IsValidAppPublisher(a); });
    }
    if (!publisher.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToPub", ids, publisher);
  }
  if (!TableHas(GLOB_AppxModelIDToDir, id)) {
    const Text paths[] = {u"/Files/Assets/Square44x44Logo.png", u"/Files/Assets/SmallLogo.png",
                          u"/Files/Assets/AppIcon.png"};
    // A logo file is asked for only to learn where the package lies. The first answer that is not
    // empty ends the search, even if FolderOfIcon then finds no usable folder in it.
    const Text icon = FirstResourceAnswer(id, base, paths, u"Icon", [](const Text& a) { return !a.empty(); });
    const Text folder = icon.empty() ? Text() : FolderOfIcon(icon);
    if (!folder.empty()) SetAppxModelIDData(u"GLOB_AppxModelIDToDir", ids, folder);
  }
}

}  // namespace

void InstalledApps_Init_GLOB_AppxModelIDTables() {
  // A filled name table means the work was done before, so a repeated call costs nothing.
  if (GLOB_AppxModelIDToName->Count() > 0) return;
  // The order matters. The first three passes write what they find, a later one over an earlier
  // one. The last only fills gaps and needs the ids that the classes pass has collected.
  InstalledApps_Init_GLOB_AppxModelIDTables_FromRepository();
  InstalledApps_Init_GLOB_AppxModelIDTables_FromClasses();
  InstalledApps_Init_GLOB_AppxModelIDTables_FromContractIds();
  InstalledApps_Init_GLOB_AppxModelIDTables_ResolveResources();
}

void InstalledApps_Init_GLOB_AppxModelIDTables_FromRepository() {
  for (const TClassesView& view : kClassesViews) {
    const Text packages = Text(view.FPrefix) +
                          u"Local Settings\\Software\\Microsoft\\Windows\\CurrentVersion\\AppModel\\Repository\\Packages\\";
    for (const Text& fullName : KeySubKeyNames(view.FRoot, packages)) {
      const Text key = packages + fullName;
      // The name is resolved before it is handed on, since both the validity test and the
      // publisher choice look at readable text.
      StorePackageKeyFacts(view.FRoot, key, fullName, ResolvedIfReference(CleanValue(view.FRoot, key, u"DisplayName")));
    }
  }
}

void InstalledApps_Init_GLOB_AppxModelIDTables_FromClasses() {
  // The user's classes come second: the later write wins.
  for (const TClassesView& view : kClassesViews)
    for (const Text& classKey : StoreClassKeys(view)) ReadStoreClass(view.FRoot, view.FPrefix, classKey);
}

// Walks contract, package and class keys in each view. The facts are filed under the package's
// full name, so several classes of one package write to the same entry.
void InstalledApps_Init_GLOB_AppxModelIDTables_FromContractIds() {
  for (const TClassesView& view : kClassesViews) {
    const Text contracts = Text(view.FPrefix) + u"Extensions\\ContractId\\";
    for (const Text& contract : KeySubKeyNames(view.FRoot, contracts)) {
      const Text packages = contracts + contract + u"\\PackageId\\";
      for (const Text& fullName : KeySubKeyNames(view.FRoot, packages)) {
        const Text classes = packages + fullName + u"\\ActivatableClassId\\";
        for (const Text& classKey : KeySubKeyNames(view.FRoot, classes)) {
          const Text key = classes + classKey;
          // Only class keys whose names start with "app" are read; the others under the package
          // are passed over.
          if (FastStartsText(u"app", classKey) && KeyOpens(view.FRoot, key)) ReadContractClass(view.FRoot, key, fullName);
        }
      }
    }
  }
}

void InstalledApps_Init_GLOB_AppxModelIDTables_ResolveResources() {
  // The resolution adds identities of its own; those wait for the next scan.
  const TStringList identities = *GLOB_AppxModelIDs;
  for (const Text& id : identities) ResolveIdentity(id);
}
