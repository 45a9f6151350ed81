#include "platform/win32/Win32FileRemoval.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

Status Win32FileRemoval::RemoveFile(std::u16string_view path) {
  if (DeleteFileW(Wide(path).c_str())) return Status::Ok;
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

}  // namespace platform
