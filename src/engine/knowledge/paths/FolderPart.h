#pragma once
#include "foundation/text/Text.h"

// The text up to and including its last "\"; empty when it has none.
inline Text FolderPart(TextView path) {
  const size_t slash = path.rfind(u'\\');
  return slash == TextView::npos ? Text() : Text(path.substr(0, slash + 1));
}
