#pragma once
// Under Wine every open below HKEY_CLASSES_ROOT that names a view first makes
// a new handle of the root, one more round trip to the registry's server and a
// handle never given back. The id branches of the class registry exist on every
// system and are never removed: their 64-bit view is opened once and reused.
#include <windows.h>

#include <mutex>
#include <string_view>

namespace platform {

// Safe across threads: one lock guards the opened branches.
class Win32ClassBranches {
 public:
  Win32ClassBranches() = default;
  ~Win32ClassBranches();
  Win32ClassBranches(const Win32ClassBranches&) = delete;
  Win32ClassBranches& operator=(const Win32ClassBranches&) = delete;

  // The branch that `path` (below HKEY_CLASSES_ROOT, 64-bit view) starts with,
  // and in `rest` the path below it; null when it names no branch or the
  // branch cannot be opened, and the path is then opened from the root.
  HKEY Find(std::wstring_view path, std::wstring_view& rest);

 private:
  static constexpr size_t kBranchCount = 5;
  std::mutex FLock;
  HKEY FKeys[kBranchCount] = {};
};

}  // namespace platform
