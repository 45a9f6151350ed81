/*
 * Declares the Win32 creator of named mutexes, which hands each one back owned.
 */
#pragma once
#include "platform/NamedMutexes.h"

namespace platform {

class Win32NamedMutexes : public NamedMutexes {
 public:
  std::unique_ptr<NamedMutex> CreateOwned(std::u16string_view name, MutexCreation& result) override;
};

}  // namespace platform
