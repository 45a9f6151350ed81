#include "platform/win32/Win32ResourceStrings.h"

#include <windows.h>
#include <shlwapi.h>

#include <cwchar>

#include "platform/win32/WideText.h"

namespace platform {

Status Win32ResourceStrings::LoadIndirect(std::u16string_view source, std::u16string& text) {
  std::wstring wide = Wide(source);
  wchar_t buffer[2048];
  buffer[0] = 0;
  if (FAILED(SHLoadIndirectString(wide.c_str(), buffer, 2048, nullptr))) return Status::Failed;
  text = FromWide(buffer, wcsnlen(buffer, 2048));
  return Status::Ok;
}

}  // namespace platform
