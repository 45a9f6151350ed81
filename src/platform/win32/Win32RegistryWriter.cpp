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

}  // namespace platform
