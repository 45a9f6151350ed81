#include "engine/model/finalisation/FileDateTime.h"

#include "engine/knowledge/facts/FileExistence.h"
#include "platform/FileSystem.h"
#include "platform/Machine.h"

namespace {

constexpr TDateTime kUnset = 10;

TDateTime ReadCreation(TextView path) {
  platform::FileEntry entry;
  if (platform::Current().files().QueryAttributes(path, entry) != platform::Status::Ok || entry.IsDirectory())
    return 0;
  return entry.creationTime > 0 ? FileTimeToDateTime(entry.creationTime) : 0;
}

}  // namespace

TDateTime FileTimeToDateTime(int64_t fileTime) {
  return static_cast<double>(fileTime) / platform::kFileTimeUnitsPerDay - platform::kDaysFrom1601To1899;
}

TDateTime GetFileDateTime(TextView path) {
  if (Length(path) <= 2 || !FileExistsCached(path)) return 0;
  TDateTime result = ReadCreation(path);
  if (result < kUnset) result = ReadCreation(path);
  return result < 0 ? 0 : result;
}
