/*
 * Declares the making and checking of folders that only administrators control.
 */
#pragma once
#include "platform/ProtectedFolders.h"

namespace platform {

class Win32ProtectedFolders : public ProtectedFolders {
 public:
  Status Prepare(std::u16string_view path) override;
  Status Verify(std::u16string_view path) override;
};

}  // namespace platform
