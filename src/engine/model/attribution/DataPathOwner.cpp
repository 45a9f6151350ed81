/*
 * Finds the one program that a file or registry path belongs to, and gives null for a path that is
 * too short, shared or claimed by several. The path's generic form is tried as an uninstall key,
 * as an item naming a Store package and as a path with a recorded owner, in that order. The first
 * of these that applies settles the answer, even when that is null. The search engine is asked
 * only when none did.
 */
#include "engine/knowledge/detection/BCPValidation.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/items/InstalledAppDataSearchEngine.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "engine/knowledge/paths/CommonSharedDataPath.h"
#include "engine/knowledge/paths/GenericPath.h"
#include "engine/model/attribution/Attribution.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/AppStoreLookup.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

constexpr int32_t kShortestPath = 3;

}  // namespace

TApp* FindApp_ByDataPath(TextView path) {
  if (Length(path) < kShortestPath || !IsFileOrRegistryPath(path) || IsCommonSharedDataPath(path)) return nullptr;
  const Text generic = GetGenericPath(path);
  if (FastStartsText(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\", generic))
    return AppOfIndex(*GLOB_AppList_UninstKeys, generic);
  const Text storeId = ExtractAppxNameFromItem(generic, false);
  if (!storeId.empty()) return FindApp_ByAppxID(storeId, TextView());
  Text anchorOwner;
  if (GLOB_AddedData_Paths->TryGetValue(generic, anchorOwner) && !anchorOwner.empty()) {
    TApp* app = AppOfID(anchorOwner);
    return app != nullptr && BCP_IsValidDetectionForApp(generic, app) ? app : nullptr;
  }
  TStringList owners;
  if (!GLOB_AppDataSearchEngine || !GLOB_AppDataSearchEngine->Query(generic, owners)) return nullptr;
  TApp* answer = nullptr;
  for (const Text& id : owners) {
    TApp* app = AppOfID(id);
    if (app == nullptr || app == answer || !BCP_IsValidDetectionForApp(path, app)) continue;
    // The same program met again is no conflict; a second valid one makes the path ambiguous.
    if (answer != nullptr) return nullptr;
    answer = app;
  }
  return answer;
}
