/*
 * Resolves AppIDs, given directly or read from an index, against GLOB_AppList; an index's answer
 * goes through AppOfID too, so a stale one ends in nullptr.
 */
#include "engine/model/index/AppStoreLookup.h"

#include "engine/knowledge/globals/EngineGlobals.h"

TApp* AppOfID(TextView appID) {
  if (appID.empty()) return nullptr;
  const auto found = GLOB_AppList->find(appID);
  return found == GLOB_AppList->end() ? nullptr : found->second.get();
}

TApp* AppOfIndex(const TFastStringStringDictionary& index, TextView key) {
  TextView appID;
  if (key.empty() || !index.TryGetView(key, appID)) return nullptr;
  return AppOfID(appID);
}

std::vector<std::shared_ptr<TApp>> AppListSnapshot() {
  std::vector<std::shared_ptr<TApp>> apps;
  if (GLOB_AppList == nullptr) return apps;
  apps.reserve(GLOB_AppList->size());
  // Copying the shared pointer keeps each program alive at least as long as the snapshot.
  for (const auto& [id, app] : *GLOB_AppList)
    if (app) apps.push_back(app);
  return apps;
}
