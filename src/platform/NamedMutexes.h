#pragma once
// Named mutexes, the system-wide token of a running instance.
#include <memory>
#include <string>

namespace platform {

// Held until destroyed. Not safe across threads.
class NamedMutex {
 public:
  virtual ~NamedMutex() = default;
};

enum class MutexCreation {
  Created,        // this process holds the new mutex
  AlreadyExists,  // another holder has it, also one whose mutex this process may not open
  Failed,
};

class NamedMutexes {
 public:
  virtual ~NamedMutexes() = default;
  // Creates the mutex `name` initially owned. Everyone may wait on it; only
  // its owner, the system and administrators may change it. Answers nothing
  // unless it was Created.
  [[nodiscard]] virtual std::unique_ptr<NamedMutex> CreateOwned(std::u16string_view name, MutexCreation& result) = 0;
};

}  // namespace platform
