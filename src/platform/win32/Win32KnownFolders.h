#pragma once
#include "platform/KnownFolders.h"
#include "platform/Registry.h"

namespace platform {

// Reads the registry through the machine's registry reader. Keeps no state of
// its own; safe across threads as that reader is.
class Win32KnownFolders : public KnownFolders {
 public:
  explicit Win32KnownFolders(Registry& registry) : FRegistry(registry) {}
  Status Path(KnownFolder folder, std::u16string& path) override;

 private:
  Registry& FRegistry;
};

}  // namespace platform
