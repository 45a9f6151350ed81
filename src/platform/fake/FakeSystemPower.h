#pragma once
#include <cstdint>
#include <vector>

#include "platform/SystemPower.h"

namespace platform {

// Records each request and answers as set; nothing ends. Not safe across threads.
class FakeSystemPower : public SystemPower {
 public:
  bool EndSession(uint32_t flags) override {
    requests.push_back(flags);
    return accepts;
  }
  bool accepts = true;
  std::vector<uint32_t> requests;
};

}  // namespace platform
