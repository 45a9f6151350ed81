#pragma once
#include "platform/SystemPower.h"

namespace platform {

// Stateless; safe across threads.
class Win32SystemPower : public SystemPower {
 public:
  bool EndSession(uint32_t flags) override;
};

}  // namespace platform
