#include "engine/model/finalisation/FileDateTime.h"

#include "engine/knowledge/facts/AttributeMemo.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "platform/FileSystem.h"

namespace {

constexpr TDateTime kUnset = 10;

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
  TDateTime result = CreationOf(ReadAttributes(path));
  // A date that could not be read, or reads as unset, is read once more: from
  // the machine, as a kept read would only tell the same again.
  if (result < kUnset && !AttributeReadsKept()) result = CreationOf(ReadAttributes(path));
  return result < 0 ? 0 : result;
}
