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

namespace {

using platform::RegRoot;

constexpr int32_t kMinVendorLength = 3;

bool Owned(const TVendorWalk& walk, TextView item) {
  return walk.FOwned == TVendorOwnedTest::OrParent ? IsPathOrParentAdded(item) : IsDataAdded(item);
}

}  // namespace

void ForEachVendorKey(const TVendorWalk& walk, const std::function<bool(const TVendorKey&)>& visit) {
  for (const TRegPlace& base : RegPassPlaces(u"vendor_bases", {RegRoot::LocalMachine, RegRoot::CurrentUser})) {
    for (Text& name : KeySubKeyNames(base.FRoot, base.FPath)) {
      if (Length(name) < kMinVendorLength || FastStartsText(u"microsoft", name) ||
          TreeHolds(GLOB_BuiltinSkipSoftwareKeys, name) || (walk.FSkipAddons && ContainsAddonWord(name)))
        continue;
      TVendorKey vendor{base.FRoot, std::move(name), Text(), Text()};
      vendor.FPath = base.FPath + vendor.FName + u"\\";
      vendor.FItem = RegKeyItem(vendor.FRoot, vendor.FPath);
      if (IsDangerousPath(vendor.FItem) || Owned(walk, vendor.FItem)) continue;
      if (!visit(vendor)) return;
    }
  }
}

TApp* OwnerOfKeyItem(TextView item) {
  const Text key = FastTrimLowerCase(item);
  if (TApp* app = AppOfIndex(*GLOB_AllAddedParentPaths, TrimIncludeTrailingBackslash(key))) return app;
  return AppOfIndex(*GLOB_AllAddedParentPaths, TrimTrailingBackslashes(key));
}

TVendorProducts::TVendorProducts(const TVendorKey& vendor) {
  auto note = [this](const TApp* app) {
    if (app && std::find(FAppIDs.begin(), FAppIDs.end(), app->AppID()) == FAppIDs.end()) FAppIDs.push_back(app->AppID());
  };
  for (const Text& product : KeySubKeyNames(vendor.FRoot, vendor.FPath)) {
    note(OwnerOfKeyItem(RegKeyItem(vendor.FRoot, vendor.FPath + product)));
    note(FindApp_ByName(product, u""));
  }
}

bool TVendorProducts::VendorKeyMayGoTo(const TApp* owner) const {
  if (FAppIDs.size() > 1) return false;
  return owner == nullptr || FAppIDs.empty() || FAppIDs.front() == owner->AppID();
}
