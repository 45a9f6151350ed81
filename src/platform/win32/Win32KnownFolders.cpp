/*
 * Resolves standard folders to UTF-16 paths from three sources: the shell's known-folder query,
 * the registry for the native Program Files, and two direct system calls. Path picks the source by
 * folder, while ShellPath goes straight to the shell with the caller's identifier. The helpers
 * work in wide strings and report a Status. The caller's string is written only after success, so
 * a failed query leaves its earlier content in place.
 */
#include "platform/win32/Win32KnownFolders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

// The query runs without verification, so Ok means the shell knows the path, not that the folder
// is on disk. The pointer is tested before its first character is read, and an empty path counts
// as not resolved.
Status FromShell(REFKNOWNFOLDERID id, std::wstring& out) {
  ScopedTaskMemory<wchar_t> path;
  HRESULT hr = SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, path.put());
  const Status status = ShellFolderStatus(hr, path.valid() && path.get()[0] != L'\0');
  if (status == Status::Ok) out = path.get();
  return status;
}

// A 32-bit process is shown the 32-bit Program Files as "the" one; the
// machine's native folder is recorded in the registry's 64-bit view.
Status NativeProgramFiles(Registry& registry, std::wstring& out) {
  // Only a non-empty plain string is taken. A missing value, a failed read or another type, such
  // as one with unexpanded variables, falls back to the shell's answer.
  RegValue value;
  if (registry.ReadValue(RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", RegView::Key64,
                         u"ProgramFilesDir", value) == Status::Ok &&
      value.type == RegType::Sz && !value.text.empty()) {
    out = Wide(value.text);
    return Status::Ok;
  }
  return FromShell(FOLDERID_ProgramFiles, out);
}

// Both calls return the length without the terminator on success, but the needed size with it when
// the buffer is too small. With room for 261 characters, a 260-character path returns 260 and is
// kept, while a 300-character one returns 301 and is refused. Zero means the call itself failed.
Status FromCall(UINT (*call)(LPWSTR, UINT), std::wstring& out) {
  wchar_t buffer[MAX_PATH + 1];
  UINT n = call(buffer, MAX_PATH + 1);
  if (n == 0 || n > MAX_PATH) return Status::Failed;
  out.assign(buffer, n);
  return Status::Ok;
}

// The two system calls take buffer and size in opposite orders and use the Windows calling
// convention, so these wrappers give both the one signature FromCall expects.
UINT SystemFolder(LPWSTR buffer, UINT size) { return GetSystemDirectoryW(buffer, size); }
UINT TempFolder(LPWSTR buffer, UINT size) { return GetTempPathW(size, buffer); }

}  // namespace

// Every standard folder exists on a working system: one the shell cannot
// resolve is a failure to see it, never a folder that is absent.
Status ShellFolderStatus(long hr, bool gotPath) {
  // A success code alone is not enough: without a usable path the answer is Failed, so no caller
  // gets Ok with an empty folder.
  if (SUCCEEDED(hr)) return gotPath ? Status::Ok : Status::Failed;
  if (hr == E_ACCESSDENIED || hr == HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)) return Status::AccessDenied;
  return Status::Failed;
}

// Gives the path just as the shell returns it, without the trimming of trailing separators that
// Path does.
Status Win32KnownFolders::ShellPath(const GUID& id, std::u16string& path) {
  std::wstring out;
  const Status status = FromShell(id, out);
  if (status == Status::Ok) path = FromWide(out);
  return status;
}

Status Win32KnownFolders::Path(KnownFolder folder, std::u16string& path) {
  std::wstring out;
  // Stays Failed for a value that matches no case, so an unhandled folder is never reported as
  // found.
  Status status = Status::Failed;
  switch (folder) {
    case KnownFolder::Profile: status = FromShell(FOLDERID_Profile, out); break;
    case KnownFolder::LocalAppData: status = FromShell(FOLDERID_LocalAppData, out); break;
    case KnownFolder::RoamingAppData: status = FromShell(FOLDERID_RoamingAppData, out); break;
    case KnownFolder::ProgramData: status = FromShell(FOLDERID_ProgramData, out); break;
    case KnownFolder::ProgramFiles: status = NativeProgramFiles(FRegistry, out); break;
    case KnownFolder::ProgramFilesX86: status = FromShell(FOLDERID_ProgramFilesX86, out); break;
    case KnownFolder::Windows: status = FromShell(FOLDERID_Windows, out); break;
    case KnownFolder::System32: status = FromCall(SystemFolder, out); break;
    case KnownFolder::Temp: status = FromCall(TempFolder, out); break;
  }
  // Past this point trailing separators are dropped, since the temp path comes with one:
  // "C:\Temp\" becomes "C:\Temp". The limit of three characters keeps a drive root such as "C:\"
  // whole, as "C:" alone would mean the current folder on that drive.
  if (status != Status::Ok) return status;
  while (out.size() > 3 && (out.back() == L'\\' || out.back() == L'/')) out.pop_back();
  path = FromWide(out);
  return Status::Ok;
}

}  // namespace platform
