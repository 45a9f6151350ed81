#pragma once
#include <cstdint>

#include "platform/Wow64.h"

namespace platform {

// A native process by default. `failuresBeforeAnswer` makes IsWow64Process
// fail that many times before it gives `answer`. Redirection is one flag per
// fake, with a depth of switches still to revert. Not safe across threads.
class FakeWow64 : public Wow64 {
 public:
  Wow64Answer IsWow64Process() override {
    ++isWow64Calls;
    if (failuresBeforeAnswer > 0) {
      --failuresBeforeAnswer;
      return Wow64Answer::Failed;
    }
    return answer;
  }
  bool HasRedirectionSwitches() override { return switches; }
  bool DisableFsRedirection(void*& oldValue) override {
    oldValue = reinterpret_cast<void*>(static_cast<uintptr_t>(redirectionOff ? 2 : 1));
    redirectionOff = true;
    ++disableCalls;
    return true;
  }
  bool RevertFsRedirection(void* oldValue) override {
    redirectionOff = reinterpret_cast<uintptr_t>(oldValue) == 2;
    ++revertCalls;
    return true;
  }

  Wow64Answer answer = Wow64Answer::No;
  int failuresBeforeAnswer = 0;
  bool switches = true;
  bool redirectionOff = false;
  int isWow64Calls = 0;
  int disableCalls = 0;
  int revertCalls = 0;
};

}  // namespace platform
