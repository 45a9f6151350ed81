#pragma once
// File dialog filters as the platform writes them, "description|pattern"
// pairs joined by "|" ("csv|*.csv"), and the system's form of the same list.
// Value types and pure functions.
#include <vector>

#include "foundation/text/Text.h"

namespace ui {

struct FileFilter {
  Text Description;
  Text Pattern;
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// A trailing description without a pattern, and empty pairs, are left out.
std::vector<FileFilter> ParseFileFilter(TextView filter);
// Each description and pattern ended by NUL, and one more NUL after the last;
// empty when there are no filters.
Text SystemFilterList(const std::vector<FileFilter>& filters);

}  // namespace ui
