#include "platform/win32/Win32FileRemoval.h"

#include <windows.h>
#include <shellapi.h>

#include <aclapi.h>

#include <vector>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32Security.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

Status RemovalErrorStatus(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

// The handle's final path without the "\\?\" prefix; empty when it cannot be read.
std::wstring HandleFinalPath(HANDLE handle) {
  std::wstring path(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
  if (n == 0 || n >= path.size()) return std::wstring();
  path.resize(n);
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + path.substr(7);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

// The entry itself, never what a link or junction in its place points to.
ScopedHandle OpenEntry(const std::wstring& path, DWORD access, bool folder) {
  return ScopedHandle(CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0),
                                  nullptr));
}

bool IsPlain(HANDLE handle, bool folder) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  return ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

// Removes every link and junction inside `folder`, each as itself, so that the
// shell's walk through the tree can never enter a target. False when one stays.
bool RemoveLinksBelow(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  bool all = true;
  do {
    const std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      const BOOL removed = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(path.c_str())
                                                                              : DeleteFileW(path.c_str());
      all = all && removed;
    } else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      all = RemoveLinksBelow(path) && all;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return all;
}

// Rights by which their holder could put something else in an entry's place.
constexpr ACCESS_MASK kReplaceEntry = DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;
constexpr ACCESS_MASK kReplaceChildren = FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;
constexpr ACCESS_MASK kAddChildren = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | GENERIC_WRITE;

// The entry's owner and access list, read through a handle to the entry itself.
struct EntrySecurity {
  ScopedLocal<void> descriptor;  // holds what owner and dacl point into
  PSID owner = nullptr;
  PACL dacl = nullptr;
  bool folder = false;
};

bool ReadEntrySecurity(const std::wstring& path, EntrySecurity& security) {
  const ScopedHandle entry = OpenEntry(path, READ_CONTROL | FILE_READ_ATTRIBUTES, true);
  if (!entry.valid()) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(entry.get(), &info)) return false;
  security.folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const DWORD error = GetSecurityInfo(entry.get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                      &security.owner, nullptr, &security.dacl, nullptr, security.descriptor.put());
  SetLastError(error);
  return error == ERROR_SUCCESS;
}

// The length of the path's root ("C:\", "\\server\share\"); 0 when it has none.
size_t RootLength(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return 3;
  if (path.rfind(L"\\\\", 0) != 0) return 0;
  const size_t share = path.find(L'\\', 2);
  if (share == std::wstring::npos) return 0;
  const size_t end = path.find(L'\\', share + 1);
  return end == std::wstring::npos ? 0 : end + 1;
}

}  // namespace

Status Win32FileRemoval::RemoveFile(std::u16string_view path) {
  if (DeleteFileW(Wide(path).c_str())) return Status::Ok;
  return RemovalErrorStatus(GetLastError());
}

Status Win32FileRemoval::RemovePlainFileIn(std::u16string_view folder, std::u16string_view name) {
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return Status::AccessDenied;
  std::wstring folderPath = Wide(folder);
  if (!folderPath.empty() && folderPath.back() == L'\\') folderPath.pop_back();
  const ScopedHandle folderHandle = OpenEntry(folderPath, FILE_READ_ATTRIBUTES, true);
  if (!folderHandle.valid()) return RemovalErrorStatus(GetLastError());
  if (!IsPlain(folderHandle.get(), true)) return Status::AccessDenied;
  const ScopedHandle file = OpenEntry(folderPath + L"\\" + Wide(name), DELETE | FILE_READ_ATTRIBUTES, false);
  if (!file.valid()) return RemovalErrorStatus(GetLastError());
  if (!IsPlain(file.get(), false)) return Status::AccessDenied;
  const std::wstring folderFinal = HandleFinalPath(folderHandle.get()), fileFinal = HandleFinalPath(file.get());
  const size_t slash = fileFinal.rfind(L'\\');
  if (folderFinal.empty() || slash == std::wstring::npos ||
      CompareStringOrdinal(fileFinal.c_str(), int(slash), folderFinal.c_str(), int(folderFinal.size()), TRUE) !=
          CSTR_EQUAL)
    return Status::AccessDenied;
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  if (!SetFileInformationByHandle(file.get(), FileDispositionInfo, &disposition, sizeof disposition))
    return RemovalErrorStatus(GetLastError());
  return Status::Ok;
}

Status Win32FileRemoval::ShellDelete(std::u16string_view path) {
  if (path.find_first_of(u"*?") != std::u16string_view::npos) return Status::AccessDenied;
  std::wstring target = Wide(path);
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return RemovalErrorStatus(GetLastError());
  // The link itself: the shell has walked into a junction's target before.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    const BOOL removed = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? RemoveDirectoryW(target.c_str())
                                                                 : DeleteFileW(target.c_str());
    return removed ? Status::Ok : RemovalErrorStatus(GetLastError());
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) && !RemoveLinksBelow(target)) return Status::AccessDenied;
  std::wstring from = target;
  from.push_back(L'\0');  // a list of one path, ended by a second null
  SHFILEOPSTRUCTW request{};
  request.wFunc = FO_DELETE;
  request.pFrom = from.c_str();
  request.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR | FOF_NOERRORUI;
  const int result = SHFileOperationW(&request);
  if (result != 0 || request.fAnyOperationsAborted) return Status::Failed;
  return Status::Ok;
}

Status Win32FileRemoval::DeleteAtReboot(std::u16string_view path) {
  std::wstring target = Wide(path);
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return RemovalErrorStatus(GetLastError());
  if (!MoveFileExW(target.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return RemovalErrorStatus(GetLastError());
  return Status::Ok;
}

Status Win32FileRemoval::FinalPath(std::u16string_view path, std::u16string& finalPath) {
  finalPath.clear();
  std::wstring target = Wide(path);
  const bool folderForm = !target.empty() && target.back() == L'\\';
  const ScopedHandle entry(CreateFileW(target.c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!entry.valid()) return RemovalErrorStatus(GetLastError());
  std::wstring resolved = HandleFinalPath(entry.get());
  if (resolved.empty()) return Status::Failed;
  if (folderForm && resolved.back() != L'\\') resolved.push_back(L'\\');
  finalPath = FromWide(resolved);
  return Status::Ok;
}

Status Win32FileRemoval::OpenToUnelevated(std::u16string_view path, bool& open) {
  open = true;
  std::wstring target = Wide(path);
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  const size_t root = RootLength(target);
  if (root == 0 || target.size() <= root) return Status::Ok;
  EntrySecurity parent;
  if (!ReadEntrySecurity(target.substr(0, root), parent)) return Status::Ok;
  size_t end = root;
  while (end < target.size()) {
    end = target.find(L'\\', end + 1);
    if (end == std::wstring::npos) end = target.size();
    EntrySecurity element;
    if (!ReadEntrySecurity(target.substr(0, end), element)) {
      const DWORD error = GetLastError();
      // What is not there can be made only by whoever may add to its folder.
      if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return Status::Ok;
      open = LetsOthers(parent.dacl, kAddChildren);
      return Status::Ok;
    }
    if (!IsTrustedOrServiceOwner(element.owner) || LetsOthers(element.dacl, kReplaceEntry) ||
        LetsOthers(parent.dacl, kReplaceChildren))
      return Status::Ok;
    if (end == target.size() && element.folder && LetsOthers(element.dacl, kAddChildren)) return Status::Ok;
    parent = std::move(element);
  }
  open = false;
  return Status::Ok;
}

}  // namespace platform
