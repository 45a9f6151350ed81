#include "platform/win32/Win32ProtectedFolders.h"

#include <windows.h>

#include "platform/win32/Win32Security.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

Status FolderErrorStatus(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

// Owned by administrators; administrators and SYSTEM get full control, passed
// on to everything inside; "P" keeps the parent's entries out. The second form
// leaves the owner to a process that may not name administrators: Verify then
// refuses the folder unless that owner is trusted all the same.
constexpr wchar_t kOwnedFolder[] = L"O:BAD:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";
constexpr wchar_t kFolderList[] = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

// False with the error when the folder could not be made (ERROR_ALREADY_EXISTS when it is there).
bool CreateWith(const std::wstring& path, const wchar_t* sddl, DWORD& error) {
  SddlAttributes attributes(sddl);
  if (!attributes.get()) {
    error = GetLastError();
    return false;
  }
  const bool created = CreateDirectoryW(path.c_str(), attributes.get()) != 0;
  error = created ? ERROR_SUCCESS : GetLastError();
  return created;
}

}  // namespace

Status Win32ProtectedFolders::Prepare(std::u16string_view path) {
  const std::wstring wide = Wide(path);
  DWORD error = ERROR_SUCCESS;
  // The list is set as the folder is made: there is no moment when others may write into it.
  if (!CreateWith(wide, kOwnedFolder, error) && error == ERROR_INVALID_OWNER)
    CreateWith(wide, kFolderList, error);
  if (error != ERROR_SUCCESS && error != ERROR_ALREADY_EXISTS) return FolderErrorStatus(error);
  return Verify(path);
}

Status Win32ProtectedFolders::Verify(std::u16string_view path) {
  // The folder itself, never what a link or junction in its place points to.
  const ScopedHandle folder(CreateFileW(Wide(path).c_str(), READ_CONTROL,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!folder.valid()) return FolderErrorStatus(GetLastError());
  BY_HANDLE_FILE_INFORMATION info{};
  const bool isFolder = GetFileInformationByHandle(folder.get(), &info) &&
                        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                        !(info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
  const bool secured = isFolder && SecuredForAdministrators(folder.get(), SE_FILE_OBJECT, true);
  return secured ? Status::Ok : Status::AccessDenied;
}

}  // namespace platform
