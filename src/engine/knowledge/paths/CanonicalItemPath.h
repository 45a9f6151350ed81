#pragma once
// The one spelling of a file-system item that every protection test compares:
// Windows opens "c:\windows.\system32", "C:/Windows//System32",
// "\\?\c:\windows\system32" and "c:\window~1\system32" as the same folder, so a
// test on the text as written could be steered past by any of them.
#include "foundation/text/Text.h"

enum class TItemPathForm {
  Canonical,  // already in its one spelling (registry items and other texts too)
  Rewritten,  // its one spelling is in the out text
  Refused,    // "." or ".." elements, a stream, a device path, or a short name that cannot be expanded
};

// Elements lose trailing dots and blanks, "/" becomes "\", repeated
// separators collapse (the lead of a UNC path stays), a "\\?\" or "\\.\" drive
// path loses its prefix, and short (8.3) elements are expanded through the
// machine. Already canonical text costs one scan of its characters.
TItemPathForm CanonicalItemPath(TextView item, Text& canonical);
