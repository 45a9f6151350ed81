#pragma once
#include "platform/ShellLinks.h"
#include "platform/fake/FakeEnvironment.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

// Reads the ".lnk" files of the fake file system. Not safe across threads.
class FakeShellLinks : public ShellLinks {
 public:
  FakeShellLinks(FakeFileSystem& fs, FakeEnvironment& env) : FFiles(fs), FEnv(env) {}
  Status Read(std::u16string_view linkPath, ShellLinkInfo& info) override;

  // Building the machine: writes a link file (its folder must exist).
  Status Write(std::u16string_view linkPath, const ShellLinkInfo& info);

 private:
  FakeFileSystem& FFiles;
  FakeEnvironment& FEnv;
};

}  // namespace platform
