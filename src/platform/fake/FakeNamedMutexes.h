#pragma once
#include <map>
#include <memory>

#include "platform/NamedMutexes.h"

namespace platform {

// Mutex names held on the fake machine; a name is free again once its holder
// is destroyed. Names compare exactly, as the system's do. Not safe across threads.
class FakeNamedMutexes : public NamedMutexes {
 public:
  std::unique_ptr<NamedMutex> CreateOwned(std::u16string_view name, MutexCreation& result) override;
  bool Held(std::u16string_view name) const { return FHeld->count(std::u16string(name)) != 0; }
  // Building the machine: another account took the name first and keeps it.
  void HoldForeign(std::u16string_view name) { (*FHeld)[std::u16string(name)] = false; }

 private:
  // Held names, each with whether administrators own its mutex.
  std::shared_ptr<std::map<std::u16string, bool>> FHeld = std::make_shared<std::map<std::u16string, bool>>();
};

}  // namespace platform
