#pragma once
// Reading ".lnk" shortcut files.
#include <string>

#include "platform/Status.h"

namespace platform {

// As the link stores them: the target path, its arguments and its "Start in"
// folder, each empty when the link has none.
struct ShellLinkInfo {
  std::u16string target;
  std::u16string arguments;
  std::u16string workingDirectory;
};

class ShellLinks {
 public:
  virtual ~ShellLinks() = default;
  // NotFound for a missing file, Failed for one that is no shortcut.
  virtual Status Read(std::u16string_view linkPath, ShellLinkInfo& info) = 0;
};

}  // namespace platform
