#include <windows.h>

#include <algorithm>

#include "platform/Wildcard.h"
#include "platform/win32/Win32Machine.h"
#include "platform/win32/WideText.h"

namespace platform {

namespace {

int64_t FileTimeValue(const FILETIME& t) { return (int64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};

Status LastErrorStatus() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return Status::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return Status::AccessDenied;
    default: return Status::Failed;
  }
}

// Paths past MAX_PATH reach the API only in their "\\?\" form, which takes no
// "/" and no relative parts; shorter paths go as they are.
std::wstring ApiPath(std::u16string_view path) {
  std::wstring wide = Wide(path);
  bool drivePath = wide.size() >= 3 && wide[1] == L':' && (wide[2] == L'\\' || wide[2] == L'/');
  if (wide.size() < MAX_PATH - 12 || !drivePath) return wide;
  std::replace(wide.begin(), wide.end(), L'/', L'\\');
  return L"\\\\?\\" + wide;
}

DWORD Attributes(std::u16string_view path) { return GetFileAttributesW(ApiPath(path).c_str()); }

// The file system's own case folding, as it compares names.
bool SameNameChar(char16_t a, char16_t b) {
  auto wa = static_cast<wchar_t>(a), wb = static_cast<wchar_t>(b);
  return a == b || CompareStringOrdinal(&wa, 1, &wb, 1, TRUE) == CSTR_EQUAL;
}

}  // namespace

bool Win32FileSystem::FileExists(std::u16string_view path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32FileSystem::DirectoryExists(std::u16string_view path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<uint64_t> Win32FileSystem::FileSize(std::u16string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(ApiPath(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
  return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

Status Win32FileSystem::ListFolder(std::u16string_view folder, std::u16string_view pattern,
                                   std::vector<FileEntry>& entries) {
  std::wstring query = ApiPath(folder);
  if (!query.empty() && query.back() != L'\\' && query.back() != L'/') query += L'\\';
  query += Wide(pattern);
  WIN32_FIND_DATAW data;
  HANDLE h = FindFirstFileExW(query.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
  if (h == INVALID_HANDLE_VALUE) {
    // An existing folder with no match is an empty listing, not a failure.
    if (GetLastError() == ERROR_FILE_NOT_FOUND && DirectoryExists(folder)) return Status::Ok;
    return LastErrorStatus();
  }
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FileEntry e;
    e.name = FromWide(name);
    // The API matched the short name too ("*.exe" finds "setup.exe2").
    if (!MatchesWildcardWith(e.name, pattern, SameNameChar)) continue;
    e.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    e.attributes = data.dwFileAttributes;
    e.creationTime = FileTimeValue(data.ftCreationTime);
    e.lastWriteTime = FileTimeValue(data.ftLastWriteTime);
    entries.push_back(std::move(e));
  } while (FindNextFileW(h, &data));
  FindClose(h);
  return Status::Ok;
}

Status Win32FileSystem::ReadFileBytes(std::u16string_view path, std::string& bytes) {
  FileHandle f(CreateFileW(ApiPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

Status Win32FileSystem::WriteFileBytes(std::u16string_view path, const std::string& bytes) {
  FileHandle f(CreateFileW(ApiPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!f.valid()) return LastErrorStatus();
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(f.get(), bytes.data() + done, chunk, &wrote, nullptr)) return LastErrorStatus();
    done += wrote;
  }
  return Status::Ok;
}

}  // namespace platform
