#pragma once
// `text` without the leading and trailing code units for which `trimmed` holds.
#include "foundation/text/Text.h"

template <typename Predicate>
TextView TrimWhileView(TextView text, Predicate trimmed) {
  size_t first = 0, last = text.size();
  while (first < last && trimmed(text[first])) ++first;
  while (last > first && trimmed(text[last - 1])) --last;
  return text.substr(first, last - first);
}

template <typename Predicate>
Text TrimWhile(TextView text, Predicate trimmed) {
  return Text(TrimWhileView(text, trimmed));
}
