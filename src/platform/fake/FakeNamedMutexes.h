#pragma once
#include <memory>
#include <set>

#include "platform/NamedMutexes.h"

namespace platform {

// Mutex names held on the fake machine; a name is free again once its holder
// is destroyed. Names compare exactly, as the system's do. Not safe across threads.
class FakeNamedMutexes : public NamedMutexes {
 public:
  std::unique_ptr<NamedMutex> CreateOwned(std::u16string_view name, MutexCreation& result) override;
  bool Held(std::u16string_view name) const { return FHeld->count(std::u16string(name)) != 0; }

 private:
  std::shared_ptr<std::set<std::u16string>> FHeld = std::make_shared<std::set<std::u16string>>();
};

}  // namespace platform
