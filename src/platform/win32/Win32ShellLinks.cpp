#include "platform/win32/Win32ShellLinks.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/WideText.h"
#include "platform/win32/Win32FolderCase.h"

namespace platform {

namespace {

constexpr int kBuffer = 1024;

std::u16string Terminated(const wchar_t* buffer) { return FromWide(buffer, wcsnlen(buffer, kBuffer)); }

}  // namespace

Status Win32ShellLinks::Read(std::u16string_view linkPath, ShellLinkInfo& info) {
  info = {};
  std::wstring path = FolderCase().Hint(Wide(linkPath));
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return Status::NotFound;

  ComScope com;
  ComPtr<IShellLinkW> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())))
    return Status::Failed;
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return Status::Failed;
  // The UTF-16 path as it is: a trip through the ANSI code page would lose
  // characters outside it and could name another file.
  if (FAILED(file->Load(path.c_str(), STGM_READ))) return Status::Failed;

  wchar_t buffer[kBuffer];
  buffer[0] = 0;
  if (SUCCEEDED(link->GetPath(buffer, kBuffer, nullptr, SLGP_UNCPRIORITY))) info.target = Terminated(buffer);
  buffer[0] = 0;
  if (SUCCEEDED(link->GetArguments(buffer, kBuffer))) info.arguments = Terminated(buffer);
  buffer[0] = 0;
  if (SUCCEEDED(link->GetWorkingDirectory(buffer, kBuffer))) info.workingDirectory = Terminated(buffer);
  return Status::Ok;
}

}  // namespace platform
