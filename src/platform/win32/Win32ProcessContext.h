/*
 * Declares the Win32 source of the process's command line and path.
 */
#pragma once
#include "platform/ProcessContext.h"

namespace platform {

class Win32ProcessContext : public ProcessContext {
 public:
  std::u16string CommandLine() override;
  std::u16string ExecutablePath() override;
};

}  // namespace platform
