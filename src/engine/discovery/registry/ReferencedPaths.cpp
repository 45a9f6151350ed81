#include "engine/discovery/registry/ReferencedPaths.h"

#include "data/InvalidFuzzySoftwareSearchElems.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/knowledge/names/NameElems.h"
#include "engine/knowledge/names/TermShapeTests.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/paths/PathElements.h"
#include "foundation/paths/PathValidity.h"
#include "foundation/text/TextShaping.h"

namespace {

// Subkeys may name twice as many texts before the parent judges the sum.
constexpr int32_t kChildLimit = 20;
const Text kPathValueNames[] = {u"Filename", u"Command", u"Path"};

// Cleaned, unquoted, and cut before a quote that is left: the program of a command line.
Text ReferencedText(platform::RegRoot root, TextView key, TextView name) {
  Text text = TrimCharsFromEnds(CleanRegValuePath(ReadKeyText(root, key, name)), u" \"", false, false);
  const size_t quote = text.find(u'"');
  if (quote != Text::npos) text = Trim(TextView(text).substr(0, quote));
  return text;
}

}  // namespace

TStringList GetRegKeyReferencedPaths(platform::RegRoot root, TextView key, int32_t depth, int32_t maxCount) {
  TStringList found;
  found.SetSorted(true);
  found.SetDuplicates(TDuplicates::dupIgnore);
  if (ContainsAddonWord(key) || !KeyOpens(root, key)) return found;

  // The default value may name the program rather than a path.
  const Text byDefault = ReferencedText(root, key, u"");
  if (!byDefault.empty() &&
      ((!InvalidFuzzySoftwareSearchElems_Exists(byDefault) && HasValidNameElem(byDefault)) ||
       IsValidItemPath(byDefault, false, false)))
    found.Add(byDefault);
  for (const Text& name : kPathValueNames) {
    const Text path = ReferencedText(root, key, name);
    if (!path.empty() && IsValidItemPath(path, false, false)) found.Add(path);
  }

  if (depth > 0) {
    const Text parent = TrimTrailingBackslashes(key);
    for (const Text& sub : KeySubKeyNames(root, key)) {
      for (const Text& text : GetRegKeyReferencedPaths(root, parent + u"\\" + sub, depth - 1, kChildLimit))
        found.Add(text);
      if (found.Count() > maxCount) break;
    }
  }
  if (found.Count() > maxCount) found.Clear();
  return found;
}
