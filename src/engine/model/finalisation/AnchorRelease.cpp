// A program's anchors after the cross-validation: one that lies in a folder or
// key another program holds, and this one does not, is that program's, and
// the removal would take it as this one's.
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/index/HeldContainers.h"
#include "engine/model/record/App.h"
#include "foundation/paths/PathElements.h"

namespace {

// Another program of the list holds the container and the item among its
// confirmed data. Only the container's holders are asked: a maker's folder has
// many, a program's own folder one.
bool HeldByAnother(const TApp& self, TextView container, TextView item) {
  for (const Text& id : HoldersOf(container)) {
    if (id == self.AppID()) continue;
    TApp* other = AppOfID(id);
    if (other != nullptr && other != &self && other->HasDataOrParentData(item, false)) return true;
  }
  return false;
}

}  // namespace

void TApp::ReleaseAnchorsHeldByOthers() {
  for (Text* anchor : {&FMainAppDir, &FMainExeFile}) {
    if (anchor->empty()) continue;
    const Text container = DeepestHeldContainer(*anchor);
    if (container.empty()) continue;
    const Text asContainer = TrimIncludeTrailingBackslash(container);
    if (FDirs.IndexOf(asContainer) >= 0 || FRegKeys.IndexOf(asContainer) >= 0) continue;
    if (HeldByAnother(*this, container, *anchor)) anchor->clear();
  }
}
