#pragma once
#include "platform/ShellLinks.h"

namespace platform {

// Each call makes its own shell-link object; safe across threads.
class Win32ShellLinks : public ShellLinks {
 public:
  Status Read(std::u16string_view linkPath, ShellLinkInfo& info) override;
};

}  // namespace platform
