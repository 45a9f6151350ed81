#include <windows.h>

#include <algorithm>

#include "platform/win32/Win32Machine.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

HKEY RootKey(RegRoot root) {
  switch (root) {
    case RegRoot::ClassesRoot: return HKEY_CLASSES_ROOT;
    case RegRoot::CurrentUser: return HKEY_CURRENT_USER;
    case RegRoot::LocalMachine: return HKEY_LOCAL_MACHINE;
    case RegRoot::Users: return HKEY_USERS;
    case RegRoot::CurrentConfig: return HKEY_CURRENT_CONFIG;
  }
  return HKEY_LOCAL_MACHINE;
}

Status FromError(LONG error) {
  switch (error) {
    case ERROR_SUCCESS: return Status::Ok;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return Status::NotFound;
    case ERROR_ACCESS_DENIED: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

REGSAM ViewFlag(RegView view) {
  switch (view) {
    case RegView::Key64: return KEY_WOW64_64KEY;
    case RegView::Key32: return KEY_WOW64_32KEY;
    case RegView::Default: return 0;
  }
  return 0;
}

class OpenKey {
 public:
  OpenKey(RegRoot root, std::u16string_view path, RegView view) {
    status_ = FromError(RegOpenKeyExW(RootKey(root), Wide(path).c_str(), 0, KEY_READ | ViewFlag(view), &key_));
  }
  ~OpenKey() {
    if (status_ == Status::Ok) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  Status status() const { return status_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
  Status status_;
};

// REG_SZ data may or may not carry its terminating null; MULTI_SZ ends with two.
std::u16string TextFromData(const std::vector<BYTE>& data, DWORD size) {
  size_t units = size / 2;
  auto* p = reinterpret_cast<const char16_t*>(data.data());
  while (units > 0 && p[units - 1] == 0) --units;
  return std::u16string(p, units);
}

// Installers that store a whole buffer leave garbage after the text's null.
std::u16string UpToNull(std::u16string text) {
  text.resize(std::min(text.find(u'\0'), text.size()));
  return text;
}

RegValue DecodeValue(std::u16string name, DWORD type, const std::vector<BYTE>& data, DWORD size) {
  RegValue value;
  value.name = std::move(name);
  value.type = static_cast<RegType>(type);
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: value.text = UpToNull(TextFromData(data, size)); break;
    case REG_MULTI_SZ: {
      std::u16string all = TextFromData(data, size);
      size_t start = 0;
      // The list ends at its first empty string.
      while (start < all.size() && all[start] != 0) {
        size_t end = all.find(u'\0', start);
        if (end == std::u16string::npos) end = all.size();
        value.strings.push_back(all.substr(start, end - start));
        start = end + 1;
      }
      break;
    }
    case REG_DWORD:
      if (size >= 4) value.number = *reinterpret_cast<const uint32_t*>(data.data());
      else value.bytes.assign(data.begin(), data.begin() + size);
      break;
    case REG_QWORD:
      if (size >= 8) value.number = *reinterpret_cast<const uint64_t*>(data.data());
      else value.bytes.assign(data.begin(), data.begin() + size);
      break;
    default: value.bytes.assign(data.begin(), data.begin() + size);
  }
  return value;
}

Status QueryValue(HKEY key, const wchar_t* name, std::u16string displayName, RegValue& value) {
  DWORD type = 0, size = 0;
  LONG error = RegQueryValueExW(key, name, nullptr, &type, nullptr, &size);
  std::vector<BYTE> data;
  // The value can grow between the two calls; ask again until it fits.
  while (error == ERROR_SUCCESS || error == ERROR_MORE_DATA) {
    data.assign(size + 4, 0);
    DWORD got = size;
    error = RegQueryValueExW(key, name, nullptr, &type, data.data(), &got);
    if (error == ERROR_SUCCESS) {
      value = DecodeValue(std::move(displayName), type, data, got);
      return Status::Ok;
    }
    size = got;
  }
  return FromError(error);
}

}  // namespace

Status Win32Registry::KeyExists(RegRoot root, std::u16string_view path, RegView view) {
  return OpenKey(root, path, view).status();
}

Status Win32Registry::EnumSubKeys(RegRoot root, std::u16string_view path, RegView view,
                                  std::vector<std::u16string>& names) {
  OpenKey key(root, path, view);
  if (key.status() != Status::Ok) return key.status();
  wchar_t name[256];  // key names are at most 255 characters
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    LONG error = RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) return Status::Ok;
    if (error != ERROR_SUCCESS) return FromError(error);
    names.push_back(FromWide(name, length));
  }
}

Status Win32Registry::EnumValues(RegRoot root, std::u16string_view path, RegView view, std::vector<RegValue>& values) {
  OpenKey key(root, path, view);
  if (key.status() != Status::Ok) return key.status();
  DWORD maxName = 0;
  if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName, nullptr,
                       nullptr, nullptr) != ERROR_SUCCESS)
    maxName = 16383;
  std::vector<wchar_t> name(maxName + 2);
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(name.size());
    LONG error = RegEnumValueW(key.get(), i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) return Status::Ok;
    if (error == ERROR_MORE_DATA) {  // a longer name was added meanwhile
      name.resize(name.size() * 2);
      --i;
      continue;
    }
    if (error != ERROR_SUCCESS) return FromError(error);
    RegValue value;
    if (QueryValue(key.get(), name.data(), FromWide(name.data(), length), value) == Status::Ok)
      values.push_back(std::move(value));
  }
}

Status Win32Registry::ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                                RegValue& value) {
  OpenKey key(root, path, view);
  if (key.status() != Status::Ok) return key.status();
  std::wstring wideName = Wide(name);
  return QueryValue(key.get(), wideName.c_str(), std::u16string(name), value);
}

}  // namespace platform
