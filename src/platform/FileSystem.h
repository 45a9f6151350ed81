#pragma once
// What the portable code needs of the file system. Paths are Windows paths.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Status.h"

namespace platform {

// The Windows attribute bits the engine tests.
namespace attr {
constexpr uint32_t ReadOnly = 0x1;
constexpr uint32_t Hidden = 0x2;
constexpr uint32_t System = 0x4;
constexpr uint32_t Directory = 0x10;
constexpr uint32_t Archive = 0x20;
constexpr uint32_t Normal = 0x80;
constexpr uint32_t ReparsePoint = 0x400;
}  // namespace attr

// Times are FILETIME values: 100 ns steps since 1601-01-01 UTC.
struct FileEntry {
  std::u16string name;
  uint64_t size = 0;
  uint32_t attributes = 0;
  int64_t creationTime = 0;
  int64_t lastWriteTime = 0;
  bool IsDirectory() const { return (attributes & attr::Directory) != 0; }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool FileExists(std::u16string_view path) = 0;
  virtual bool DirectoryExists(std::u16string_view path) = 0;
  virtual std::optional<uint64_t> FileSize(std::u16string_view path) = 0;
  // Lists `folder` with a wildcard such as "*" or "*.exe" ('*' and '?', case-insensitive).
  // "." and ".." are never listed. Entries come in no guaranteed order.
  virtual Status ListFolder(std::u16string_view folder, std::u16string_view pattern,
                            std::vector<FileEntry>& entries) = 0;
  virtual Status ReadFileBytes(std::u16string_view path, std::string& bytes) = 0;
  virtual Status WriteFileBytes(std::u16string_view path, const std::string& bytes) = 0;
};

}  // namespace platform
