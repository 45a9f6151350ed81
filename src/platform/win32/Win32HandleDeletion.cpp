#include "platform/win32/Win32HandleDeletion.h"

#include <winternl.h>

#include <vector>

namespace platform {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Enough to list a folder, clear a read-only mark and delete.
constexpr ACCESS_MASK kTreeAccess =
    DELETE | FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
// A file whose data its access list keeps from us may still be ours to delete.
constexpr ACCESS_MASK kDeleteAccess = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
// Windows 10's deletion form, which the headers show only to programs built for it alone.
constexpr auto kFileDispositionInfoEx = FILE_INFO_BY_HANDLE_CLASS(21);
constexpr DWORD kDispositionDelete = 0x1, kDispositionPosixSemantics = 0x2, kDispositionIgnoreReadOnly = 0x10;
// Deeper trees are not made by programs; a planted one must not exhaust the stack.
constexpr int kMaxDepth = 1000;

ScopedHandle OpenChild(HANDLE folder, const std::wstring& name, ACCESS_MASK access, DWORD& error) {
  UNICODE_STRING objectName;
  objectName.Buffer = const_cast<PWSTR>(name.c_str());
  objectName.Length = objectName.MaximumLength = USHORT(name.size() * sizeof(wchar_t));
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &objectName, OBJ_CASE_INSENSITIVE, folder, nullptr);
  IO_STATUS_BLOCK io{};
  HANDLE child = nullptr;
  const NTSTATUS status =
      NtCreateFile(&child, access, &attributes, &io, nullptr, 0, kShareAll, FILE_OPEN,
                   FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT | FILE_SYNCHRONOUS_IO_NONALERT, nullptr, 0);
  if (status < 0) {
    error = RtlNtStatusToDosError(status);
    return ScopedHandle();
  }
  return ScopedHandle(child);
}

ScopedHandle OpenChildForDeletion(HANDLE folder, const std::wstring& name, DWORD& error) {
  ScopedHandle child = OpenChild(folder, name, kTreeAccess, error);
  if (!child.valid() && error == ERROR_ACCESS_DENIED) child = OpenChild(folder, name, kDeleteAccess, error);
  return child;
}

// The names in the folder, read through its handle; false (and the error) when the listing broke off.
bool ListChildren(HANDLE folder, std::vector<std::wstring>& names, DWORD& error) {
  std::vector<LONGLONG> buffer(8192);  // 64 KiB, aligned as the entries need
  FILE_INFO_BY_HANDLE_CLASS request = FileIdBothDirectoryRestartInfo;
  for (;;) {
    if (!GetFileInformationByHandleEx(folder, request, buffer.data(), DWORD(buffer.size() * sizeof(LONGLONG)))) {
      error = GetLastError();
      // A folder without even "." and ".." (some file systems' way) answers "no such file" at once.
      return error == ERROR_NO_MORE_FILES ||
             (error == ERROR_FILE_NOT_FOUND && request == FileIdBothDirectoryRestartInfo);
    }
    request = FileIdBothDirectoryInfo;
    const BYTE* at = reinterpret_cast<const BYTE*>(buffer.data());
    for (;;) {
      const auto* entry = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(at);
      std::wstring name(entry->FileName, entry->FileNameLength / sizeof(wchar_t));
      if (name != L"." && name != L"..") names.push_back(std::move(name));
      if (entry->NextEntryOffset == 0) break;
      at += entry->NextEntryOffset;
    }
  }
}

// The opened entry: a file or link itself, a folder once its content went.
Status DeleteOpened(HANDLE entry, int depth) {
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(entry, FileBasicInfo, &basic, sizeof basic))
    return RemovalErrorStatus(GetLastError());
  if ((basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    if (depth >= kMaxDepth) return Status::Failed;
    std::vector<std::wstring> names;
    DWORD error = 0;
    Status worst = ListChildren(entry, names, error) ? Status::Ok : RemovalErrorStatus(error);
    for (const std::wstring& name : names) {
      const ScopedHandle child = OpenChildForDeletion(entry, name, error);
      const Status one = child.valid() ? DeleteOpened(child.get(), depth + 1) : RemovalErrorStatus(error);
      if (one != Status::Ok && one != Status::NotFound) worst = one;
    }
    if (worst != Status::Ok) return worst;
  }
  return DeleteByHandle(entry);
}

}  // namespace

Status RemovalErrorStatus(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

std::wstring HandleFinalPath(HANDLE handle) {
  std::wstring path(32768, L'\0');
  const DWORD n = GetFinalPathNameByHandleW(handle, path.data(), DWORD(path.size()), FILE_NAME_NORMALIZED);
  if (n == 0 || n >= path.size()) return std::wstring();
  path.resize(n);
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + path.substr(7);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

ScopedHandle OpenEntry(const std::wstring& path, DWORD access, bool folder) {
  return ScopedHandle(CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT | (folder ? FILE_FLAG_BACKUP_SEMANTICS : 0), nullptr));
}

Status DeleteByHandle(HANDLE entry) {
  DWORD flags = kDispositionDelete | kDispositionPosixSemantics | kDispositionIgnoreReadOnly;
  if (SetFileInformationByHandle(entry, kFileDispositionInfoEx, &flags, sizeof flags)) return Status::Ok;
  // Systems and volumes without that form take the plain one, which refuses a read-only entry.
  FILE_BASIC_INFO basic{};
  const bool readOnly = GetFileInformationByHandleEx(entry, FileBasicInfo, &basic, sizeof basic) &&
                        (basic.FileAttributes & FILE_ATTRIBUTE_READONLY);
  FILE_BASIC_INFO attributesOnly{};  // zero times stay as they are
  if (readOnly) {
    attributesOnly.FileAttributes = (basic.FileAttributes & ~FILE_ATTRIBUTE_READONLY) ?: FILE_ATTRIBUTE_NORMAL;
    (void)SetFileInformationByHandle(entry, FileBasicInfo, &attributesOnly, sizeof attributesOnly);
  }
  FILE_DISPOSITION_INFO plain{TRUE};
  if (SetFileInformationByHandle(entry, FileDispositionInfo, &plain, sizeof plain)) return Status::Ok;
  const DWORD error = GetLastError();
  if (readOnly) {
    attributesOnly.FileAttributes = basic.FileAttributes;
    (void)SetFileInformationByHandle(entry, FileBasicInfo, &attributesOnly, sizeof attributesOnly);
  }
  return RemovalErrorStatus(error);
}

Status DeleteTreeByHandle(const std::wstring& path) {
  ScopedHandle top = OpenEntry(path, kTreeAccess, true);
  if (!top.valid() && GetLastError() == ERROR_ACCESS_DENIED) top = OpenEntry(path, kDeleteAccess, true);
  if (!top.valid()) return RemovalErrorStatus(GetLastError());
  const std::wstring finalPath = HandleFinalPath(top.get());
  if (finalPath.empty() || CompareStringOrdinal(finalPath.c_str(), int(finalPath.size()), path.c_str(),
                                                int(path.size()), TRUE) != CSTR_EQUAL)
    return Status::AccessDenied;
  return DeleteOpened(top.get(), 0);
}

}  // namespace platform
