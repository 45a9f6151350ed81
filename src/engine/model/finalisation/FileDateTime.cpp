#include "engine/model/finalisation/FileDateTime.h"

#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "platform/FileSystem.h"

namespace {

TDateTime CreationOf(const TAttributeRead& read) {
  if (read.FStatus != platform::Status::Ok || read.FIsDirectory) return 0;
  return read.FCreationTime > 0 ? FileTimeToDateTime(read.FCreationTime) : 0;
}

}  // namespace

TDateTime FileTimeToDateTime(int64_t fileTime) {
  return static_cast<double>(fileTime) / platform::kFileTimeUnitsPerDay - platform::kDaysFrom1601To1899;
}

TDateTime GetFileDateTime(TextView path) {
  if (Length(path) <= 2 || !FileExistsCached(path)) return 0;
  TAttributeRead read = ReadAttributes(path);
  // A read that failed is tried once more; one that succeeded would only tell the same again.
  if (read.FStatus != platform::Status::Ok) read = ReadAttributes(path);
  const TDateTime result = CreationOf(read);
  return result < 0 ? 0 : result;
}
