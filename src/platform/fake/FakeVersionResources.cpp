/*
 * Finds version records by folded path, once the file system confirms the file: a missing file
 * gives NotFound, a file without a record Failed.
 */
#include "platform/fake/FakeVersionResources.h"

#include "platform/fake/NameRules.h"

namespace platform {

Status FakeVersionResources::Read(std::u16string_view path, FileVersionInfo& info) {
  if (!FFiles.HoldsFile(path)) return Status::NotFound;
  auto it = FRecords.find(FoldName(path));
  if (it == FRecords.end()) return Status::Failed;
  info = it->second;
  return Status::Ok;
}

void FakeVersionResources::Set(std::u16string_view path, FileVersionInfo info) { FRecords[FoldName(path)] = std::move(info); }

}  // namespace platform
