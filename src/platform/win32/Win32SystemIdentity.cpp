#include "platform/win32/Win32SystemIdentity.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

Status Win32SystemIdentity::UserName(std::u16string& name) {
  wchar_t buffer[257];
  DWORD size = 257;
  if (!GetUserNameW(buffer, &size) || size == 0) return Status::Failed;
  name = FromWide(buffer, size - 1);  // the count includes the terminator
  return Status::Ok;
}

Status Win32SystemIdentity::ComputerName(std::u16string& name) {
  wchar_t buffer[256];
  DWORD size = 256;
  if (!GetComputerNameW(buffer, &size)) return Status::Failed;
  name = FromWide(buffer, size);
  return Status::Ok;
}

}  // namespace platform
