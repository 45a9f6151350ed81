#pragma once
// The path of a file in the folder of the running program.
#include <windows.h>

#include <string>

inline std::wstring BesideSelf(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring path(self, n);
  return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

// Appends this program's command line, as UTF-16 with CR LF, to the file
// `name` beside it, so that a test can read what the program was started with.
inline void RecordCommandLine(const wchar_t* name) {
  HANDLE log = CreateFileW(BesideSelf(name).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_ALWAYS, 0, nullptr);
  if (log == INVALID_HANDLE_VALUE) return;
  const std::wstring line = std::wstring(GetCommandLineW()) + L"\r\n";
  DWORD written = 0;
  WriteFile(log, line.data(), DWORD(line.size() * sizeof(wchar_t)), &written, nullptr);
  CloseHandle(log);
}
