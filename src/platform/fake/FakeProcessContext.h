#pragma once
#include "platform/ProcessContext.h"

namespace platform {

// The command line and program path a test gives. Not safe across threads.
class FakeProcessContext : public ProcessContext {
 public:
  std::u16string CommandLine() override { return commandLine; }
  std::u16string ExecutablePath() override { return executablePath; }

  std::u16string commandLine = u"\"C:\\Program Files\\Sweepnova\\Sweepnova.exe\"";
  std::u16string executablePath = u"C:\\Program Files\\Sweepnova\\Sweepnova.exe";
};

}  // namespace platform
