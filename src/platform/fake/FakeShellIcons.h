#pragma once
#include <map>

#include "platform/ShellIcons.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

// The shell of the fake machine: the icons a test gave to its files. Not safe
// across threads.
class FakeShellIcons : public ShellIcons {
 public:
  explicit FakeShellIcons(FakeFileSystem& fs) : FFiles(fs) {}
  Status LargeIcon(std::u16string_view path, IconPixels& icon) override;

  // Building the machine: the icon the shell shows for `path` (any case).
  void SetIcon(std::u16string_view path, IconPixels icon);
  // How many icons were asked for, found or not.
  int32_t Requests() const { return FRequests; }

 private:
  FakeFileSystem& FFiles;
  std::map<std::u16string, IconPixels> FIcons;  // by folded path
  int32_t FRequests = 0;
};

}  // namespace platform
