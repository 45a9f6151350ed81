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
  AlreadyExists,  // another start of the program holds it: administrators or SYSTEM own it
  HeldByOther,    // someone else made it first or keeps it open: its owner is neither, or it cannot be opened
  Failed,
};

class NamedMutexes {
 public:
  virtual ~NamedMutexes() = default;
  // Creates the mutex `name` initially owned, owned by administrators and open
  // to administrators and SYSTEM alone. Answers nothing unless it was Created.
  [[nodiscard]] virtual std::unique_ptr<NamedMutex> CreateOwned(std::u16string_view name, MutexCreation& result) = 0;
};

}  // namespace platform
