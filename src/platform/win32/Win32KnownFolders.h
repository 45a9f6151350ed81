#pragma once
#include <guiddef.h>

#include "platform/KnownFolders.h"
#include "platform/Registry.h"

namespace platform {

// The answer for the shell's result `hr` of a known-folder query.
Status ShellFolderStatus(long hr, bool gotPath);

// Reads the registry through the machine's registry reader. Keeps no state of
// its own; safe across threads as that reader is.
class Win32KnownFolders : public KnownFolders {
 public:
  explicit Win32KnownFolders(Registry& registry) : FRegistry(registry) {}
  Status Path(KnownFolder folder, std::u16string& path) override;
  // Any known folder by its identifier, as the shell resolves it.
  static Status ShellPath(const GUID& id, std::u16string& path);

 private:
  Registry& FRegistry;
};

}  // namespace platform
