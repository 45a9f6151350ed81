/*
 * Maps a class registry path to an already opened key for its first element, plus the remaining
 * path. Find compares that element with a fixed list of names, opens the matching key on first use
 * and keeps it in FKeys. The keys stay open until the destructor closes them, so callers must not
 * close what they get.
 */
#include "platform/win32/Win32ClassBranches.h"

#include <iterator>
#include <string>

namespace platform {

namespace {

constexpr std::wstring_view kBranchNames[] = {L"CLSID", L"Interface", L"TypeLib", L"AppID", L"Wow6432Node"};

bool SameAsciiName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const wchar_t x = a[i] >= L'A' && a[i] <= L'Z' ? a[i] + (L'a' - L'A') : a[i];
    const wchar_t y = b[i] >= L'A' && b[i] <= L'Z' ? b[i] + (L'a' - L'A') : b[i];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

Win32ClassBranches::~Win32ClassBranches() {
  for (HKEY key : FKeys)
    if (key != nullptr) RegCloseKey(key);
}

HKEY Win32ClassBranches::Find(std::wstring_view path, std::wstring_view& rest) {
  const size_t slash = path.find(L'\\');
  const std::wstring_view first = path.substr(0, slash);
  static_assert(std::size(kBranchNames) == kBranchCount);
  for (size_t i = 0; i < kBranchCount; ++i) {
    if (!SameAsciiName(first, kBranchNames[i])) continue;
    // Held across the open as well, so two threads cannot both open the branch and lose one
    // handle.
    const std::lock_guard<std::mutex> lock(FLock);
    if (FKeys[i] == nullptr) {
      HKEY key = nullptr;
      // A branch missing now is asked for again next time.
      const std::wstring name(kBranchNames[i]);
      if (RegOpenKeyExW(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return nullptr;
      FKeys[i] = key;
    }
    // clsid\{x}\Server gives {x}\Server; a bare branch name gives an empty rest.
    rest = slash == std::wstring_view::npos ? std::wstring_view() : path.substr(slash + 1);
    return FKeys[i];
  }
  return nullptr;
}

}  // namespace platform
