#pragma once
// What this process was started with.
#include <string>

namespace platform {

// Implementations are safe across threads: they only read.
class ProcessContext {
 public:
  virtual ~ProcessContext() = default;
  // The whole command line, the program's own path included.
  virtual std::u16string CommandLine() = 0;
  // The full path of this program's executable file.
  virtual std::u16string ExecutablePath() = 0;
};

}  // namespace platform
