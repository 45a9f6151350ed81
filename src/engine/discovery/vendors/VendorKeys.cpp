/*
 * Finds the vendor keys under the configured bases and works out which program, if any, such a key
 * may go to. ForEachVendorKey filters the names, skips dangerous or already added keys and hands
 * the rest to the caller's visitor, while QueueVendorKeyReads asks ahead for the same listings.
 * TVendorProducts collects the owners of a vendor's product keys, and its verdict keeps a key
 * shared by several programs from going to one of them.
 */
#include "engine/discovery/vendors/VendorKeys.h"

#include <algorithm>

#include "engine/discovery/helpers/DataOwnership.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/PassTables.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/names/NameTextTests.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/paths/DangerousPath.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/paths/PathElements.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/SplitJoin.h"

namespace {

using platform::RegRoot;

constexpr int32_t kMinVendorLength = 3;

std::vector<TRegPlace> VendorBases() {
  return RegPassPlaces(u"vendor_bases", {RegRoot::LocalMachine, RegRoot::CurrentUser});
}

// Whether a name under a base may be a vendor's, by the name alone.
bool MayNameAVendor(TextView name, bool skipAddons) {
  return Length(name) >= kMinVendorLength && !FastStartsText(u"microsoft", name) &&
         !TreeHolds(GLOB_BuiltinSkipSoftwareKeys, name) && !(skipAddons && ContainsAddonWord(name));
}

// The walk and the read-ahead both use this spelling, so the listing queued is the one asked for
// later.
Text VendorKeyPath(const TRegPlace& base, TextView name) { return ConcatTexts({base.FPath, name, u"\\"}); }

bool Owned(const TVendorWalk& walk, TextView item) {
  return walk.FOwned == TVendorOwnedTest::OrParent ? IsPathOrParentAdded(item) : IsDataAdded(item);
}

}  // namespace

// The owner test is made just before each visit, so a key given away during the walk counts for
// the vendors that follow. A visitor that returns false ends the walk over all bases.
void ForEachVendorKey(const TVendorWalk& walk, const std::function<bool(const TVendorKey&)>& visit) {
  for (const TRegPlace& base : VendorBases()) {
    for (Text& name : KeySubKeyNames(base.FRoot, base.FPath)) {
      if (!MayNameAVendor(name, walk.FSkipAddons)) continue;
      // The name is moved out of the list, so from here on it must be read from vendor.FName.
      TVendorKey vendor{base.FRoot, std::move(name), Text(), Text()};
      vendor.FPath = VendorKeyPath(base, vendor.FName);
      vendor.FItem = RegKeyItem(vendor.FRoot, vendor.FPath);
      if (IsDangerousPath(vendor.FItem) || Owned(walk, vendor.FItem)) continue;
      if (!visit(vendor)) return;
    }
  }
}

void QueueVendorKeyReads(TRegReadAhead& reads) {
  for (const TRegPlace& base : VendorBases()) {
    reads.QueueSubKeyNames(base.FRoot, base.FPath,
                           [base](TRegReadAhead& r, RegRoot, const Text&, const std::vector<Text>& names) {
                             for (const Text& name : names)
                               if (MayNameAVendor(name, false)) r.QueueSubKeyNames(base.FRoot, VendorKeyPath(base, name));
                           });
  }
}

TApp* OwnerOfKeyItem(TextView item) {
  const Text key = FastTrimLowerCase(item);
  // The added paths may hold a key with or without its trailing backslash, so both spellings are
  // looked up in lower case.
  if (TApp* app = AppOfIndex(*GLOB_AllAddedParentPaths, TrimIncludeTrailingBackslash(key))) return app;
  return AppOfIndex(*GLOB_AllAddedParentPaths, TrimTrailingBackslashes(key));
}

TVendorProducts::TVendorProducts(const TVendorKey& vendor) {
  auto note = [this](const TApp* app) {
    if (app && std::find(FAppIDs.begin(), FAppIDs.end(), app->AppID()) == FAppIDs.end()) FAppIDs.push_back(app->AppID());
  };
  // Each product's path and item are spelt in rooms kept from product to product.
  Text path = vendor.FPath;
  const size_t vendorEnd = path.size();
  Text item;
  for (const Text& product : KeySubKeyNames(vendor.FRoot, vendor.FPath)) {
    path.resize(vendorEnd);
    path += product;
    RegKeyItemInto(item, vendor.FRoot, path);
    // A product can count twice, by the owner of its key and by the program its name finds; when
    // the two differ, the vendor key is already shared. Each program's ID is noted once.
    note(OwnerOfKeyItem(item));
    note(FindApp_ByName(product, u""));
  }
}

// With the IDs {7}, owner 7 may have the key and owner 9 may not. With {7, 9} nobody may, not even
// when no owner is named. With no IDs, anyone may.
bool TVendorProducts::VendorKeyMayGoTo(const TApp* owner) const {
  if (FAppIDs.size() > 1) return false;
  return owner == nullptr || FAppIDs.empty() || FAppIDs.front() == owner->AppID();
}
