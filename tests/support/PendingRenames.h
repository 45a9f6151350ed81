#pragma once
// PendingFileRenameOperations as Windows keeps it: pairs of source and target,
// where a deletion's target is an empty string. An ordinary multi-string read
// stops at that first empty string and sees one entry at most, so Windows
// tests read and write the value's raw strings here. One thread.
#ifdef _WIN32
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport {

inline constexpr const wchar_t* kSessionManagerKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager";
inline constexpr const wchar_t* kPendingRenamesValue = L"PendingFileRenameOperations";

// Every string of the value, empty targets included; none when it is absent.
inline std::vector<std::u16string> PendingRenameStrings() {
  std::vector<std::u16string> strings;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) !=
      ERROR_SUCCESS)
    return strings;
  DWORD size = 0;
  if (RegQueryValueExW(key, kPendingRenamesValue, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, kPendingRenamesValue, nullptr, nullptr, reinterpret_cast<BYTE*>(data.data()), &size) ==
        ERROR_SUCCESS) {
      size_t count = size / sizeof(wchar_t);
      // The list ends with one empty string of its own after the last pair's.
      while (count > 0 && data[count - 1] == L'\0') --count;
      std::u16string current;
      for (size_t i = 0; i <= count; ++i) {
        if (i == count || data[i] == L'\0') {
          strings.push_back(current);
          current.clear();
        } else {
          current.push_back(static_cast<char16_t>(data[i]));
        }
      }
      // A deletion's empty target was trimmed with the terminators.
      if (strings.size() % 2 == 1) strings.emplace_back();
    }
  }
  RegCloseKey(key);
  return strings;
}

inline void SetPendingRenameStrings(const std::vector<std::u16string>& strings) {
  std::wstring data;
  for (const std::u16string& s : strings) data.append(s.begin(), s.end()).push_back(L'\0');
  data.push_back(L'\0');
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSessionManagerKey, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
    return;
  RegSetValueExW(key, kPendingRenamesValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                 static_cast<DWORD>(data.size() * sizeof(wchar_t)));
  RegCloseKey(key);
}

}  // namespace testsupport
#endif
