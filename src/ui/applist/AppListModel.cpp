/*
 * Keeps the list's rows in one vector and runs two passes over it: a state pass that counts shown
 * and selected rows and settles the focus, and a layout pass that applies the search terms and
 * stacks the shown rows from top to bottom. Bulk changes hold the update lock, whose last release
 * starts both passes; mouse and key input changes marks and runs the state pass directly. The
 * layout pass is skipped while its fingerprint is unchanged. Rebuild does nothing until the owner
 * has set a minimum row width and released the handler lock, which starts out held.
 */
#include "ui/applist/AppListModel.h"

#include <algorithm>

#include "foundation/search/FastStringSearchUtils.h"
#include "ui/applist/AppListTerms.h"

namespace {

// A hidden row that is selected counts as unselected here, so asking for ssUnselectedOnly with
// hidden rows included returns it too.
bool MatchesStatus(const TAppListRow& row, TSelectionStatus status) {
  return status == ssAny || (status == ssSelectedOnly) == row.SelectedAndShown();
}

}  // namespace

TAppListModel::TAppListModel() = default;

// --- Rows ---------------------------------------------------------------------

void TAppListModel::Add(const TAppListItem& newItem) {
  TAppListRow row;
  row.ItemIdx = FCurItemIdx++;
  row.RefData = newItem;
  // A provisional place below the lowest shown row's top keeps the rows in order before the first
  // layout: with a padding of 5, three rows added under an update lock get tops 5, 10 and 15.
  int32_t top = PaddingVertical;
  for (const TAppListRow& other : FData)
    if (other.Shown()) top = std::max(top, other.Top + PaddingVertical);
  row.Top = top;
  row.Height = RowHeight();
  FData.push_back(std::move(row));
  FCountAll = static_cast<int32_t>(FData.size());
  if (FLock_Update == 0) Rebuild(false);
}

void TAppListModel::Clear() {
  BeginUpdate();
  FData.clear();
  // Without a stored fingerprint the next layout pass cannot be skipped, even if the new rows give
  // the same figures as the old ones.
  FLastRebuild_FSF.clear();
  FLastClickedItem = -1;
  FItemFocused.AppID.clear();
  FLastOnChangeState.clear();
  FCurItemIdx = 0;
  FCountAll = FCountVisible = FCountSelected = 0;
  EndUpdate(false);
}

void TAppListModel::SelectAll() {
  BeginUpdate();
  for (TAppListRow& row : FData) {
    row.Focused = false;
    // Hidden rows keep the mark they had; SelectNone by contrast clears them too.
    if (row.Shown()) row.Selected = true;
  }
  EndUpdate(false);
}

void TAppListModel::SelectNone() {
  BeginUpdate();
  for (TAppListRow& row : FData) row.Focused = false, row.Selected = false;
  EndUpdate(false);
}

void TAppListModel::SelectInverse() {
  BeginUpdate();
  for (TAppListRow& row : FData) {
    row.Focused = false;
    if (row.Shown()) row.Selected = !row.Selected;
  }
  EndUpdate(false);
}

// A state pass leaves at most one shown row focused, so the search ends at the first one found.
// Callers about to focus another row pass true and run UpdateRowStates themselves.
void TAppListModel::FocusNone(bool doNotRebuild) {
  if (FCountFocused == 0) return;
  bool cleared = false;
  for (TAppListRow& row : FData) {
    if (!row.Focused) continue;
    row.Focused = false;
    cleared = true;
    break;
  }
  FCountFocused = 0;
  if (cleared && !doNotRebuild) UpdateRowStates(0);
}

void TAppListModel::FocusFirstSelected() {
  for (TAppListRow& row : FData) row.Focused = false;
  for (TAppListRow& row : FData) {
    if (!row.Selected) continue;
    row.Focused = true;
    break;
  }
  UpdateRowStates(0);
}

