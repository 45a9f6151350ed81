#pragma once
// Rewriting the first elements of a path in place, where building a new text
// from the head and the rest would allocate twice.
#include <cstddef>
#include <cstdint>

#include "foundation/text/Text.h"

// Where the text after the `n`-th "\" of `path` starts (0-based); path.size() + 1
// when it has fewer.
size_t StartAfterNthBackslash(TextView path, int32_t n);
// Puts `head` in place of path[keep, StartAfterNthBackslash(path, n)): in place of
// all the rest when the path has fewer.
void ReplacePathHead(Text& path, size_t keep, int32_t n, TextView head);
