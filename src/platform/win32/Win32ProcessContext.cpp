/*
 * Reads the process's own command line and executable path from Windows, answering empty text on
 * failure.
 */
#include "platform/win32/Win32ProcessContext.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace platform {

std::u16string Win32ProcessContext::CommandLine() {
  const wchar_t* line = GetCommandLineW();
  return line ? FromWide(line, wcslen(line)) : std::u16string();
}

std::u16string Win32ProcessContext::ExecutablePath() {
  // Paths may exceed MAX_PATH: grow until the name fits.
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    // A cut-off path reports the whole buffer size, so only a smaller length is complete. Sizes
    // run 260, 520 and so on to 33280.
    if (length < buffer.size()) return FromWide(buffer.data(), length);
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
