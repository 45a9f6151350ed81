/*
 * Serves two system names from two file-level variables through one shared function, which asks
 * the system only while the variable is empty. The two public getters differ just in their
 * variable, caller tag and question. Clearing the variables therefore makes the next call ask
 * again.
 */
#include "engine/knowledge/facts/SystemNames.h"

#include <exception>

#include "engine/knowledge/globals/EngineContainers.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

Text gUserName;
Text gComputerName;

// An empty answer is never kept, so a failed ask is repeated on the next call.
template <class Ask>
Text CachedName(Text& cache, TextView callerTag, Ask ask) {
  // Called before the cache is looked at, so it happens even when the name is already remembered.
  ProcessMessagesThrottled(callerTag);
  if (!cache.empty()) return cache;
  try {
    std::u16string name;
    if (ask(platform::Current().identity(), name) != platform::Status::Ok) return Text();
    cache = Trim(name);
  } catch (const std::exception&) {
    // An exception ends like a failed status: the caller gets an empty name and nothing is
    // remembered.
    return Text();
  }
  return cache;
}

}  // namespace

Text GetCurrentUserName() {
  return CachedName(gUserName, u"GetCurrentUserName",
                    [](platform::SystemIdentity& id, std::u16string& name) { return id.UserName(name); });
}

Text GetLocalComputerName() {
  return CachedName(gComputerName, u"GetLocalComputerName",
                    [](platform::SystemIdentity& id, std::u16string& name) { return id.ComputerName(name); });
}

void ClearCachedSystemNames() {
  gUserName.clear();
  gComputerName.clear();
}

void RegisterCachedSystemNames() {
  engine::RegisterText(&gUserName, u"CurrentUserName", engine::ContainerLifetime::Kept);
  engine::RegisterText(&gComputerName, u"LocalComputerName", engine::ContainerLifetime::Kept);
}
