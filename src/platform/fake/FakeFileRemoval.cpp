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

Status FakeFileRemoval::RemovePlainFileIn(std::u16string_view folder, std::u16string_view name) {
  FileEntry info;
  Status status = FFiles.QueryAttributes(folder, info);
  if (status != Status::Ok) return status;
  if (!info.IsDirectory() || (info.attributes & attr::ReparsePoint)) return Status::AccessDenied;
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return Status::AccessDenied;
  std::u16string path(folder);
  if (path.back() != u'\\') path += u'\\';
  path += name;
  status = FFiles.QueryAttributes(path, info);
  if (status != Status::Ok) return status;
  if (info.attributes & attr::ReparsePoint) return Status::AccessDenied;
  return RemoveFile(path);
}

}  // namespace platform
