#pragma once
#include "platform/VersionInfo.h"

namespace platform {

// Stateless; safe across threads.
class Win32VersionResources : public VersionResources {
 public:
  Status Read(std::u16string_view path, FileVersionInfo& info) override;
};

}  // namespace platform
