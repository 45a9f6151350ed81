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
  (void)platform::Current().files().LogicalDriveRoots(roots);  // the roots read before a failure still count
  TStringList list;
  for (size_t i = 0; i < roots.size() && i < 128; ++i) {
    const Text root = Trim(roots[i]);
    if (root.size() == 3) list.Add(root);
  }
  return list;
}

void FilterRootDirs(TStringList& list) {
  TStringList set = NewSortedSet();
  for (const Text& entry : list) {
    const Text text = FastTrimLowerCase(entry);
    if (text.size() > 3 && FastStartsWithAnyText(kSystemRootEntries, TextView(text).substr(3))) continue;
    set.Add(text);
  }
  list = std::move(set);
}
