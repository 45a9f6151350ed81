// Which paths the removal's passes may touch at all.
#include "foundation/paths/CommandLinePaths.h"
#include "foundation/paths/PathElements.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "removal/deletion/RemovalGate.h"
#include "removal/review/ShowDataModel.h"

bool TShowDataModel::CannotBeRemoved(TextView Path) {
  if (!RemovableItemPath(Path)) {
    LOG(u"CannotBeRemoved x1: " + Text(Path));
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