void TAppListModel::Sort() {
  if (!OnCompare) return;
  BeginUpdate();
  ++FLock_HandlersInt;
  // A merge sort stays within its range whatever the compare answers.
  std::stable_sort(FData.begin(), FData.end(), [this](const TAppListRow& a, const TAppListRow& b) {
    return OnCompare(a.RefData, b.RefData) < 0;
  });
  // The rows take their new places at the next layout pass.
  ++FSortGeneration;
  --FLock_HandlersInt;
  EndUpdate(false);
}

void TAppListModel::EndUpdate(bool forceRebuildIfUnlocked) {
  if (FLock_Update <= 0) return;
  // Only the outermost release rebuilds; while the handler lock is held, that is left to
  // EndHandlerLocks.
  if (--FLock_Update == 0 && !FLock_Handlers) Rebuild(forceRebuildIfUnlocked);
}

// The handler lock is a flag, not a count: one call releases it however often it was set.
void TAppListModel::EndHandlerLocks(bool doRebuild) {
  if (!FLock_Handlers) return;
  FLock_Handlers = false;
  if (FLock_Update == 0) Rebuild(doRebuild);
}

TAppListRow* TAppListModel::FindRow(TextView appID) {
  for (TAppListRow& row : FData)
    if (row.RefData.AppID == appID) return &row;
  return nullptr;
}

// Changes the mark only: counts and places follow at the next pass, so a caller can mark many rows
// and rebuild once.
bool TAppListModel::SetFilteredStatus(TextView appID, bool hidden) {
  TAppListRow* row = FindRow(appID);
  if (row == nullptr) return false;
  const bool changed = row->HiddenByFiltersExt != hidden;
  row->HiddenByFiltersExt = hidden;
  row->LastFilterVisUpdState.clear();
  return changed;
}

void TAppListModel::SetIconIndex(TextView appID, int32_t iconIndex) {
  if (TAppListRow* row = FindRow(appID)) row->RefData.IconIndex = iconIndex;
}

void TAppListModel::SetItemData(const TAppListItem& item) {
  TAppListRow* row = FindRow(item.AppID);
  if (row == nullptr) return;
  row->RefData = item;
  RowDataChanged(*row);
}

void TAppListModel::SetItemSize(TextView appID, uint64_t sizeInt, TextView sizeStr) {
  TAppListRow* row = FindRow(appID);
  if (row == nullptr) return;
  row->RefData.SizeInt = sizeInt;
  row->RefData.SizeStr = Text(sizeStr);
  RowDataChanged(*row);
}

void TAppListModel::RowDataChanged(TAppListRow& row) {
  // The emptied key makes the next layout pass test the row's new texts against the terms; nothing
  // is laid out here.
  row.LastFilterVisUpdState.clear();
  if (OnItemDataChanged) OnItemDataChanged();
}

// --- Queries ------------------------------------------------------------------

std::vector<TAppListItem> TAppListModel::GetItems(TSelectionStatus status, bool alsoHidden) const {
  std::vector<TAppListItem> items;
  for (const TAppListRow& row : FData)
    if ((alsoHidden || row.Shown()) && MatchesStatus(row, status)) items.push_back(row.RefData);
  return items;
}

TStringList TAppListModel::GetItemsAppIDs(TSelectionStatus status, bool alsoHidden) const {
  TStringList ids;
  for (const TAppListRow& row : FData)
    if ((alsoHidden || row.Shown()) && MatchesStatus(row, status)) ids.Add(row.RefData.AppID);
  return ids;
}

TAppListItem TAppListModel::FindListItem(TextView searchTerm) const {
  for (const TAppListRow& row : FData)
    if (row.Shown() && (FastSameText(row.RefData.AppName, searchTerm) || FastSameText(row.RefData.AppDesc, searchTerm)))
      return row.RefData;
  return {};
}

TAppListItem TAppListModel::FindListItemByAppId(TextView appID) const {
  for (const TAppListRow& row : FData)
    if (row.RefData.AppID == appID) return row.RefData;
  return {};
}

// Goes by Top rather than by vector position, so it also works on the provisional places that Add
// gives.
TAppListItem TAppListModel::GetBottomItem() const {
  const TAppListRow* bottom = nullptr;
  for (const TAppListRow& row : FData)
    if (row.Shown() && row.Top > 0 && (!bottom || row.Top > bottom->Top)) bottom = &row;
  return bottom ? bottom->RefData : TAppListItem{};
}

