#include "platform/win32/Win32FolderCase.h"

#include <windows.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32Security.h"

namespace platform {

namespace {

// A long run asks about many folders that do not exist: past this many the
// learned folders start again.
constexpr size_t kMaxLearnedFolders = 100000;

bool PlainFolderName(std::wstring_view name) {
  return !name.empty() && name != L"." && name != L".." && name.find_first_of(L"*?/") == std::wstring_view::npos;
}

}  // namespace

Win32FolderCase::TFolder Win32FolderCase::Learn(const std::wstring& parentOnDisk, std::wstring_view name) {
  const std::wstring query = parentOnDisk + L'\\' + std::wstring(name);
  WIN32_FIND_DATAW data;
  ScopedFind found(FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
  TFolder folder;
  if (!found.valid() || (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return folder;
  // Only the same name in another case: a short name's long form stays as given.
  const std::wstring_view onDiskName = data.cFileName;
  if (onDiskName.size() != name.size() ||
      CompareStringOrdinal(onDiskName.data(), static_cast<int>(onDiskName.size()), name.data(),
                           static_cast<int>(name.size()), TRUE) != CSTR_EQUAL)
    return folder;
  folder.exists = true;
  folder.onDisk = parentOnDisk + L'\\' + std::wstring(onDiskName);
  return folder;
}

std::wstring Win32FolderCase::Hint(std::wstring_view path) {
  // Only a drive path with a folder in front of its last name.
  const size_t last = path.rfind(L'\\');
  if (!RunningUnderWine() || path.size() < 4 || path[1] != L':' || path[2] != L'\\' ||
      last == std::wstring_view::npos || last <= 2)
    return std::wstring(path);
  std::wstring lower(path.substr(0, last));
  CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));

  std::lock_guard<std::mutex> lock(FLock);
  // Most paths lie in a folder learned before.
  if (const auto known = FFolders.find(lower); known != FFolders.end() && known->second.exists)
    return known->second.onDisk + std::wstring(path.substr(last));
  if (FFolders.size() > kMaxLearnedFolders) FFolders.clear();
  // From the drive on, each folder as far as one does not exist.
  std::wstring onDisk{static_cast<wchar_t>(path[0] >= L'a' && path[0] <= L'z' ? path[0] - L'a' + L'A' : path[0]), L':'};
  size_t resolved = 2;
  for (size_t start = 3; start <= last;) {
    const size_t end = path.find(L'\\', start);
    const std::wstring_view name = path.substr(start, end - start);
    if (!PlainFolderName(name)) break;
    auto folder = FFolders.find(lower.substr(0, end));
    if (folder == FFolders.end()) folder = FFolders.emplace(lower.substr(0, end), Learn(onDisk, name)).first;
    if (!folder->second.exists) break;
    onDisk = folder->second.onDisk;
    resolved = end;
    start = end + 1;
  }
  return onDisk + std::wstring(path.substr(resolved));
}

Win32FolderCase& FolderCase() {
  static Win32FolderCase instance;
  return instance;
}

}  // namespace platform
