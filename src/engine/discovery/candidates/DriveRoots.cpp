#include "engine/discovery/candidates/DriveRoots.h"

#include "engine/discovery/context/ContextListing.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

const Text kSystemRootEntries[] = {u" ",       u"$rec",          u"$back",    u"$sys",          u"$res",
                                   u"recycle", u"system volume", u"windows.", u"windows\\system"};

}  // namespace

TStringList GetLogicalDriveRoots() {
  std::vector<std::u16string> roots;
  (void)platform::Current().files().LogicalDriveRoots(roots);  // a failure lists no drive
  TStringList list;
  for (size_t i = 0; i < roots.size() && i < 128; ++i) {
    const Text root = Trim(roots[i]);
    if (root.size() == 3) list.Add(root);
  }
  return list;
}

void FilterRootDirs(TStringList& list) {
  // Gathered first and placed in one pass: adding one at a time shifts the set's tail each time.
  // The entries are the list's own, trimmed and lowered where they lie rather than copied.
  TStringList kept;
  for (Text& text : list.TakeStrings()) {
    const TextView trimmed = FastTrimmedView(text);
    if (trimmed.size() != text.size()) text = Text(trimmed);
    FastLowerCaseInPlace(text);
    if (text.size() > 3 && FastStartsWithAnyText(kSystemRootEntries, TextView(text).substr(3))) continue;
    kept.Add(std::move(text));
  }
  TStringList set = NewSortedSet();
  set.AddStrings(std::move(kept));
  list = std::move(set);
}
