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

// Implementations are safe across threads as the file system itself is.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The size, attributes and times of `path` (its `name` stays empty). NotFound
  // only when the path surely is not there: access denied, a lost network share
  // or a locked volume answer AccessDenied or Failed, which callers that decide
  // about deletion must take as "present".
  virtual Status QueryAttributes(std::u16string_view path, FileEntry& info) = 0;
  // Lists `folder` with a wildcard such as "*" or "*.exe" ('*' and '?', case-insensitive).
  // "." and ".." are never listed. Entries come in no guaranteed order. A listing
  // that breaks off answers its failure, with the entries read before it.
  virtual Status ListFolder(std::u16string_view folder, std::u16string_view pattern,
                            std::vector<FileEntry>& entries) = 0;
  virtual Status ReadFileBytes(std::u16string_view path, std::string& bytes) = 0;
  // Replaces the file only once the whole content is written: a failed write
  // leaves the old file as it was.
  virtual Status WriteFileBytes(std::u16string_view path, const std::string& bytes) = 0;
  // The roots of the logical drives ("C:\\"), in the system's order.
  virtual Status LogicalDriveRoots(std::vector<std::u16string>& roots) = 0;
  // `path` with every short (8.3) element replaced by its long name; the path
  // must exist. Links are not followed.
  virtual Status LongPathName(std::u16string_view path, std::u16string& longPath) = 0;

  // Yes only for what could be seen to exist; "can't tell" answers no.
  [[nodiscard]] bool FileExists(std::u16string_view path);
  [[nodiscard]] bool DirectoryExists(std::u16string_view path);
  // The size of an existing file; nothing for a folder or what cannot be seen.
  [[nodiscard]] std::optional<uint64_t> FileSize(std::u16string_view path);
  // `path` with each element that exists written as the folder listing writes
  // it, and the drive letter in capitals; what cannot be listed stays as given.
  [[nodiscard]] std::u16string OnDiskCase(std::u16string_view path);
};

}  // namespace platform
