/*
 * Declares the Windows implementation of FileRemoval, which covers immediate and reboot-time
 * deletion, path resolution and the check for unelevated access; it adds no fields of its own.
 */
#pragma once
#include "platform/FileRemoval.h"

namespace platform {

class Win32FileRemoval : public FileRemoval {
 public:
  Status RemoveFile(std::u16string_view path) override;
  Status RemovePlainFileIn(std::u16string_view folder, std::u16string_view name) override;
  Status ShellDelete(std::u16string_view path) override;
  Status FinalPath(std::u16string_view path, std::u16string& finalPath) override;
  Status DeleteAtReboot(std::u16string_view path) override;
  Status OpenToUnelevated(std::u16string_view path, bool& open) override;
};

}  // namespace platform
