/*
 * Plain text work for the shortcut and folder passes: names are cut out of strings, and no disc or
 * program list is consulted.
 */
#include "engine/discovery/passes/shortcuts/ShortcutNames.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

Text CleanShortcutName(TextView name) {
  Text clean = TrimToLettersPlus(name, false);
  if (FastStartsText(u"start ", clean)) clean.erase(0, 6);
  if (FastEndsText(u" shortcut", clean)) clean.resize(clean.size() - 9);
  // Cutting can bare new ends: "Start - Writer" becomes "- Writer", which this second trim turns
  // into "Writer".
  return TrimToLettersPlus(clean, false);
}

Text IconCacheTargetName(TextView target) {
  size_t cut = target.find(u'}');
  if (cut == TextView::npos) cut = target.rfind(u'\\');
  if (cut == TextView::npos || cut == 0) return Text();
  return Text(target.substr(cut + 1));
}

TProgramFolderNames ProgramFolderNames(TextView folder, TextView root) {
  TProgramFolderNames names;
  if (root.empty() || !FastStartsText(root, folder)) return names;
  TextView rest = folder.substr(root.size());
  for (Text* part : {&names.FFirst, &names.FSecond}) {
    while (!rest.empty() && rest.front() == u'\\') rest.remove_prefix(1);
    // With no further backslash the part takes all that is left, and the second part then stays
    // empty.
    const size_t slash = rest.find(u'\\');
    *part = Trim(rest.substr(0, slash));
    rest = slash == TextView::npos ? TextView() : rest.substr(slash);
  }
  return names;
}
