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
  // Deletes the file `name` of `folder`, a folder others may write into, through
  // the handle it opened without following a link: only a plain file (no link,
  // junction or folder) whose final path lies directly in the folder itself
  // (itself no link) goes; anything else is refused with AccessDenied.
  virtual Status RemovePlainFileIn(std::u16string_view folder, std::u16string_view name) = 0;
};

}  // namespace platform
