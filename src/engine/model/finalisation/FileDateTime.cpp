#include "engine/model/finalisation/FileDateTime.h"

#include "engine/knowledge/facts/FileExistence.h"
#include "platform/FileSystem.h"
#include "platform/Machine.h"

namespace {

constexpr double kFileTimeUnitsPerDay = 864000000000.0;
// From 1601-01-01, where file times start, to 1899-12-30, where date-times start.
constexpr double kDaysFrom1601To1899 = 109205.0;
constexpr TDateTime kUnset = 10;

TDateTime ReadCreation(TextView path) {
  platform::FileEntry entry;
  if (platform::Current().files().QueryAttributes(path, entry) != platform::Status::Ok || entry.IsDirectory())
    return 0;
  return entry.creationTime > 0 ? FileTimeToDateTime(entry.creationTime) : 0;
}

}  // namespace

TDateTime FileTimeToDateTime(int64_t fileTime) {
  return static_cast<double>(fileTime) / kFileTimeUnitsPerDay - kDaysFrom1601To1899;
}

TDateTime GetFileDateTime(TextView path) {
  if (Length(path) <= 2 || !FileExistsCached(path)) return 0;
  TDateTime result = ReadCreation(path);
  if (result < kUnset) result = ReadCreation(path);
  return result < 0 ? 0 : result;
}
