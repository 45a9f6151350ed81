#pragma once
#include <vector>

#include "platform/FileRemoval.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

// Deletes from the fake file tree. Not safe across threads.
class FakeFileRemoval : public FileRemoval {
 public:
  explicit FakeFileRemoval(FakeFileSystem& files) : FFiles(files) {}
  Status RemoveFile(std::u16string_view path) override;
  Status RemovePlainFileIn(std::u16string_view folder, std::u16string_view name) override;
  Status ShellDelete(std::u16string_view path) override;
  Status FinalPath(std::u16string_view path, std::u16string& finalPath) override;
  Status DeleteAtReboot(std::u16string_view path) override;
  Status OpenToUnelevated(std::u16string_view path, bool& open) override;

  // What DeleteAtReboot registered, in order.
  std::vector<std::u16string> pendingAtReboot;

 private:
  FakeFileSystem& FFiles;
};

}  // namespace platform
