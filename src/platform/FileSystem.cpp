#include "platform/FileSystem.h"

namespace platform {

bool FileSystem::FileExists(std::u16string_view path) {
  FileEntry info;
  return QueryAttributes(path, info) == Status::Ok && !info.IsDirectory();
}

bool FileSystem::DirectoryExists(std::u16string_view path) {
  FileEntry info;
  return QueryAttributes(path, info) == Status::Ok && info.IsDirectory();
}

std::optional<uint64_t> FileSystem::FileSize(std::u16string_view path) {
  FileEntry info;
  if (QueryAttributes(path, info) != Status::Ok || info.IsDirectory()) return std::nullopt;
  return info.size;
}

}  // namespace platform
