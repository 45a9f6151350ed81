/*
 * Answers questions about the user and the computer from public fields that a test sets. An empty
 * name stands for a failed lookup and leaves the caller's string as it was.
 */
#pragma once
#include "platform/SystemIdentity.h"

namespace platform {

// Not safe across threads.
class FakeSystemIdentity : public SystemIdentity {
 public:
  Status UserName(std::u16string& name) override { return Answer(userName, name); }
  Status ComputerName(std::u16string& name) override { return Answer(computerName, name); }
  // The flag is written even when the status is not Ok.
  Status IsAdministrator(bool& member) override {
    member = administrator;
    return administratorStatus;
  }

  std::u16string userName = u"User";
  std::u16string computerName = u"SWEEPNOVA-PC";
  bool administrator = true;
  Status administratorStatus = Status::Ok;

 private:
  static Status Answer(const std::u16string& value, std::u16string& out) {
    if (value.empty()) return Status::Failed;
    out = value;
    return Status::Ok;
  }
};

}  // namespace platform