// --- Passes -------------------------------------------------------------------

int32_t TAppListModel::RowHeight() const {
  // With the default metrics, 10 + 25 + 5 + 17 make 57, the path line's 5 + 17 bring it to 79, and
  // the lower padding to 89; without paths a row is 67 high.
  int32_t bottom = PaddingHorizontal + Metrics.CaptionHeight + 5 + Metrics.TextHeight;
  if (ShowPaths) bottom += 5 + Metrics.TextHeight;
  return std::max(MinRowHeight, bottom + PaddingHorizontal);
}

int32_t TAppListModel::RowWidth() const {
  return std::max(FMinRowWidth, FViewWidth - FPaddingScrollBar - PaddingVertical);
}

// Joins figures the layout depends on into one text; when it equals the stored one, RelayoutRows
// has nothing to do. It also holds results of that pass, such as the content height, and the time
// of the last click on a row. Selection and focus are not in it, since they do not move rows.
Text TAppListModel::LayoutFingerprint() const {
  int32_t hidden = 0, hiddenInt = 0, hiddenExt = 0;
  for (const TAppListRow& row : FData) {
    hidden += row.Shown() ? 0 : 1;
    hiddenInt += row.HiddenByFiltersInt ? 1 : 0;
    hiddenExt += row.HiddenByFiltersExt ? 1 : 0;
  }
  Text fsf;
  for (const int64_t value :
       {int64_t{FViewWidth}, int64_t{FViewHeight}, int64_t{FCountVisible}, static_cast<int64_t>(FLastRowMouseDown),
        int64_t{FCountAll}, static_cast<int64_t>(FData.size()), int64_t{hidden}, int64_t{hiddenInt},
        int64_t{hiddenExt}, int64_t{FBackPanelHeight}, static_cast<int64_t>(FilterPos.size()),
        static_cast<int64_t>(FilterNeg.size()), int64_t{Metrics.CaptionHeight}, int64_t{Metrics.TextHeight},
        int64_t{ShowPaths}, int64_t{ShowAppTypes}, int64_t{ShowSizes}, int64_t{PaddingVertical},
        static_cast<int64_t>(FSortGeneration)})
    fsf += IntToStr(value) + u":";
  return fsf + FilterPos + u":" + FilterNeg;
}

void TAppListModel::RefreshTerms() {
  // The flag is needed because two empty texts equal the initial stored ones before anything was
  // parsed.
  if (FTermsParsed && FFilterPos_Str == FilterPos && FFilterNeg_Str == FilterNeg) return;
  FFilterPos_Str = FilterPos;
  FFilterNeg_Str = FilterNeg;
  FFilterPos_List = ParseFilterTerms(FilterPos);
  FFilterNeg_List = ParseFilterTerms(FilterNeg);
  FTermsParsed = true;
}

void TAppListModel::UpdateRowFilterState(TAppListRow& row) {
  // The include text's length keeps "a:" + "b" apart from "a" + ":b".
  const Text key = IntToStr(static_cast<int64_t>(FFilterPos_Str.size())) + u":" + FFilterPos_Str + u":" + FFilterNeg_Str;
  // The key is never empty, so an empty stored one always means that the row has to be tested
  // again.
  if (!row.LastFilterVisUpdState.empty() && row.LastFilterVisUpdState == key) return;
  // An include text hides rows that match none of its terms, an exclude text those that match at
  // least one. With include "tool" and exclude "beta", an item named "tool beta" passes the first
  // test and is hidden by the second.
  row.HiddenByFiltersInt =
      (!FFilterPos_Str.empty() && !ItemMatchesTerms(row.RefData, FFilterPos_List, ShowPaths, ShowAppTypes)) ||
      (!FFilterNeg_Str.empty() && ItemMatchesTerms(row.RefData, FFilterNeg_List, ShowPaths, ShowAppTypes));
  if (row.HiddenByFiltersInt) row.Focused = false;
  row.LastFilterVisUpdState = key;
}

