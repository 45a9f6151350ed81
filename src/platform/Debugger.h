#pragma once

namespace platform {

// Whether a debugger watches this process: with one, every assertion failure
// is reported, repeats included.
class Debugger {
 public:
  virtual ~Debugger() = default;
  virtual bool IsAttached() = 0;
};

}  // namespace platform
