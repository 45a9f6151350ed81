/*
 * Gives vendor keys and their product keys to known programs in four passes, each a walk by
 * ForEachVendorKey with its own way of matching. The first goes by vendor name, the second by
 * product keys, the third by paths in the vendor key's values and the fourth by product names.
 * Before a vendor key as a whole is offered, TVendorProducts is asked whether its products allow
 * that owner, so that a key shared by several programs does not go to one of them. Keys already
 * added are left out of the walks, so what an early pass gives away is not offered again later.
 */
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/KnownPlaces.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/registry/ReferencedPaths.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/vendors/SoftwareKeyPasses.h"
#include "engine/discovery/vendors/VendorKeys.h"
#include "engine/knowledge/names/CommonNames.h"
#include "engine/knowledge/names/InvalidSearchElem.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

constexpr int32_t kMinPathLength = 5;

bool OfferKey(TextView raw, TextView term, TextView item, TDataType termKind, TextView callerID) {
  return OfferRegItem(raw, term, item, TPathType::ptRegKey, termKind, callerID);
}

// Tries the whole name, its first word and its form trimmed to letters; one common form is enough.
bool HasCommonName(TextView vendor) {
  return IsCommonAppName(vendor, false, false) || IsCommonAppName(GetFirstWord(vendor), false, false) ||
         IsCommonAppName(TrimToLettersPlus(vendor, true), false, false);
}

bool NamesAPath(TextView valueName) {
  const std::vector<Text> words = RegPassWords(u"vendor_value_words");
  return FastStartsWithAnyText(words, valueName) || FastEndsWithAnyText(words, valueName);
}

void GiveByName(const TVendorKey& vendor) {
  // Stops when the vendor's products belong to several programs, or to one program other than the
  // one this name finds.
  if (!TVendorProducts(vendor).VendorKeyMayGoTo(FindApp_ByName(vendor.FName, u""))) return;
  if (OfferKey(vendor.FName, vendor.FName, vendor.FItem, TDataType::dtAppName, u"FindApps_Registry_SoftwareKeys_m1-1"))
    return;
  // Only a vendor with a common name goes on to the path search; for other vendors the name alone
  // decides in this pass.
  if (!HasCommonName(vendor.FName)) return;
  const TStringList paths =
      GetRegKeyReferencedPaths(vendor.FRoot, vendor.FPath, kReferencedPathsDepth, kReferencedPathsLimit);
  if (!paths.Empty()) FindApp_AddDataToAppIfExists_MultiInputMode(paths, vendor.FItem, TPathType::ptRegKey);
}

void GiveProductKeys(const TVendorKey& vendor) {
  for (const Text& product : KeySubKeyNames(vendor.FRoot, vendor.FPath)) {
    ProcessMessagesThrottled(u"FindApps_Registry_SoftwareKeys_m2");
    if (IsInvalidSearchElem(product)) continue;
    const Text both = vendor.FName + u" " + product;
    // The test runs on the joined name, so an add-on word in either part skips the product.
    if (ContainsAddonWord(both)) continue;
    const Text item = RegKeyItem(vendor.FRoot, vendor.FPath + product);
    if (OfferKey(both, both, item, TDataType::dtAppName, u"FindApps_Registry_SoftwareKeys_m2-1")) continue;
    // For vendor "Acme Media Group" and product "Player" the terms are "Acme Media Group Player",
    // then "Acme Player", then "Player", from the most exact to the loosest. A vendor of one word
    // skips the middle step, which would repeat the first.
    if (vendor.FName.find(u' ') != Text::npos &&
        OfferKey(both, GetFirstWord(vendor.FName) + u" " + product, item, TDataType::dtAppName,
                 u"FindApps_Registry_SoftwareKeys_m2-2"))
      continue;
    OfferKey(both, product, item, TDataType::dtAppName, u"FindApps_Registry_SoftwareKeys_m2-3");
  }
}

