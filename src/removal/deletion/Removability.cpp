// Which paths the removal's passes may touch at all.
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/deletion/RemovalScope.h"
#include "removal/review/ShowDataModel.h"

bool TShowDataModel::CannotBeRemoved(TextView Path) {
  const std::optional<Text> canonical = RemovableItemPath(Path);
  if (!canonical) {
    LOG(u"CannotBeRemoved x1: " + Text(Path));
    return false;
  }
  // A program's data, anchors included, go only when the list showed them.
  if (const TRemovalScope* scope = ActiveRemovalScope(); scope && !scope->Shows(*canonical)) {
    LOG(u"CannotBeRemoved, not listed: " + Text(Path));
    return false;
  }
  // Once the list is edited, what it showed is left to the pass over the list as it stands now.
  if (FMemDataModified && IsInMemData(Path)) {
    LOG(u"CannotBeRemoved x2: " + Text(Path));
    return false;
  }
  return true;
}

bool TShowDataModel::IsInMemData(TextView Path) {
  const Text path = FastTrimLowerCase(Path);
  if (FMemDataList.IndexOf(path) >= 0) return true;
  return ListHasPathOrParent(FMemDataList, ExtractPathFromText(path, true));
}