void TAppListModel::KeepAnchorInView() {
  int32_t anchor = FirstShownFocused();
  for (size_t i = 0; anchor < 0 && i < FData.size(); ++i) {
    if (FData[i].SelectedAndShown()) anchor = static_cast<int32_t>(i);
  }
  if (anchor < 0) return;
  const TAppListRow& row = FData[static_cast<size_t>(anchor)];
  if (row.Top < FScrollPos || row.Top + row.Height > FScrollPos + FViewHeight) SetScrollPos(row.Top - PaddingVertical);
}

// Applies the filters and stacks the shown rows, each one padding below the last. Two rows of 89
// with a padding of 5 lie at 5 to 94 and 99 to 188, so the content is 193 high; a view of 150 then
// needs the scroll bar and can scroll by 43.
void TAppListModel::RelayoutRows(int32_t notifyMode) {
  if (FLock_Handlers || FViewWidth < FMinControlWidth) return;
  if (LayoutFingerprint() == FLastRebuild_FSF) return;
  const int32_t lastVisible = FCountVisible, lastSelected = FCountSelected;
  ++FLock_HandlersInt;
  RefreshTerms();
  int32_t visible = 0, selected = 0, bottom = 0;
  for (TAppListRow& row : FData) {
    UpdateRowFilterState(row);
    if (!row.Shown()) continue;
    ++visible;
    if (row.Selected) ++selected;
    row.Top = bottom + PaddingVertical;
    row.Height = RowHeight();
    bottom = row.Top + row.Height;
  }
  FCountVisible = visible;
  // The search may have hidden or shown selected rows since the last state pass.
  FCountSelected = selected;
  FBackPanelHeight = PaddingVertical + std::max(visible * MinRowHeight, bottom);
  FLaidOut = true;
  // Stored before the scroll and change events, so that a handler that asks for a layout without
  // changing anything finds nothing to do.
  FLastRebuild_FSF = LayoutFingerprint();
  FPaddingScrollBar = FViewHeight < FBackPanelHeight ? ScrollBarWidth + 10 : 5;
  SetScrollPos(FScrollPos);
  // When rows come and go, the row the user worked on stays in sight.
  if (visible != lastVisible) KeepAnchorInView();
  --FLock_HandlersInt;
  Notify(notifyMode, FCountVisible != lastVisible || FCountSelected != lastSelected);
  FLastRebuild_FSF = LayoutFingerprint();
}

// Recounts the shown and selected rows and leaves only the first focused one, in list order, with
// its focus. The counts come from the rows each time, so callers just change marks and then call
// this.
void TAppListModel::UpdateRowStates(int32_t notifyMode) {
  if (FLock_Handlers) return;
  const int32_t lastAll = FCountAll, lastVisible = FCountVisible, lastSelected = FCountSelected,
                lastFocused = FCountFocused;
  ++FLock_HandlersInt;
  int32_t visible = 0, selected = 0;
  bool focusMet = false;
  for (TAppListRow& row : FData) {
    if (!row.Shown()) continue;
    if (row.Focused) {
      if (focusMet) {
        row.Focused = false;
      } else {
        focusMet = true;
        // This copy stays when the focus is lost, so ItemFocused still gives the item that last
        // had it.
        FItemFocused = row.RefData;
      }
    }
    ++visible;
    if (row.Selected) ++selected;
  }
  FCountVisible = visible;
  FCountSelected = selected;
  FCountFocused = focusMet ? 1 : 0;
  --FLock_HandlersInt;
  Notify(notifyMode, FCountAll != lastAll || FCountVisible != lastVisible || FCountSelected != lastSelected ||
                         FCountFocused != lastFocused);
}

// Mode 0 reports when the counts changed, mode 2 regardless of that, and mode 1 never, for
// Rebuild, which reports once itself after both passes. A state equal to the last reported one,
// such as "12:3" for 12 shown and 3 selected, stays silent, so a focus that moves after that
// raises no event.
void TAppListModel::Notify(int32_t notifyMode, bool countsChanged) {
  if (!OnChange) return;
  const Text state = IntToStr(FCountVisible) + u":" + IntToStr(FCountSelected);
  if (state == FLastOnChangeState) return;
  if (notifyMode == 2 || (notifyMode == 0 && countsChanged)) {
    FLastOnChangeState = state;
    OnChange();
  }
}

