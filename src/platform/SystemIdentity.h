#pragma once
// Who runs the program and on which computer.
#include <string>

#include "platform/Status.h"

namespace platform {

class SystemIdentity {
 public:
  virtual ~SystemIdentity() = default;
  virtual Status UserName(std::u16string& name) = 0;
  virtual Status ComputerName(std::u16string& name) = 0;
};

}  // namespace platform
