/*
 * Picks an index by the item's shape, paths to the added parent paths and package names or ids to
 * one of two others, and repeats that question up a path's parents until one is owned.
 */
#include "engine/discovery/helpers/DataOwnership.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/packages/PackageNameTest.h"
#include "foundation/text/FoldedKey.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/text/FastStringCaseUtils.h"

bool IsDataAdded(TextView item) {
  if (IsFileOrRegistryPath(item)) {
    GLOB_ProgressPath.assign(item);  // in place: asked thousands of times a scan
    const TFoldedKey key(item);
    return Length(key.View()) >= 5 && GLOB_AllAddedParentPaths->Exists(key.View());
  }
  bool isAppxId = false;
  if (IsLikelyPackageNameOrAppxId(item, isAppxId))
    return isAppxId ? GLOB_AddedData_AppxOnly->Exists(item) : GLOB_AddedData_ModelID->Exists(item);
  return false;
}

bool IsPathOrParentAdded(TextView path) {
  Text p(path);
  for (;;) {
    if (IsDataAdded(p)) return true;
    p = ExtractParentPath(p);
    // A drive root such as "C:\" has 3 characters, so it is never asked about as a parent.
    if (Length(p) < 5) return false;
  }
}
