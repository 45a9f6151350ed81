#pragma once
// Taking paths apart (parent, last element, first element after the root,
// trailing backslashes), registry roots in short or long form, and display
// case. Folders and keys end with "\".
#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "platform/Registry.h"

Text ExtractParentPath(TextView path);
// The same as views into `path`, for walks that copy nothing.
TextView ExtractParentPathView(TextView path);
TextView ExtractLastPathElementView(TextView path);
TextView TrimTrailingBackslashesView(TextView path);
Text ExtractLastPathElement(TextView path);
Text ExtractPathElementAfterRoot(TextView path);
Text TrimTrailingBackslashes(TextView path);
Text TrimIncludeTrailingBackslash(TextView path);
// Looks up `path` and up to three of its parents with the list's own IndexOf
// (a string list, or any list that answers IndexOf alike).
template <class TList>
bool ListHasPathOrParent(const TList& list, TextView path) {
  if (list.IndexOf(path) >= 0) return true;
  Text current(path);
  for (int level = 0; level < 3; ++level) {
    current = ExtractParentPath(current);
    // The root has no parent; an empty entry is nobody's parent.
    if (current.empty()) return false;
    if (list.IndexOf(current) >= 0) return true;
  }
  return false;
}
Text PrettyPathCase(TextView path);
Text ShortRegistryRoot(TextView path);
// The empty text for a root without a name here (HKEY_CURRENT_CONFIG).
Text RegistryRootToName(platform::RegRoot root, bool longForm);
