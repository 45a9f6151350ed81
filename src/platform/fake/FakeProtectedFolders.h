#pragma once
#include "platform/ProtectedFolders.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

// Protected folders of the fake file tree, judged by the security its entries
// carry (FakeFileSystem::SetSecurity). Not safe across threads.
class FakeProtectedFolders : public ProtectedFolders {
 public:
  explicit FakeProtectedFolders(FakeFileSystem& fs) : FFiles(fs) {}
  Status Prepare(std::u16string_view path) override;
  Status Verify(std::u16string_view path) override;

 private:
  FakeFileSystem& FFiles;
};

}  // namespace platform
