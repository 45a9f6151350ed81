#pragma once
#include <map>

#include "platform/KnownFolders.h"

namespace platform {

// A 64-bit machine with one user, "User"; tests may move or remove folders
// (an empty path answers NotFound). Not safe across threads.
class FakeKnownFolders : public KnownFolders {
 public:
  FakeKnownFolders();
  Status Path(KnownFolder folder, std::u16string& path) override;

  std::map<KnownFolder, std::u16string> folders;
};

}  // namespace platform