// Runs the state pass, then the layout pass, and raises at most one change event of its own.
// Forcing overrides the update lock and the need for changed counts, but neither the handler lock
// nor the test for an already reported state.
void TAppListModel::Rebuild(bool forced) {
  if (FLock_Rebuild || FLock_Handlers || FMinRowWidth == 0) return;
  FLock_Rebuild = true;
  const int32_t lastVisible = FCountVisible, lastSelected = FCountSelected;
  // An empty list has no passes to run and raises no change event, so Clear alone raises none.
  if (FData.empty()) {
    FCountAll = FCountVisible = FCountSelected = 0;
    FBackPanelHeight = 0;
    FLaidOut = false;
    FLock_Rebuild = false;
    return;
  }
  FCountAll = static_cast<int32_t>(FData.size());
  if (FLock_Update > 0 && !forced) {
    FLock_Rebuild = false;
    return;
  }
  ++FLock_HandlersInt;
  UpdateRowStates(1);
  RelayoutRows(1);
  --FLock_HandlersInt;
  // Released before the event, so that a handler may change the list and rebuild it.
  FLock_Rebuild = false;
  if (!OnChange) return;
  const Text state = IntToStr(FCountVisible) + u":" + IntToStr(FCountSelected);
  if ((forced || FCountVisible != lastVisible || FCountSelected != lastSelected) && state != FLastOnChangeState) {
    FLastOnChangeState = state;
    OnChange();
  }
}

// --- View and input -------------------------------------------------------------

bool TAppListModel::SetViewSize(int32_t width, int32_t height) {
  FViewWidth = width;
  FViewHeight = height;
  SetScrollPos(FScrollPos);
  return !FLock_Handlers && FLock_HandlersInt == 0 && width >= FMinControlWidth;
}

int32_t TAppListModel::ScrollRange() const { return std::max(0, FBackPanelHeight - FViewHeight); }

void TAppListModel::SetScrollPos(int32_t pos) {
  const int32_t clamped = std::clamp(pos, 0, ScrollRange());
  if (clamped == FScrollPos) return;
  FScrollPos = clamped;
  if (OnScrolled) OnScrolled();
}

std::vector<Text> TAppListModel::AppIDsInView() const {
  std::vector<Text> ids;
  if (!FLaidOut) return ids;
  for (const TAppListRow& row : FData)
    if (row.Shown() && row.Top + row.Height > FScrollPos && row.Top < FScrollPos + FViewHeight)
      ids.push_back(row.RefData.AppID);
  return ids;
}

int32_t TAppListModel::RowAtPoint(int32_t x, int32_t y) const {
  if (!FLaidOut || x < PaddingVertical || x >= PaddingVertical + RowWidth()) return -1;
  // Rows are placed in content coordinates, so the scroll position is added first; a point in the
  // gap between two rows answers -1.
  const int32_t contentY = y + FScrollPos;
  for (size_t i = 0; i < FData.size(); ++i) {
    const TAppListRow& row = FData[i];
    if (row.Shown() && contentY >= row.Top && contentY < row.Top + row.Height) return static_cast<int32_t>(i);
  }
  return -1;
}

void TAppListModel::SetFocusDo() {
  // The flag stops a focus handler that sets the input focus again from being called within
  // itself.
  if (FLock_SetFocus || !FFocused) return;
  FLock_SetFocus = true;
  try {
    if (OnFocused) OnFocused();
  } catch (...) {
    // A failing handler must not break the input that led here.
  }
  FLock_SetFocus = false;
}

void TAppListModel::SetInputFocus(bool focused) {
  FFocused = focused;
  if (focused) SetFocusDo();
}

