#pragma once
// The desktop's top-level windows and the processes that own them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace platform {

struct TopWindow {
  uint64_t handle = 0;
  uint32_t processId = 0;
  std::u16string className;
  std::u16string text;
  bool visible = false;
  uint32_t threadId = 0;
};

class TopWindows {
 public:
  virtual ~TopWindows() = default;
  // From the top of the Z order down, at most `capacity` windows.
  virtual Status Enumerate(size_t capacity, std::vector<TopWindow>& windows) = 0;
};

}  // namespace platform
