#include "ui/applist/PathCaseCache.h"

#include "foundation/text/FastStringCaseUtils.h"
#include "platform/Machine.h"

const Text& TPathCaseCache::OnDisk(TextView path) {
  Text key = FastLowerCase(path);
  auto found = FKnown.find(key);
  if (found == FKnown.end()) {
    found = FKnown.emplace(std::move(key), platform::Current().files().OnDiskCase(path)).first;
  }
  return found->second;
}