void TAppListModel::MouseDown(int32_t x, int32_t y, TAppListMouseButton button, uint64_t nowTick) {
  if (FLock_Handlers) return;
  const int32_t index = RowAtPoint(x, y);
  if (index < 0) {
    FocusNone(false);
    SetFocusDo();
    return;
  }
  FLastRowMouseDown = nowTick;
  TAppListRow& row = FData[static_cast<size_t>(index)];
  if (button == mbLeft) {
    row.Selected = !row.Selected;
    // Stored as an ItemIdx, not as a position, because sorting moves the rows.
    FLastClickedItem = row.ItemIdx;
  }
  // The old focus must go first: with rows 2 and 5 both focused, the state pass would keep 2 and
  // drop the clicked 5.
  FocusNone(true);
  FData[static_cast<size_t>(index)].Focused = true;
  UpdateRowStates(2);
  SetFocusDo();
}

void TAppListModel::MouseMove(int32_t x, int32_t y, bool hasInputFocus) {
  const int32_t index = RowAtPoint(x, y);
  if (index < 0) {
    if (FLock_Handlers) return;
    FocusNone(false);
    SetFocusDo();
    return;
  }
  if (!FLock_Handlers && FCountVisible > 0 && FLock_Update == 0 && !FData[static_cast<size_t>(index)].Focused) {
    if (FCountFocused > 0) FocusNone(true);
    FData[static_cast<size_t>(index)].Focused = true;
    UpdateRowStates(0);
  }
  if (!hasInputFocus) SetFocusDo();
}

void TAppListModel::PointerLeft() {
  if (FLock_Handlers) return;
  FocusNone(false);
}

void TAppListModel::MouseWheel(int32_t delta) {
  if (FLock_Handlers) return;
  SetScrollPos(FScrollPos - delta);
  // Another row may now lie under the pointer, so the highlight is dropped until the mouse moves
  // again.
  FocusNone(false);
}

void TAppListModel::ScrollRowIntoView(int32_t index) {
  if (FLaidOut) {
    const TAppListRow& row = FData[static_cast<size_t>(index)];
    // Stricter than KeepAnchorInView: a row that ends exactly at the view's lower edge is moved as
    // well.
    if (row.Top < FScrollPos || row.Top + row.Height >= FScrollPos + FViewHeight)
      SetScrollPos(row.Top - PaddingVertical);
  }
  SetFocusDo();
}

void TAppListModel::ScrollToMakeItemVisible(TextView appID) {
  if (!FLaidOut) return;
  for (size_t i = 0; i < FData.size(); ++i)
    if (FData[i].Shown() && FData[i].RefData.AppID == appID) return ScrollRowIntoView(static_cast<int32_t>(i));
}

int32_t TAppListModel::FirstShownFocused() const {
  for (size_t i = 0; i < FData.size(); ++i)
    if (FData[i].Shown() && FData[i].Focused) return static_cast<int32_t>(i);
  return -1;
}

int32_t TAppListModel::EdgeShown(bool top) const {
  int32_t best = -1;
  for (size_t i = 0; i < FData.size(); ++i) {
    if (!FData[i].Shown()) continue;
    const int32_t bestTop = best < 0 ? 0 : FData[static_cast<size_t>(best)].Top;
    if (best < 0 || (top ? FData[i].Top < bestTop : FData[i].Top > bestTop)) best = static_cast<int32_t>(i);
  }
  return best;
}

// Compares tops, not vector positions. Answers -1 when the starting row is hidden or has no shown
// row on that side; `from` must be a valid index.
int32_t TAppListModel::NearestShown(int32_t from, bool above) const {
  const TAppListRow& current = FData[static_cast<size_t>(from)];
  if (!current.Shown()) return -1;
  int32_t best = -1;
  for (size_t i = 0; i < FData.size(); ++i) {
    const TAppListRow& row = FData[i];
    if (static_cast<int32_t>(i) == from || !row.Shown()) continue;
    const bool side = above ? row.Top < current.Top : row.Top > current.Top;
    if (!side) continue;
    const TAppListRow* bestRow = best < 0 ? nullptr : &FData[static_cast<size_t>(best)];
    if (!bestRow || (above ? row.Top > bestRow->Top : row.Top < bestRow->Top)) best = static_cast<int32_t>(i);
  }
  return best;
}

