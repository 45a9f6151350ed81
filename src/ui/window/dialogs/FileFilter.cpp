/*
 * Splits a filter string at each bar and takes the pieces two by two, then writes such pairs out
 * as one NUL-separated list.
 */
#include "ui/window/dialogs/FileFilter.h"

#include <algorithm>

namespace ui {

std::vector<FileFilter> ParseFileFilter(TextView filter) {
  std::vector<Text> parts;
  size_t start = 0;
  // With `<=` an empty last piece still counts: "a|" gives "a" and "", while an empty string gives
  // a single piece and so no pair.
  while (start <= filter.size()) {
    const size_t end = std::min(filter.find(u'|', start), filter.size());
    parts.emplace_back(filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<FileFilter> filters;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty() && parts[i + 1].empty()) continue;
    filters.push_back(FileFilter{parts[i], parts[i + 1]});
  }
  return filters;
}

Text SystemFilterList(const std::vector<FileFilter>& filters) {
  Text list;
  for (const FileFilter& f : filters) {
    list += f.Description;
    list += u'\0';
    list += f.Pattern;
    list += u'\0';
  }
  if (!list.empty()) list += u'\0';
  return list;
}

}  // namespace ui
