#pragma once
#include "platform/TopWindows.h"

namespace platform {

// Top-level windows that the test puts on the desktop, topmost first. Not safe across threads.
class FakeTopWindows : public TopWindows {
 public:
  Status Enumerate(size_t capacity, std::vector<TopWindow>& out) override {
    for (auto& w : windows) {
      if (out.size() >= capacity) break;
      out.push_back(w);
    }
    return Status::Ok;
  }

  std::vector<TopWindow> windows;
};

}  // namespace platform
