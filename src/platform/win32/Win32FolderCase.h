#pragma once
// Under Wine a path meets a case-sensitive file system: each folder named in
// another case than on disk costs Wine a read of its whole parent folder, at
// every call, and the engine keeps its paths in lower case. The folders' case,
// learned once each, spares those reads.
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// Safe across threads: one lock guards the learned folders.
class Win32FolderCase {
 public:
  // `path` with its drive letter in capitals and its leading folders written as
  // on disk, as far as they exist; the rest, and any path on Windows, as given. Only a hint:
  // Wine's own lookup finds what it misses, and a folder renamed since.
  std::wstring Hint(std::wstring_view path);

 private:
  struct TFolder {
    bool exists = false;
    std::wstring onDisk;  // the folder path as on disk, when it exists
  };
  TFolder Learn(const std::wstring& parentOnDisk, std::wstring_view name);

  std::mutex FLock;
  std::unordered_map<std::wstring, TFolder> FFolders;  // by the lower-case folder path
};

// The process's one instance, for every part of the Win32 layer that names files.
Win32FolderCase& FolderCase();

}  // namespace platform
