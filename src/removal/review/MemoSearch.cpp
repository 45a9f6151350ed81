// The search that narrows the memo to the lines holding any of the box's
// terms, the jump to one program's block, and the antivirus word test.
#include <memory>

#include "engine/knowledge/globals/MarkerSearches.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "foundation/containers/StringListTools.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "removal/review/ShowDataModel.h"

namespace {

// Clears the lock however the step ends.
class SearchLockScope {
 public:
  explicit SearchLockScope(bool& lock) : FLock(lock) { FLock = true; }
  ~SearchLockScope() { FLock = false; }
  SearchLockScope(const SearchLockScope&) = delete;
  SearchLockScope& operator=(const SearchLockScope&) = delete;

 private:
  bool& FLock;
};

}  // namespace

void TShowDataModel::edtFilterIncludeChange() { FHost.SearchTimer_SetEnabled(true); }

void TShowDataModel::tmrSearchTimer() {
  FHost.SearchTimer_SetEnabled(false);
  if (!FHost.Dialog_Visible()) return;
  if (FSearchLock) {
    FHost.SearchTimer_SetEnabled(true);
    return;
  }
  {
    SearchLockScope lock(FSearchLock);
    const Text boxText = FHost.Search_Text();
    if (Trim(boxText).empty()) {
      // An empty memo leaves nothing to put back, yet its search still ends.
      if (FSearchMode) EndSearch();
    } else {
      ApplySearch(boxText);
    }
  }
  ApplyMemoReadOnly();
  UpdateSummary();
}

void TShowDataModel::EndSearch() {
  FOpenAppDirEx.clear();
  FHost.Memo_SetText(FPreSearchData);
  FPreSearchData.clear();
  FSS_Pos.reset();
  FSS_Pos_Terms.clear();
  FSearchMode = false;
}

void TShowDataModel::ApplySearch(const Text& boxText) {
  if (FPreSearchData.empty()) FPreSearchData = FHost.Memo_Text();
  FSearchMode = true;
  // The memo turns read-only before its text is replaced.
  ApplyMemoReadOnly();
  if (boxText != FSS_Pos_Terms || !FSS_Pos) {
    FSS_Pos_Terms = boxText;
    FSS_Pos = std::make_unique<TFastStringSearch>(PatternListFromPipeText(boxText), true);
    FSS_Pos->InitForSearching();
  }
  TStringList all;
  all.SetText(FPreSearchData);
  TStringList result = SortedUniqueList();
  for (const Text& line : all)
    if (FSS_Pos->HasMatch(line)) result.Add(line);

  FOpenAppDirEx.clear();
  for (const Text& line : result) {
    if (FastContainsText(u"hkey_", line)) continue;
    const Text dir = ExpandPathDir(line);
    if (dir.empty()) continue;
    if (FOpenAppDirEx.empty()) {
      FOpenAppDirEx = dir;
    } else if (!FastSameText(dir, FOpenAppDirEx)) {
      FOpenAppDirEx.clear();
      break;
    }
  }
  FHost.Memo_SetText(result.GetText());
}

void TShowDataModel::imgSearchClick() { FHost.Search_Focus(); }

void TShowDataModel::cbSoftwareChange(int32_t selected) {
  if (!FHost.Dialog_Visible()) return;
  if (selected < 0 || selected >= static_cast<int32_t>(FFace.JumpItems.size())) {
    FHost.Memo_CaretToStart();
    return;
  }
  FFace.JumpIndex = selected;
  FHost.Memo_ScrollHome();
  const Text item = Trim(FFace.JumpItems[static_cast<size_t>(selected)]);
  if (item.empty()) return;
  const Text target = Tr(u"Software:", u"software.software") + u" " + item;
  FHost.Memo_KeepSelectionVisible();
  for (const Text& line : MemoLines()) {
    if (FastStartsText(target, Trim(line))) break;
    FHost.Memo_ScrollLineDown();
  }
}

bool TShowDataModel::SeemsLikeAV(TextView Str) {
  // The scan's start builds the word search; a test before any scan builds it here.
  if (GLOB_AntivirusWords == nullptr) InitAntivirusAndSystemAppSearch();
  return GLOB_AntivirusWords->HasMatch(Str);
}
