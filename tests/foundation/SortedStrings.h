#pragma once
// A list's texts in sorted order, for comparing listings whose order the
// platform does not promise.
#include <algorithm>
#include <vector>

#include "foundation/containers/StringList.h"

inline std::vector<Text> SortedStrings(const TStringList& list) {
  std::vector<Text> texts = list.Strings();
  std::sort(texts.begin(), texts.end());
  return texts;
}
