#include <windows.h>

#include <algorithm>

#include "platform/RegData.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/Win32RegKeys.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

class OpenKey {
 public:
  OpenKey(Win32ClassRoot& classRoot, RegRoot root, std::u16string_view path, RegView view) {
    std::wstring below = Wide(path);
    HKEY parent = RootKey(root);
    if (root == RegRoot::ClassesRoot && view == RegView::Key64) {
      if (HKEY opened = classRoot.View64()) {
        parent = opened;
        // The predefined key takes one leading backslash; below a handle it would name the namespace's root.
        if (!below.empty() && below.front() == L'\\') below.erase(0, 1);
      }
    }
    FStatus = FromError(RegOpenKeyExW(parent, below.c_str(), 0, KEY_READ | ViewFlag(view), FKey.put()));
  }
  Status status() const { return FStatus; }
  HKEY get() const { return FKey.get(); }

 private:
  ScopedKey FKey;
  Status FStatus;
};

// Room beyond the stated size, for text stored without its terminating null.
constexpr DWORD kSlack = 4;
// Most values fit: they are read in one call, not a size query and a read,
// as every call is a round trip to the registry's server under Wine.
constexpr DWORD kFirstRead = 512;
// In characters, without the terminating null.
constexpr DWORD kLongestValueName = 16383;

Status QueryValue(HKEY key, const wchar_t* name, std::u16string displayName, RegValue& value) {
  DWORD type = 0;
  DWORD size = kFirstRead;
  std::vector<uint8_t> data;
  LONG error = ERROR_MORE_DATA;
  // The value can grow between two calls; ask again, a few times, until it fits.
  for (int attempt = 0; attempt < 8 && error == ERROR_MORE_DATA; ++attempt) {
    data.assign(size + kSlack, 0);
    DWORD got = static_cast<DWORD>(data.size());
    error = RegQueryValueExW(key, name, nullptr, &type, data.data(), &got);
    if (error == ERROR_SUCCESS) {
      value = DecodeRegData(std::move(displayName), type, data.data(), got);
      return Status::Ok;
    }
    size = got;
  }
  return error == ERROR_MORE_DATA ? Status::Failed : FromError(error);
}

// The key's values over the first `filled` of `values`, each taking the place of one it held.
Status ListValues(Win32ClassRoot& classRoot, RegRoot root, std::u16string_view path, RegView view,
                  std::vector<RegValue>& values, size_t& filled) {
  OpenKey key(classRoot, root, path, view);
  if (key.status() != Status::Ok) return key.status();
  std::vector<wchar_t> name;
  std::vector<uint8_t> data;
  // Buffers as large as the key's longest name and data, so that one call reads
  // a value; a value that grew meanwhile sizes them again.
  auto size = [&]() {
    DWORD maxName = 0, maxData = 0;
    LONG error = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &maxName,
                                  &maxData, nullptr, nullptr);
    if (error != ERROR_SUCCESS) return error;
    name.assign(std::max<size_t>(name.size(), maxName + 1), L'\0');
    data.assign(std::max<size_t>(data.size(), maxData + kSlack), 0);
    return ERROR_SUCCESS;
  };
  if (LONG error = size(); error != ERROR_SUCCESS) return FromError(error);
  int resized = 0;
  for (DWORD i = 0;;) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    LONG error = RegEnumValueW(key.get(), i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
    if (error == ERROR_NO_MORE_ITEMS) return Status::Ok;
    if (error == ERROR_MORE_DATA && resized < 8) {
      ++resized;
      // At least double, should the key's figures lag behind the value that grew.
      name.resize(std::max<size_t>(name.size() * 2, 256));
      data.resize(std::max<size_t>(data.size() * 2, dataSize + kSlack));
      if (LONG infoError = size(); infoError != ERROR_SUCCESS) return FromError(infoError);
      continue;
    }
    // A value that cannot be read fails the enumeration: leaving it out would
    // make the key look emptier than it is.
    if (error != ERROR_SUCCESS) return error == ERROR_MORE_DATA ? Status::Failed : FromError(error);
    RegValue value = DecodeRegData(FromWide(name.data(), nameLength), type, data.data(), dataSize);
    if (filled < values.size())
      values[filled] = std::move(value);
    else
      values.push_back(std::move(value));
    ++filled;
    resized = 0;
    ++i;
  }
}

// Hands `add` each subkey's name, valid until the next.
template <typename Add>
Status ListSubKeyNames(Win32ClassRoot& classRoot, RegRoot root, std::u16string_view path, RegView view, Add add) {
  OpenKey key(classRoot, root, path, view);
  if (key.status() != Status::Ok) return key.status();
  wchar_t name[256];  // key names are at most 255 characters
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    LONG error = RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) return Status::Ok;
    if (error != ERROR_SUCCESS) return FromError(error);
    add(WideView(name, length));
  }
}

}  // namespace

Status Win32Registry::KeyExists(RegRoot root, std::u16string_view path, RegView view) {
  return OpenKey(FClassRoot, root, path, view).status();
}

Status Win32Registry::EnumSubKeys(RegRoot root, std::u16string_view path, RegView view,
                                  std::vector<std::u16string>& names) {
  return ListSubKeyNames(FClassRoot, root, path, view, [&names](std::u16string_view name) { names.emplace_back(name); });
}

Status Win32Registry::EnumSubKeyNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) {
  return ListSubKeyNames(FClassRoot, root, path, view, [&names](std::u16string_view name) { names.push_back(name); });
}

Status Win32Registry::EnumValues(RegRoot root, std::u16string_view path, RegView view, std::vector<RegValue>& values) {
  size_t filled = 0;
  const Status status = ListValues(FClassRoot, root, path, view, values, filled);
  values.resize(status == Status::Ok ? filled : 0);
  return status;
}

Status Win32Registry::EnumValueNames(RegRoot root, std::u16string_view path, RegView view, RegNameList& names) {
  OpenKey key(FClassRoot, root, path, view);
  if (key.status() != Status::Ok) return key.status();
  // Room for the longest name a value can have, rather than a round trip to
  // ask the key for its longest; without a data buffer no data is copied.
  std::vector<wchar_t> name(kLongestValueName + 1);
  for (DWORD i = 0;; ++i) {
    DWORD nameLength = static_cast<DWORD>(name.size());
    LONG error = RegEnumValueW(key.get(), i, name.data(), &nameLength, nullptr, nullptr, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) return Status::Ok;
    if (error != ERROR_SUCCESS) return error == ERROR_MORE_DATA ? Status::Failed : FromError(error);
    names.push_back(WideView(name.data(), nameLength));
  }
}

Status Win32Registry::ReadValue(RegRoot root, std::u16string_view path, RegView view, std::u16string_view name,
                                RegValue& value) {
  OpenKey key(FClassRoot, root, path, view);
  if (key.status() != Status::Ok) return key.status();
  std::wstring wideName = Wide(name);
  return QueryValue(key.get(), wideName.c_str(), std::u16string(name), value);
}

}  // namespace platform
