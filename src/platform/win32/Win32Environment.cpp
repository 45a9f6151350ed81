#include <windows.h>

#include "platform/win32/Win32Machine.h"
#include "platform/win32/WideText.h"

namespace platform {

std::optional<std::u16string> Win32Environment::Get(std::u16string_view name) {
  std::wstring wideName = Wide(name);
  SetLastError(ERROR_SUCCESS);
  DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::u16string();
  }
  std::wstring value(size, L'\0');
  DWORD got = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
  value.resize(got < size ? got : 0);
  return FromWide(value);
}

std::u16string Win32Environment::AnsiToText(const std::string& bytes) {
  if (bytes.empty()) return {};
  int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return FromWide(out);
}

std::string Win32Environment::TextToAnsi(std::u16string_view text) {
  if (text.empty()) return {};
  std::wstring wide = Wide(text);
  // No best fit: "Ω" must not silently become "O". A machine whose ANSI code
  // page is UTF-8 refuses both the flag and the default character (and would
  // answer nothing at all), but maps every character there.
  const bool utf8 = GetACP() == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  const char* fallback = utf8 ? nullptr : "?";
  int n = WideCharToMultiByte(CP_ACP, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0, fallback, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, flags, wide.data(), static_cast<int>(wide.size()), out.data(), n, fallback, nullptr);
  return out;
}

bool Win32Environment::TextToAnsiExact(std::u16string_view text, std::string& bytes) {
  bytes.clear();
  if (text.empty()) return true;
  const std::wstring wide = Wide(text);
  const bool utf8 = GetACP() == CP_UTF8;
  BOOL usedDefault = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide.data(),
                                    static_cast<int>(wide.size()), nullptr, 0, nullptr, utf8 ? nullptr : &usedDefault);
  if (n <= 0 || usedDefault) return false;
  std::string out(n, '\0');
  WideCharToMultiByte(CP_ACP, utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS, wide.data(),
                      static_cast<int>(wide.size()), out.data(), n, nullptr, utf8 ? nullptr : &usedDefault);
  if (usedDefault) return false;
  // A code page may still map a character to another without reporting it; only a round trip proves it exact.
  if (AnsiToText(out) != text) return false;
  bytes = std::move(out);
  return true;
}

}  // namespace platform
