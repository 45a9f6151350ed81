#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwchar>

#include "platform/Wildcard.h"
#include "platform/win32/ScopedHandles.h"
#include "platform/win32/Win32FolderCase.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

int64_t FileTimeValue(const FILETIME& t) { return (int64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }


Status ErrorStatus(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return Status::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

Status LastErrorStatus() { return ErrorStatus(GetLastError()); }

// Paths past MAX_PATH reach the API only in their "\\?\" form, which takes no
// "/" and no relative parts; shorter paths go as they are. Either way their
// folders in the case they have on disk, where that is known.
std::wstring ApiPath(std::u16string_view path) {
  std::wstring wide = FolderCase().Hint(Wide(path));
  if (wide.size() < MAX_PATH - 12) return wide;
  auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  const bool drivePath = wide.size() >= 3 && wide[1] == L':' && separator(wide[2]);
  // A share (\\server\share\...), but not a path already in a device form (\\?\, \\.\).
  const bool sharePath = separator(wide[0]) && separator(wide[1]) && wide[2] != L'?' && wide[2] != L'.';
  if (!drivePath && !sharePath) return wide;
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return drivePath ? L"\\\\?\\" + wide : L"\\\\?\\UNC\\" + wide.substr(2);
}

FileEntry EntryFrom(const WIN32_FIND_DATAW& data) {
  FileEntry e;
  e.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  e.attributes = data.dwFileAttributes;
  e.creationTime = FileTimeValue(data.ftCreationTime);
  e.lastWriteTime = FileTimeValue(data.ftLastWriteTime);
  return e;
}

// The file system's own case folding, as it compares names.
bool SameNameChar(char16_t a, char16_t b) {
  auto wa = static_cast<wchar_t>(a), wb = static_cast<wchar_t>(b);
  return a == b || CompareStringOrdinal(&wa, 1, &wb, 1, TRUE) == CSTR_EQUAL;
}

}  // namespace

Status Win32FileSystem::QueryAttributes(std::u16string_view path, FileEntry& info) {
  const std::wstring apiPath = ApiPath(path);
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExW(apiPath.c_str(), GetFileExInfoStandard, &data)) {
    info = FileEntry();
    info.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    info.attributes = data.dwFileAttributes;
    info.creationTime = FileTimeValue(data.ftCreationTime);
    info.lastWriteTime = FileTimeValue(data.ftLastWriteTime);
    return Status::Ok;
  }
  const DWORD error = GetLastError();
  // A file held open without sharing (a page file, a locked database) or one
  // whose own rights hide it still shows in its folder's listing.
  if ((error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) &&
      path.find_first_of(u"*?") == std::u16string_view::npos) {
    WIN32_FIND_DATAW found;
    ScopedFind h(FindFirstFileExW(apiPath.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
    if (h.valid()) {
      info = EntryFrom(found);
      return Status::Ok;
    }
  }
  return ErrorStatus(error);
}

Status Win32FileSystem::ListFolder(std::u16string_view folder, std::u16string_view pattern,
                                   std::vector<FileEntry>& entries) {
  std::u16string path(folder);
  if (!path.empty() && path.back() != u'\\' && path.back() != u'/') path += u'\\';
  const std::wstring query = ApiPath(path + std::u16string(pattern));
  WIN32_FIND_DATAW data;
  ScopedFind h(FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0));
  if (!h.valid()) {
    const DWORD error = GetLastError();
    // An existing folder with no match is an empty listing, not a failure.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES) {
      FileEntry self;
      Status status = QueryAttributes(folder, self);
      if (status == Status::Ok && !self.IsDirectory()) return Status::NotFound;
      return status;
    }
    return ErrorStatus(error);
  }
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    std::u16string text = FromWide(name);
    // The API matched the short name too ("*.exe" finds "setup.exe2").
    if (!MatchesWildcardWith(text, pattern, SameNameChar)) continue;
    FileEntry e = EntryFrom(data);
    e.name = std::move(text);
    entries.push_back(std::move(e));
  } while (FindNextFileW(h.get(), &data));
  // Only "no more files" is the end; anything else (a lost share, a folder
  // removed meanwhile) broke the listing off.
  const DWORD error = GetLastError();
  if (error == ERROR_NO_MORE_FILES) return Status::Ok;
  const Status status = ErrorStatus(error);
  return status == Status::NotFound ? Status::Failed : status;
}

