/*
 * Boils a program's state down to colon-joined numbers, item counts and text lengths, without
 * reading any item's text back.
 */
#include "engine/model/record/App.h"

namespace {

Text JoinCounts(std::initializer_list<int64_t> counts) {
  Text joined;
  for (const int64_t count : counts) {
    // A number gives at least one digit, so only the first goes without a colon: 3, 0, 12 give
    // '3:0:12'.
    if (!joined.empty()) joined += u':';
    joined += IntToStr(count);
  }
  return joined;
}

}  // namespace

Text TApp::GetDataCountsState() const {
  return JoinCounts({FDirs.Count(), FFiles.Count(), FRegKeys.Count(), FRegEntries.Count(), FPotData_DIR.Count(),
                     FPotData_FILE.Count(), FPotData_KEY.Count(), FPotData_ENTRY.Count()});
}

Text TApp::GetStateHash(bool minimalState) const {
  const Text lengths =
      JoinCounts({Length(FAppName), Length(FAppNameNoVer), Length(FAppNameNoVerEx), Length(FAppPublisher),
                  Length(FAppPublisherEx), Length(FMainAppDir), Length(FMainExeFile), Length(FMainShortcut),
                  Length(FUninstallString)});
  // The full form puts the eight list counts before the nine lengths.
  return minimalState ? lengths : GetDataCountsState() + u":" + lengths;
}
