/*
 * Sums file sizes down a folder tree within a time budget, with one cache shared by file and
 * folder counts. A folder's count comes from the cache or is built from one listing: first its
 * files, then its subfolders by recursion, each given what is left of the time. Files met on the
 * way are cached singly, so a recount after a cut reuses them, while a folder's sum is kept only
 * when nothing below it was cut short.
 */
#include "engine/discovery/helpers/FolderSizes.h"

#include <utility>
#include <vector>

#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/paths/PathElements.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/runtime/Win64bitDetector.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

namespace {

// A folder asked for as a file must not answer, or poison, the folder's count.
// The kind's tag and the lower-cased path are written in one allocation.
Text SizeKey(char16_t kind, TextView path) {
  // "C:\A.txt" asked for as a file gives "f:c:\a.txt": the fill supplies the ":", so only the
  // first unit and the path are written over it.
  Text key(path.size() + 2, u':');
  key[0] = kind;
  FoldLowerInto(path, key.data() + 2);
  return key;
}
Text FileKey(TextView path) { return SizeKey(u'f', path); }
Text FolderKey(TextView folder) { return SizeKey(u'd', folder); }

int64_t EntrySize(bool isDirectory, uint64_t size) {
  // A size above INT64_MAX would turn negative in the cast, so it counts as 0.
  if (isDirectory || size > static_cast<uint64_t>(INT64_MAX)) return 0;
  return static_cast<int64_t>(size);
}

int64_t CacheFileSize(Text key, int64_t size) {
  (*GLOB_FileSizeCache)[std::move(key)] = size;
  return size;
}

uint64_t Now() { return platform::Current().clock().TickCount64(); }

}  // namespace

int64_t GetFileSizeCached(TextView path) {
  Text key = FileKey(path);
  const auto cached = GLOB_FileSizeCache->find(key);
  if (cached != GLOB_FileSizeCache->end()) return cached->second;
  TAttributeRead read;
  const bool seen = PassesInEitherView([&] {
    read = ReadAttributes(path);
    return read.FStatus == platform::Status::Ok;
  });
  // A path that could not be read is cached as 0 too, so it is not read again while the cache
  // holds it.
  return CacheFileSize(std::move(key), seen ? EntrySize(read.FIsDirectory, read.FSize) : 0);
}

namespace {

struct TDirSize {
  int64_t size = 0;
  bool whole = true;  // false when the budget or a failed listing cut the count short
};

// A count cut short is never kept: a later ask with time to spare counts
// again. Links (junctions, symbolic links) lead into other trees and are not entered.
TDirSize CountDirSize(TextView folder, int64_t budgetMs, int32_t depth) {
  const Text key = FolderKey(folder);
  const auto cached = GLOB_FileSizeCache->find(key);
  if (cached != GLOB_FileSizeCache->end()) return {cached->second, true};
  if (!DirExistsCached(folder)) return {0, true};

  const uint64_t start = Now();
  auto elapsed = [&] { return static_cast<int64_t>(Now() - start); };
  std::vector<platform::FileEntry> entries;
  TDirSize count;
  count.whole = platform::Current().files().ListFolder(folder, u"*", entries) == platform::Status::Ok;
  for (const platform::FileEntry& e : entries) {
    ProcessMessagesThrottled(u"GetDirSizeEx");
    // With a budget of 0 the first entry already stops the count, while an empty folder still
    // counts as whole.
    if (elapsed() >= budgetMs) {
      count.whole = false;
      break;
    }
    if (e.IsDirectory()) continue;
    // The name is joined directly, so the folder must come with its trailing backslash.
    const Text path = Text(folder) + e.name;
    Text fileKey = FileKey(path);
    const auto known = GLOB_FileSizeCache->find(fileKey);
    const int64_t fileSize =
        known != GLOB_FileSizeCache->end() ? known->second : CacheFileSize(std::move(fileKey), EntrySize(e.IsDirectory(), e.size));
    if (fileSize > 1) count.size += fileSize;
  }
  if (depth > 0)
    for (const platform::FileEntry& e : entries) {
      if (!e.IsDirectory() || (e.attributes & platform::attr::ReparsePoint) != 0) continue;
      if (elapsed() >= budgetMs) {
        count.whole = false;
        break;
      }
      // Of 500 ms with 120 gone, the subfolder gets 380; a cut inside it marks this count as cut
      // too.
      const TDirSize sub = CountDirSize(Text(folder) + e.name + u"\\", budgetMs - elapsed(), depth - 1);
      if (sub.size > 1) count.size += sub.size;
      count.whole = count.whole && sub.whole;
    }
  if (count.whole) (*GLOB_FileSizeCache)[key] = count.size;
  return count;
}

}  // namespace

int64_t GetDirSizeEx(TextView folder, int64_t budgetMs, int32_t depth) {
  return CountDirSize(folder, budgetMs, depth).size;
}

uint64_t GetDirSize(TextView folder, int64_t budgetMs) {
  GLOB_ProgressPath = Text(folder);
  return static_cast<uint64_t>(GetDirSizeEx(TrimIncludeTrailingBackslash(folder), budgetMs, 4));
}
