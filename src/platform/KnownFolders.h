#pragma once
// The machine's standard folders, as full paths without a trailing "\".
#include <string>

#include "platform/Status.h"

namespace platform {

enum class KnownFolder {
  Profile,          // the current user's profile
  LocalAppData,
  RoamingAppData,
  ProgramData,
  ProgramFiles,     // the native one: on 64-bit Windows the 64-bit folder, also for a 32-bit process
  ProgramFilesX86,  // the 32-bit one; the only one on 32-bit Windows
  Windows,
  System32,         // the native system folder by its own name
  Temp,             // the current user's temp folder
};

class KnownFolders {
 public:
  virtual ~KnownFolders() = default;
  virtual Status Path(KnownFolder folder, std::u16string& path) = 0;
};

}  // namespace platform
