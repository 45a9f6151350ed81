#pragma once
#include "platform/KnownFolders.h"

namespace platform {

// Stateless; safe across threads.
class Win32KnownFolders : public KnownFolders {
 public:
  Status Path(KnownFolder folder, std::u16string& path) override;
};

}  // namespace platform
