#pragma once
// Folders that only administrators and SYSTEM may change: the only place where
// scripts that run elevated or at boot are written, so that no other user and
// no unelevated process can put or alter a line in them.
#include <string>

#include "platform/Status.h"

namespace platform {

class ProtectedFolders {
 public:
  virtual ~ProtectedFolders() = default;
  // Creates the folder `path` (its parent must exist) owned by administrators,
  // its access list, set at creation and not inherited, granting administrators
  // and SYSTEM full control and nobody else anything. A folder already there is
  // taken only as Verify finds it. Answers what Verify answers.
  virtual Status Prepare(std::u16string_view path) = 0;
  // Ok only for a folder (no link or junction) owned by administrators or
  // SYSTEM whose access list allows nobody else anything; AccessDenied for one
  // that is there but fails that, NotFound when there is none. Run before each
  // use: nothing may be written into a folder that does not pass.
  virtual Status Verify(std::u16string_view path) = 0;
};

}  // namespace platform
