#pragma once
// Under Wine every open below HKEY_CLASSES_ROOT that names a view first makes
// a new handle of the root, one more round trip to the registry's server and a
// handle never given back. The root's 64-bit view is opened once, and every
// open in that view goes below it.
#include <windows.h>

#include <mutex>

namespace platform {

// Safe across threads: one lock guards the opened root.
class Win32ClassRoot {
 public:
  Win32ClassRoot() = default;
  ~Win32ClassRoot();
  Win32ClassRoot(const Win32ClassRoot&) = delete;
  Win32ClassRoot& operator=(const Win32ClassRoot&) = delete;

  // The class root's 64-bit view; null when it cannot be opened, and paths
  // are then opened from the predefined key.
  HKEY View64();

 private:
  std::mutex FLock;
  HKEY FKey = nullptr;
};

}  // namespace platform
