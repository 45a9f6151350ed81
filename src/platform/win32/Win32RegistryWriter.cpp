#include "platform/win32/Win32RegistryWriter.h"

#include <windows.h>

#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32RegKeys.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

// Opened, never created: RegOpenKeyExW fails on a missing key.
Status SetValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name, DWORD type,
                const void* data, DWORD size) {
  ScopedKey key;
  const Status opened =
      FromError(RegOpenKeyExW(RootKey(root), Wide(path).c_str(), 0, KEY_SET_VALUE | ViewFlag(view), key.put()));
  if (opened != Status::Ok) return opened;
  return FromError(RegSetValueExW(key.get(), Wide(name).c_str(), 0, type, static_cast<const BYTE*>(data), size));
}

}  // namespace

Status Win32RegistryWriter::SetText(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                                    std::u16string_view text) {
  const std::wstring wide = Wide(text);
  return SetValue(root, path, view, name, REG_SZ, wide.c_str(), static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

Status Win32RegistryWriter::SetNumber(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                                      uint32_t number) {
  const DWORD value = number;
  return SetValue(root, path, view, name, REG_DWORD, &value, sizeof value);
}

namespace {

using NtDeleteKeyFunction = LONG(NTAPI*)(HANDLE);

// Deletes the subkey `name` of `parent` after everything below it, in the view
// of `flag`. Every key is opened as itself: a link key goes alone, never its
// target's content, and goes through its own handle, as deleting it by name
// would follow it.
LONG DeleteTreeBelow(HKEY parent, const std::wstring& name, REGSAM flag) {
  static const auto ntDeleteKey =
      reinterpret_cast<NtDeleteKeyFunction>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtDeleteKey")));
  if (!ntDeleteKey) return ERROR_CALL_NOT_IMPLEMENTED;
  ScopedKey key;
  const LONG opened = RegOpenKeyExW(parent, name.c_str(), REG_OPTION_OPEN_LINK, KEY_ALL_ACCESS | flag, key.put());
  if (opened != ERROR_SUCCESS) return opened;
  // Always the first subkey: each deletion renumbers the rest.
  while (true) {
    wchar_t child[256];
    DWORD length = 256;
    const LONG listed = RegEnumKeyExW(key.get(), 0, child, &length, nullptr, nullptr, nullptr, nullptr);
    if (listed == ERROR_NO_MORE_ITEMS) break;
    if (listed != ERROR_SUCCESS) return listed;
    const LONG below = DeleteTreeBelow(key.get(), std::wstring(child, length), flag);
    if (below != ERROR_SUCCESS) return below;
  }
  const LONG status = ntDeleteKey(key.get());
  if (status >= 0) return ERROR_SUCCESS;
  return static_cast<DWORD>(status) == 0xC0000022 ? ERROR_ACCESS_DENIED : ERROR_CANTWRITE;
}

}  // namespace

Status Win32RegistryWriter::DeleteKeyTree(RegRoot root, std::u16string_view path, RegView view) {
  std::wstring key = Wide(path);
  while (!key.empty() && key.back() == L'\\') key.pop_back();
  if (key.empty()) return Status::AccessDenied;
  const size_t slash = key.rfind(L'\\');
  ScopedKey parent;
  const LONG opened = slash == std::wstring::npos
                          ? RegOpenKeyExW(RootKey(root), nullptr, 0, KEY_ALL_ACCESS | ViewFlag(view), parent.put())
                          : RegOpenKeyExW(RootKey(root), key.substr(0, slash).c_str(), 0,
                                          KEY_ALL_ACCESS | ViewFlag(view), parent.put());
  if (opened != ERROR_SUCCESS) return FromError(opened);
  return FromError(DeleteTreeBelow(parent.get(), slash == std::wstring::npos ? key : key.substr(slash + 1),
                                   ViewFlag(view)));
}

Status Win32RegistryWriter::DeleteValue(RegRoot root, std::u16string_view path, RegView view,
                                        std::u16string_view name) {
  ScopedKey key;
  const Status opened =
      FromError(RegOpenKeyExW(RootKey(root), Wide(path).c_str(), 0, KEY_SET_VALUE | ViewFlag(view), key.put()));
  if (opened != Status::Ok) return opened;
  return FromError(RegDeleteValueW(key.get(), Wide(name).c_str()));
}

}  // namespace platform
