/*
 * Finds where a path's tail starts by counting backslashes, and swaps what precedes it for a new
 * head.
 */
#include "foundation/paths/PathHead.h"

size_t StartAfterNthBackslash(TextView path, int32_t n) {
  size_t from = 0;
  for (; n > 0; --n) {
    const size_t p = path.find(u'\\', from);
    if (p == TextView::npos) return path.size() + 1;
    from = p + 1;
  }
  return from;
}

void ReplacePathHead(Text& path, size_t keep, int32_t n, TextView head) {
  const size_t from = StartAfterNthBackslash(path, n);
  if (from > path.size()) {
    path.resize(keep);
    path.append(head);
  } else {
    // `keep` must not exceed `from`, or the unsigned difference wraps.
    path.replace(keep, from - keep, head);
  }
}
