#pragma once
#include <string_view>

namespace platform {

// Whether a debugger watches this process: with one, every assertion failure
// is reported, repeats included.
class Debugger {
 public:
  virtual ~Debugger() = default;
  virtual bool IsAttached() = 0;
  // A line for the debugger's output, or a debug viewer's; lost when none listens.
  virtual void Output(std::u16string_view line) = 0;
};

}  // namespace platform
