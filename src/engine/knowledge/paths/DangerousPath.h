#pragma once
// The gate before any folder, file, key or value is attributed to a program or
// removed: roots, Windows' own places and what every profile shares.
#include <cstdint>

#include "foundation/text/Text.h"

// True for a path or key that must never be attributed or removed. A text the
// rules cannot judge (no valid item path, a UNC path) is dangerous too; it adds
// one line to GLOB_DiagMessages.
bool IsDangerousPath(TextView path);
// As above for a caller that holds GetGenericPath(path) already.
bool IsDangerousPathWithGeneric(TextView path, TextView genericOfPath);
// As above for a caller that remembers its own answers: the text as asked is
// neither looked up nor kept (its generic form still is). `validItemPath`: the
// caller found IsValidItemPath(path, false, false), which holds the quick check too.
bool IsDangerousPathUnremembered(TextView path, TextView genericOfPath, bool validItemPath);

// What IsDangerousPath reads besides the path: the dangerous data (which grows
// during a scan), the system class prefixes and the built-in trees. Memos of
// answers built on IsDangerousPath hold on to them while these stay equal.
struct TDangerousPathInputs {
  const void* data = nullptr;
  uint64_t dataGeneration = 0;
  const void* classPrefixes = nullptr;
  const void* builtinTrees = nullptr;
  bool operator==(const TDangerousPathInputs&) const = default;
};
TDangerousPathInputs CurrentDangerousPathInputs();
