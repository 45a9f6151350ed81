/*
 * Keeps the class root's subkey names in one registered container, which is reset through the
 * container registry and refilled on demand.
 */
#include "engine/discovery/registry/ClassRootKeyNames.h"

#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineContainers.h"

namespace {

struct TClassRootKeyNames {
  // Kept apart from FNames: a root that gave no names during a scan still counts as listed and is
  // not asked again.
  bool FListed = false;  // by the running scan
  std::vector<Text> FNames;
};

TClassRootKeyNames& ListedClassRootKeyNames() {
  static TClassRootKeyNames& memo = engine::MakeRegistered<TClassRootKeyNames>(
      u"ClassRootKeyNames", engine::ContainerLifetime::EmptiedByClearAll,
      [](TClassRootKeyNames& names) { names = TClassRootKeyNames(); },
      [](TClassRootKeyNames& names) { return !names.FListed && names.FNames.empty(); });
  return memo;
}

}  // namespace

const std::vector<Text>& ClassRootKeyNames() {
  TClassRootKeyNames& memo = ListedClassRootKeyNames();
  if (!GLOB_ScanRunning || !memo.FListed) {
    memo.FNames = KeySubKeyNames(platform::RegRoot::ClassesRoot, u"");
    // A list made outside a scan leaves this false, so the next call lists again.
    memo.FListed = GLOB_ScanRunning;
  }
  return memo.FNames;
}