Status Win32FileSystem::ReadFileBytes(std::u16string_view path, std::string& bytes) {
  ScopedHandle f(CreateFileW(ApiPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) return LastErrorStatus();
  bytes.clear();
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    // A read that fails midway (a locked range, a lost network share) is no whole file.
    if (!ReadFile(f.get(), buffer, sizeof buffer, &got, nullptr)) {
      Status status = LastErrorStatus();
      bytes.clear();
      return status == Status::NotFound ? Status::Failed : status;
    }
    if (got == 0) return Status::Ok;
    bytes.append(buffer, got);
  }
}

namespace {

// The content goes to a new file beside the target, named uniquely per
// process and call so that writers never meet, and short so that it fits
// wherever the target's name does.
std::u16string SiblingPath(std::u16string_view path) {
  static std::atomic<uint32_t> counter{0};
  const uint64_t unique = (uint64_t(GetCurrentProcessId()) << 32) | ++counter;
  std::u16string name = u"~sweepnova-";
  for (int shift = 60; shift >= 0; shift -= 4) name += u"0123456789abcdef"[(unique >> shift) & 0xF];
  const size_t slash = path.find_last_of(u"\\/");
  return std::u16string(path.substr(0, slash + 1)) + name + u".tmp";
}

Status WriteAll(HANDLE file, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr)) return LastErrorStatus();
    if (wrote == 0) return Status::Failed;
    done += wrote;
  }
  // On disk before the rename, so that a crash cannot leave an empty file in its place.
  return FlushFileBuffers(file) ? Status::Ok : LastErrorStatus();
}

}  // namespace

Status Win32FileSystem::WriteFileBytes(std::u16string_view path, const std::string& bytes) {
  if (path.empty() || path.back() == u'\\' || path.back() == u'/') return Status::NotFound;
  // A read-only file or a folder is never replaced (Windows' rename refuses
  // them too, but not every implementation of it does).
  const DWORD target = GetFileAttributesW(ApiPath(path).c_str());
  if (target != INVALID_FILE_ATTRIBUTES && (target & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
    return Status::AccessDenied;
  std::u16string sibling;
  Status status;
  {
    DWORD error = ERROR_FILE_EXISTS;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && error == ERROR_FILE_EXISTS; ++attempt) {
      sibling = SiblingPath(path);
      h = CreateFileW(ApiPath(sibling).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
      error = h == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    if (h == INVALID_HANDLE_VALUE) return ErrorStatus(error);
    ScopedHandle file(h);
    status = WriteAll(file.get(), bytes);
  }
  const std::wstring apiSibling = ApiPath(sibling);
  if (status == Status::Ok &&
      !MoveFileExW(apiSibling.c_str(), ApiPath(path).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    status = LastErrorStatus();
  if (status != Status::Ok) DeleteFileW(apiSibling.c_str());
  return status;
}

Status Win32FileSystem::LogicalDriveRoots(std::vector<std::u16string>& roots) {
  // A list of roots, each ended by a NUL, the whole ended by a second NUL.
  wchar_t buffer[1024];
  const DWORD n = GetLogicalDriveStringsW(1024, buffer);
  if (n == 0 || n > 1024) return LastErrorStatus();
  for (const wchar_t* p = buffer; *p; p += wcslen(p) + 1) roots.push_back(FromWide(p, wcslen(p)));
  return Status::Ok;
}

Status Win32FileSystem::LongPathName(std::u16string_view path, std::u16string& longPath) {
  const std::wstring wide = Wide(path);
  std::wstring buffer(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD n = GetLongPathNameW(wide.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return LastErrorStatus();
    if (n < buffer.size()) {
      longPath = FromWide(buffer.data(), n);
      return Status::Ok;
    }
    buffer.assign(n, L'\0');
  }
  return Status::Failed;
}

}  // namespace platform
