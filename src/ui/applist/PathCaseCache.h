#pragma once
// The folders the list shows, written as they stand on disk: the scan keeps
// some of them in lower case. Each folder is looked up once until Clear.
// User-interface thread only.
#include <unordered_map>

#include "foundation/text/Text.h"

class TPathCaseCache {
 public:
  // `path` in its on-disk case; a path that is not on a drive comes back as it is.
  const Text& OnDisk(TextView path);
  void Clear() { FKnown.clear(); }

 private:
  std::unordered_map<Text, Text> FKnown;
};
