#pragma once
#include "platform/SystemIdentity.h"

namespace platform {

// Stateless; safe across threads.
class Win32SystemIdentity : public SystemIdentity {
 public:
  Status UserName(std::u16string& name) override;
  Status ComputerName(std::u16string& name) override;
  Status IsAdministrator(bool& member) override;
};

}  // namespace platform
