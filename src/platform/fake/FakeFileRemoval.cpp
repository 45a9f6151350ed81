#include "platform/fake/FakeFileRemoval.h"

#include "platform/fake/NameRules.h"

namespace platform {

Status FakeFileRemoval::RemoveFile(std::u16string_view path) {
  FileEntry info;
  Status status = FFiles.Peek(path, info);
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
  Status status = FFiles.Peek(folder, info);
  if (status != Status::Ok) return status;
  if (!info.IsDirectory() || (info.attributes & attr::ReparsePoint)) return Status::AccessDenied;
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return Status::AccessDenied;
  std::u16string path(folder);
  if (path.back() != u'\\') path += u'\\';
  path += name;
  status = FFiles.Peek(path, info);
  if (status != Status::Ok) return status;
  if (info.attributes & attr::ReparsePoint) return Status::AccessDenied;
  return RemoveFile(path);
}

namespace {

// Deletes what it can of the entry at `path` (no link on the way), a folder's content first.
Status DeleteEntry(FakeFileSystem& files, const std::u16string& path) {
  FileEntry info;
  Status status = files.Peek(path, info);
  if (status != Status::Ok) return status;
  if (info.attributes & attr::ReparsePoint) {
    files.Remove(path);
    return Status::Ok;
  }
  if (info.IsDirectory()) {
    std::vector<FileEntry> entries;
    status = files.ListFolder(path, u"*", entries);
    Status worst = status;
    for (const FileEntry& entry : entries) {
      const Status one = DeleteEntry(files, path + u"\\" + entry.name);
      if (one != Status::Ok) worst = one;
    }
    if (worst != Status::Ok) return worst;
  } else {
    // A read-only file goes; a file in use (its content cannot be opened) stays.
    std::string content;
    status = files.ReadFileBytes(path, content);
    if (status != Status::Ok) return status;
  }
  files.Remove(path);
  return Status::Ok;
}

}  // namespace

Status FakeFileRemoval::ShellDelete(std::u16string_view path) {
  if (path.find_first_of(u"*?") != std::u16string_view::npos) return Status::AccessDenied;
  std::u16string finalPath;
  const Status status = FFiles.FinalPath(path, finalPath);
  if (status != Status::Ok) return status;
  std::u16string target(path);
  while (finalPath.size() > 3 && finalPath.back() == u'\\') finalPath.pop_back();
  while (target.size() > 3 && target.back() == u'\\') target.pop_back();
  // A link on the way would lead the delete elsewhere.
  if (!SameName(finalPath, target)) return Status::AccessDenied;
  return DeleteEntry(FFiles, finalPath);
}

Status FakeFileRemoval::FinalPath(std::u16string_view path, std::u16string& finalPath) {
  return FFiles.FinalPath(path, finalPath);
}

Status FakeFileRemoval::DeleteAtReboot(std::u16string_view path) {
  FileEntry info;
  const Status status = FFiles.Peek(path, info);
  if (status != Status::Ok) return status;
  pendingAtReboot.emplace_back(path);
  return Status::Ok;
}

Status FakeFileRemoval::OpenToUnelevated(std::u16string_view path, bool& open) {
  std::u16string finalPath;
  const Status status = FFiles.FinalPath(path, finalPath);
  // Through a link, the folders of both spellings decide; a path not there yet, those that are.
  open = FFiles.UnelevatedMayChange(path) || (status == Status::Ok && FFiles.UnelevatedMayChange(finalPath)) ||
         (status != Status::Ok && status != Status::NotFound);
  return Status::Ok;
}

}  // namespace platform