void GiveByPaths(const TVendorKey& vendor) {
  // Built once before the loop, because building it looks up the owner of every product.
  const TVendorProducts products(vendor);
  for (const Text& name : KeyValueNames(vendor.FRoot, vendor.FPath)) {
    if (!NamesAPath(name)) continue;
    const Text path = CleanRegValuePath(ReadKeyText(vendor.FRoot, vendor.FPath, name));
    // Paths in the Windows or shared folders point to no single program. The owner found by the
    // path must also agree with the vendor's products; otherwise the next value is tried.
    if (Length(path) < kMinPathLength || !IsFileOrRegistryPath(path) || IsUnderWindowsDir(path) ||
        IsCommonSharedDataPath(path) || !products.VendorKeyMayGoTo(FindApp_ByDataPath(path)))
      continue;
    // Once taken, the vendor key has its owner.
    if (OfferKey(path, path, vendor.FItem, TDataType::dtDirOrFile, u"FindApps_Registry_SoftwareKeys_m3")) return;
  }
}

void GiveByProductNames(const TVendorKey& vendor) {
  const TVendorProducts products(vendor);
  // With no owner given, this asks only whether the products belong to more than one program. If
  // so, no product name could win the key, and the loop is spared.
  if (!products.VendorKeyMayGoTo(nullptr)) return;
  for (const Text& product : KeySubKeyNames(vendor.FRoot, vendor.FPath)) {
    // The mode is asked again for each product, so a change during the walk ends the work.
    if (!IsNormalScanMode()) return;
    ProcessMessagesThrottled(u"FindApps_Registry_SoftwareKeys_m4");
    const Text term = TrimToLettersPlus(Trim(product), false);
    // A product key that already has an owner is no longer used as evidence for the vendor key.
    // Its item is compared without the trailing backslash.
    if (IsDataAdded(TrimTrailingBackslashes(RegKeyItem(vendor.FRoot, vendor.FPath + product))) ||
        IsInvalidSearchElem(term) ||
        !products.VendorKeyMayGoTo(FindApp_ByName(term, u"")))
      continue;
    // The product's name is the evidence, but the item given away is the vendor key, so the first
    // taker ends the loop.
    if (OfferKey(product, term, vendor.FItem, TDataType::dtAppName, u"FindApps_Registry_SoftwareKeys_m4")) return;
  }
}

}  // namespace

void FindApps_Registry_SoftwareKeys() {
  FindApps_Registry_SoftwareKeys_m1();
  FindApps_Registry_SoftwareKeys_m2();
  FindApps_Registry_SoftwareKeys_m3();
  FindApps_Registry_SoftwareKeys_m4();
}

void FindApps_Registry_SoftwareKeys_m1() {
  InstalledApps_IncProgressSafe();
  ForEachVendorKey({}, [](const TVendorKey& vendor) {
    ProcessMessagesThrottled(u"FindApps_Registry_SoftwareKeys_m1");
    GiveByName(vendor);
    return true;
  });
}

void FindApps_Registry_SoftwareKeys_m2() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  ForEachVendorKey({.FSkipAddons = true}, [](const TVendorKey& vendor) {
    // Returning false ends the whole walk, the remaining bases included, not just this vendor.
    if (!IsNormalScanMode()) return false;
    GiveProductKeys(vendor);
    return true;
  });
}

void FindApps_Registry_SoftwareKeys_m3() {
  InstalledApps_IncProgressSafe();
  ForEachVendorKey({}, [](const TVendorKey& vendor) {
    ProcessMessagesThrottled(u"FindApps_Registry_SoftwareKeys_m3");
    GiveByPaths(vendor);
    return true;
  });
}

void FindApps_Registry_SoftwareKeys_m4() {
  InstalledApps_IncProgressSafe();
  if (!IsNormalScanMode()) return;
  // Only the vendor key itself is tested for an owner here, not the keys above it.
  ForEachVendorKey({.FOwned = TVendorOwnedTest::Itself}, [](const TVendorKey& vendor) {
    if (!IsNormalScanMode()) return false;
    GiveByProductNames(vendor);
    return true;
  });
}
