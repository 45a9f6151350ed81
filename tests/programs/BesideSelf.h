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
