#pragma once
#include "platform/TopWindows.h"

namespace platform {

// Stateless; safe across threads.
class Win32TopWindows : public TopWindows {
 public:
  Status Enumerate(size_t capacity, std::vector<TopWindow>& windows) override;
};

}  // namespace platform
