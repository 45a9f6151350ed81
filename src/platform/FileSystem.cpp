/*
 * Answers existence, size and letter case through the virtual QueryAttributes and ListFolder, so
 * an implementation supplies only those. A failed query or listing is not passed on as an error.
 */
#include "platform/FileSystem.h"

#include <algorithm>

namespace platform {

bool FileSystem::FileExists(std::u16string_view path) {
  FileEntry info;
  return QueryAttributes(path, info) == Status::Ok && !info.IsDirectory();
}

bool FileSystem::DirectoryExists(std::u16string_view path) {
  FileEntry info;
  return QueryAttributes(path, info) == Status::Ok && info.IsDirectory();
}

std::optional<uint64_t> FileSystem::FileSize(std::u16string_view path) {
  FileEntry info;
  if (QueryAttributes(path, info) != Status::Ok || info.IsDirectory()) return std::nullopt;
  return info.size;
}

std::u16string FileSystem::OnDiskCase(std::u16string_view path) {
  // Only a drive path: a share's server and name are not listed.
  if (path.size() < 3 || path[1] != u':' || path[2] != u'\\') return std::u16string(path);
  std::u16string result(path.substr(0, 3));
  if (result[0] >= u'a' && result[0] <= u'z') result[0] = static_cast<char16_t>(result[0] - u'a' + u'A');
  size_t start = 3;
  while (start < path.size()) {
    // For "c:\windows\x", listing "C:\" for "windows" may give "Windows"; "x" is then looked up in
    // "C:\Windows\".
    const size_t end = std::min(path.find(u'\\', start), path.size());
    const std::u16string_view element = path.substr(start, end - start);
    std::vector<FileEntry> entries;
    const bool plain = !element.empty() && element.find_first_of(u"*?") == std::u16string_view::npos;
    // The element serves as the search pattern, so wildcards are kept out. A match of another
    // length, such as a long name found by its short form, would change the path and not just its
    // case.
    if (!plain || ListFolder(result, element, entries) != Status::Ok || entries.size() != 1 ||
        entries.front().name.size() != element.size()) {
      result.append(path.substr(start));
      return result;
    }
    result += entries.front().name;
    if (end < path.size()) result += u'\\';
    start = end + 1;
  }
  return result;
}

}  // namespace platform
