#pragma once
// Deleting single files.
#include <string>

#include "platform/Status.h"

namespace platform {

class FileRemoval {
 public:
  virtual ~FileRemoval() = default;
  // A file only, never a folder; a read-only or locked file is refused.
  virtual Status RemoveFile(std::u16string_view path) = 0;
};

}  // namespace platform
