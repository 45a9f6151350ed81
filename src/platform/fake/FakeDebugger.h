#pragma once
#include <string>
#include <vector>

#include "platform/Debugger.h"

namespace platform {

// No debugger unless a test attaches one; the output is kept only while one is
// attached, so that scans without a listener keep nothing. Not safe across threads.
class FakeDebugger : public Debugger {
 public:
  bool IsAttached() override { return FAttached; }
  void SetAttached(bool attached) { FAttached = attached; }
  void Output(std::u16string_view line) override {
    if (FAttached) FOutput.emplace_back(line);
  }
  const std::vector<std::u16string>& OutputLines() const { return FOutput; }

 private:
  bool FAttached = false;
  std::vector<std::u16string> FOutput;
};

}  // namespace platform
