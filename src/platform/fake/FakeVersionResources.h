#pragma once
#include <map>

#include "platform/VersionInfo.h"
#include "platform/fake/FakeFileSystem.h"

namespace platform {

// Version records of the fake file system's files. Not safe across threads.
class FakeVersionResources : public VersionResources {
 public:
  explicit FakeVersionResources(FakeFileSystem& fs) : FFiles(fs) {}
  Status Read(std::u16string_view path, FileVersionInfo& info) override;

  // Building the machine: the file must exist when it is read.
  void Set(std::u16string_view path, FileVersionInfo info);

 private:
  FakeFileSystem& FFiles;
  std::map<std::u16string, FileVersionInfo> FRecords;  // by folded path
};

}  // namespace platform
