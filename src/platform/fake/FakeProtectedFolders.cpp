#include "platform/fake/FakeProtectedFolders.h"

namespace platform {

Status FakeProtectedFolders::Prepare(std::u16string_view path) {
  FileEntry info;
  const Status status = FFiles.Peek(path, info);
  if (status != Status::NotFound) return Verify(path);
  const size_t slash = path.find_last_of(u"\\/", path.find_last_not_of(u"\\/"));
  if (slash == std::u16string_view::npos) return Status::NotFound;
  const Status parent = FFiles.Peek(path.substr(0, slash), info);
  if (parent != Status::Ok) return parent;
  if (!info.IsDirectory()) return Status::NotFound;
  FFiles.AddFolder(path);
  FFiles.SetSecurity(path, {true, true});
  return Verify(path);
}

Status FakeProtectedFolders::Verify(std::u16string_view path) {
  FileEntry info;
  const Status status = FFiles.Peek(path, info);
  if (status != Status::Ok) return status;
  if (!info.IsDirectory() || (info.attributes & attr::ReparsePoint)) return Status::AccessDenied;
  const auto security = FFiles.GetSecurity(path);
  return security && security->adminOwned && security->adminsOnly ? Status::Ok : Status::AccessDenied;
}

}  // namespace platform
