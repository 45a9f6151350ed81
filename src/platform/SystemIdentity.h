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
  // Whether this process's token is a member of the built-in Administrators group.
  virtual Status IsAdministrator(bool& member) = 0;
};

}  // namespace platform