int32_t TAppListModel::PageStep() const {
  // A page keeps one row of the last view in sight; before the first layout a small step.
  if (FViewHeight <= 0) return 100;
  // A view of 600 with rows of 89 moves by 511; a view lower than two rows still moves by a whole
  // row.
  return std::max(FViewHeight - RowHeight(), RowHeight());
}

bool TAppListModel::HandleKeyUp(uint16_t key, bool anyShift, uint64_t nowTick) {
  if (FCountVisible == 0 || FLock_Update > 0) return false;
  const Text keyState = IntToStr(key);
  // The same key again within 50 ticks is dropped: after one at 1000, 1030 is ignored and 1050
  // counts. The order test keeps the unsigned difference from wrapping if the clock goes back.
  if (keyState == FLastKeyUpState && nowTick >= FLastKeyUpTime && nowTick - FLastKeyUpTime < 50) return false;
  FLastKeyUpTime = nowTick;
  FLastKeyUpState = keyState;
  switch (key) {
    case kVkPrior:
      SetScrollPos(anyShift ? 0 : FScrollPos - PageStep());
      SetFocusDo();
      return true;
    case kVkNext:
      SetScrollPos(anyShift ? ScrollRange() : FScrollPos + PageStep());
      SetFocusDo();
      return true;
    case kVkHome:
    case kVkEnd: {
      const int32_t target = EdgeShown(key == kVkHome);
      if (target < 0) return false;
      for (TAppListRow& row : FData) row.Focused = false;
      FData[static_cast<size_t>(target)].Focused = true;
      if (key == kVkHome) {
        SetScrollPos(0);
      } else {
        SetScrollPos(ScrollRange());
      }
      UpdateRowStates(0);
      SetFocusDo();
      return true;
    }
    case kVkReturn:
    case kVkSpace: {
      const int32_t focused = FirstShownFocused();
      if (focused >= 0) {
        FData[static_cast<size_t>(focused)].Selected = !FData[static_cast<size_t>(focused)].Selected;
        UpdateRowStates(0);
      }
      SetFocusDo();
      return true;
    }
    case kVkUp:
    case kVkDown: {
      const bool up = key == kVkUp;
      int32_t current = FirstShownFocused();
      // Without a focus the walk goes on from the row last clicked, which may be hidden by now.
      if (current < 0 && FLastClickedItem >= 0)
        for (size_t i = 0; i < FData.size(); ++i)
          if (FData[i].ItemIdx == FLastClickedItem) current = static_cast<int32_t>(i);
      const int32_t stop = up ? EdgeShown(true) : EdgeShown(false);
      // At the edge in the key's direction nothing moves and the key is reported as not consumed.
      if (stop < 0 || current == stop) return false;
      if (current >= 0) {
        FData[static_cast<size_t>(current)].Focused = false;
        int32_t target = NearestShown(current, up);
        // A hidden starting row has no neighbour, so the walk jumps to the edge: the topmost shown
        // row for up, the bottommost for down.
        if (target < 0) target = stop;
        ScrollRowIntoView(target);
        FData[static_cast<size_t>(target)].Focused = true;
      } else {
        // With no starting row both keys begin at the topmost shown row.
        const int32_t top = EdgeShown(true);
        FData[static_cast<size_t>(top)].Focused = true;
        SetScrollPos(0);
      }
      UpdateRowStates(0);
      SetFocusDo();
      return true;
    }
    default:
      SetFocusDo();
      return false;
  }
}

bool AreAllSoftwareFromPublisherSelected(const TAppListModel& list, TextView publisher) {
  if (publisher.empty()) return true;
  for (const TAppListRow& row : list.Rows()) {
    const Text& rowPublisher = row.RefData.AppPublisher;
    // A row that is selected but hidden is not passed over here and so can make the answer false.
    // Both directions are tested below, so "Foo" and "Foo Ltd" count as one publisher.
    if (row.SelectedAndShown() || rowPublisher.empty()) continue;
    if (FastStartsText(publisher, rowPublisher) || FastStartsText(rowPublisher, publisher)) return false;
  }
  return true;
}
