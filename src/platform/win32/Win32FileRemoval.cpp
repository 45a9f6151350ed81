/*
 * Removes files and folders, resolves paths and judges whether unelevated users could tamper with
 * a path. Where a swapped link or folder would matter, entries are opened first, and both the
 * checks and the deletion go through those handles, so they concern the same object. Windows error
 * codes are turned into Status values right after the failing call, before another call can change
 * them. The class holds no state, so its methods need no order.
 */
#include "platform/win32/Win32FileRemoval.h"

#include <windows.h>

#include <aclapi.h>

#include <vector>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32HandleDeletion.h"
#include "platform/win32/Win32Security.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

// False for a link or other reparse point, for the wrong kind of entry, and also when the handle
// cannot be queried.
bool IsPlain(HANDLE handle, bool folder) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  return ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == folder;
}

// Rights by which their holder could put something else in an entry's place.
constexpr ACCESS_MASK kReplaceEntry = DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;
// FILE_DELETE_CHILD on a folder allows removing an entry even when the entry's own list grants no
// DELETE.
constexpr ACCESS_MASK kReplaceChildren = FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER | GENERIC_ALL;
constexpr ACCESS_MASK kAddChildren = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | GENERIC_WRITE;

// The entry's owner and access list, read through a handle to the entry itself.
struct EntrySecurity {
  // Moving the struct hands over this allocation without relocating it, so the copied owner and
  // dacl pointers stay valid in the new holder.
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
  // GetSecurityInfo returns its error instead of setting it, while OpenToUnelevated reads
  // GetLastError.
  SetLastError(error);
  return error == ERROR_SUCCESS;
}

// The length of the path's root ("C:\", "\\server\share\"); 0 when it has none.
size_t RootLength(const std::wstring& path) {
  // C:\a gives 3 and \\srv\data\x gives 11. A share without a backslash after its name gives 0.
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
  // Only a single path element may pass; the colon would name a drive or an alternate stream. "."
  // and ".." get through here but fail IsPlain below, being folders.
  if (name.empty() || name.find_first_of(u"\\/:") != std::u16string_view::npos) return Status::AccessDenied;
  std::wstring folderPath = Wide(folder);
  if (!folderPath.empty() && folderPath.back() == L'\\') folderPath.pop_back();
  const ScopedHandle folderHandle = OpenEntry(folderPath, FILE_READ_ATTRIBUTES, true);
  if (!folderHandle.valid()) return RemovalErrorStatus(GetLastError());
  if (!IsPlain(folderHandle.get(), true)) return Status::AccessDenied;
  const ScopedHandle file =
      OpenEntry(folderPath + L"\\" + Wide(name), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, false);
  if (!file.valid()) return RemovalErrorStatus(GetLastError());
  if (!IsPlain(file.get(), false)) return Status::AccessDenied;
  // Compares where the two handles really lead: the file's final path up to its last backslash
  // must equal the folder's, ignoring case. This catches a folder exchanged between the two opens.
  const std::wstring folderFinal = HandleFinalPath(folderHandle.get()), fileFinal = HandleFinalPath(file.get());
  const size_t slash = fileFinal.rfind(L'\\');
  if (folderFinal.empty() || slash == std::wstring::npos ||
      CompareStringOrdinal(fileFinal.c_str(), int(slash), folderFinal.c_str(), int(folderFinal.size()), TRUE) !=
          CSTR_EQUAL)
    return Status::AccessDenied;
  return DeleteByHandle(file.get());
}

Status Win32FileRemoval::ShellDelete(std::u16string_view path) {
  if (path.find_first_of(u"*?") != std::u16string_view::npos) return Status::AccessDenied;
  std::wstring target = Wide(path);
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  return DeleteTreeByHandle(target);
}

Status Win32FileRemoval::DeleteAtReboot(std::u16string_view path) {
  std::wstring target = Wide(path);
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  // A missing entry is reported now instead of being registered for removal.
  if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES) return RemovalErrorStatus(GetLastError());
  // The null destination means delete. Ok says only that the removal is scheduled; the entry is
  // still there.
  if (!MoveFileExW(target.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return RemovalErrorStatus(GetLastError());
  return Status::Ok;
}

Status Win32FileRemoval::FinalPath(std::u16string_view path, std::u16string& finalPath) {
  finalPath.clear();
  std::wstring target = Wide(path);
  // A trailing backslash in the request is carried over to the result, so a path given as a folder
  // stays in that form.
  const bool folderForm = !target.empty() && target.back() == L'\\';
  const ScopedHandle entry = OpenEntry(target, FILE_READ_ATTRIBUTES, true);
  if (!entry.valid()) return RemovalErrorStatus(GetLastError());
  std::wstring resolved = HandleFinalPath(entry.get());
  if (resolved.empty()) return Status::Failed;
  if (folderForm && resolved.back() != L'\\') resolved.push_back(L'\\');
  finalPath = FromWide(resolved);
  return Status::Ok;
}

Status Win32FileRemoval::OpenToUnelevated(std::u16string_view path, bool& open) {
  // Every early return leaves this true, so a path without a root, or an element whose security
  // cannot be read, counts as open. Only a walk through all elements, or a missing element in a
  // closed folder, makes it false.
  open = true;
  std::wstring target = Wide(path);
  while (target.size() > 3 && target.back() == L'\\') target.pop_back();
  const size_t root = RootLength(target);
  if (root == 0 || target.size() <= root) return Status::Ok;
  EntrySecurity parent;
  if (!ReadEntrySecurity(target.substr(0, root), parent)) return Status::Ok;
  size_t end = root;
  while (end < target.size()) {
    // Each pass takes in one more element: C:\a\b is examined as C:\a, then C:\a\b, with the
    // folder above kept in `parent`.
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
    // An entry can be exchanged through its owner, its own rights, or the right to delete children
    // of its parent, so all three are tested.
    if (!IsTrustedOrServiceOwner(element.owner) || LetsOthers(element.dacl, kReplaceEntry) ||
        LetsOthers(parent.dacl, kReplaceChildren))
      return Status::Ok;
    // Adding entries counts only for the last folder. Higher up it does no harm, as the next
    // element already exists and cannot be replaced.
    if (end == target.size() && element.folder && LetsOthers(element.dacl, kAddChildren)) return Status::Ok;
    parent = std::move(element);
  }
  open = false;
  return Status::Ok;
}

}  // namespace platform
