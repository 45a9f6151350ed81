#include "platform/fake/FakeFileRemoval.h"

namespace platform {

Status FakeFileRemoval::RemoveFile(std::u16string_view path) {
  FileEntry info;
  Status status = FFiles.QueryAttributes(path, info);
  if (status != Status::Ok) return status;
  if (info.IsDirectory() || (info.attributes & attr::ReadOnly)) return Status::AccessDenied;
  // A file whose content is denied or unreachable cannot be deleted either.
  std::string content;
  status = FFiles.ReadFileBytes(path, content);
  if (status != Status::Ok) return status;
  FFiles.Remove(path);
  return Status::Ok;
}

}  // namespace platform
