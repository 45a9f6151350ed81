#include "engine/model/index/AppStoreLookup.h"

#include "engine/knowledge/globals/EngineGlobals.h"

TApp* AppOfID(TextView appID) {
  if (appID.empty()) return nullptr;
  const auto found = GLOB_AppList->find(Text(appID));
  return found == GLOB_AppList->end() ? nullptr : found->second.get();
}

TApp* AppOfIndex(const TFastStringStringDictionary& index, TextView key) {
  Text appID;
  if (key.empty() || !index.TryGetValue(key, appID)) return nullptr;
  return AppOfID(appID);
}
