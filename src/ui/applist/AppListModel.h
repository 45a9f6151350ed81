#pragma once
// The app list without its window: the rows and their order, the search terms
// and the owner's filter marks, selection and focus marks, the rows' places in
// one scrolling view, the mouse and the navigation keys, and the change
// notification. The window paints the rows it reports and forwards input.
// User-interface thread only; the locks guard against re-entry from its own
// events, not against threads.
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/containers/StringList.h"
#include "foundation/text/Text.h"
#include "ui/applist/AppListItem.h"

enum TSelectionStatus { ssAny, ssSelectedOnly, ssUnselectedOnly };

enum class TAppListRowLook : uint8_t { Normal, Highlighted, Selected };

// Heights of the caption and text lines in the current fonts.
struct TAppListMetrics {
  int32_t CaptionHeight = 25;
  int32_t TextHeight = 17;
};

struct TAppListRow {
  int32_t ItemIdx = 0;
  TAppListItem RefData;
  bool Selected = false;
  bool Focused = false;
  bool HiddenByFiltersInt = false;
  bool HiddenByFiltersExt = false;
  Text LastFilterVisUpdState;
  // Place in the view, worked out by the layout pass.
  int32_t Top = 0;
  int32_t Height = 0;

  bool Shown() const { return !HiddenByFiltersInt && !HiddenByFiltersExt; }
  // A hidden row keeps its mark for when it shows again, but nothing acts on it meanwhile.
  bool SelectedAndShown() const { return Selected && Shown(); }
  TAppListRowLook Look() const {
    return Selected ? TAppListRowLook::Selected : Focused ? TAppListRowLook::Highlighted : TAppListRowLook::Normal;
  }
};

enum TAppListMouseButton { mbLeft, mbRight, mbMiddle };

// Virtual-key codes the list handles.
inline constexpr uint16_t kVkReturn = 0x0D, kVkSpace = 0x20, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23,
                          kVkHome = 0x24, kVkUp = 0x26, kVkDown = 0x28;

class TAppListModel {
 public:
  TAppListModel();

  // Layout settings.
  int32_t PaddingVertical = 5;
  int32_t PaddingHorizontal = 10;
  int32_t PaddingIcon = 20;
  int32_t MinRowHeight = 0;
  int32_t IconSize = 32;
  bool ShowPaths = true;
  bool ShowAppTypes = true;
  bool ShowSizes = true;
  TAppListMetrics Metrics;
  int32_t ScrollBarWidth = 20;
  // Include and exclude texts as typed.
  Text FilterPos;
  Text FilterNeg;

  // Negative, 0 or positive; the list has no order without it.
  std::function<int32_t(const TAppListItem&, const TAppListItem&)> OnCompare;
  std::function<void()> OnChange;
  std::function<void()> OnFocused;
  std::function<void()> OnScrolled;
  // A row's own data changed (a late finalisation): what shows it must follow.
  std::function<void()> OnItemDataChanged;

  void Add(const TAppListItem& newItem);
  void Clear();
  void SelectAll();
  void SelectNone();
  void SelectInverse();
  void FocusNone(bool doNotRebuild);
  void FocusFirstSelected();
  void Rebuild(bool forced);
  void Sort();
  void SetMinRowWidth(int32_t width) { FMinRowWidth = width; }
  void SetMinControlWidth(int32_t width) { FMinControlWidth = width; }
  void BeginUpdate() { ++FLock_Update; }
  void EndUpdate(bool forceRebuildIfUnlocked);
  void BeginHandlerLocks() { FLock_Handlers = true; }
  void EndHandlerLocks(bool doRebuild);
  bool IsLocked() const { return FLock_Update > 0 || FLock_Handlers || FLock_Rebuild; }

  std::vector<TAppListItem> GetItems(TSelectionStatus status, bool alsoHidden) const;
  TStringList GetItemsAppIDs(TSelectionStatus status, bool alsoHidden) const;
  TAppListItem FindListItem(TextView searchTerm) const;
  TAppListItem FindListItemByAppId(TextView appID) const;
  TAppListItem GetBottomItem() const;
  // True when the row's state changed.
  bool SetFilteredStatus(TextView appID, bool hidden);
  void SetIconIndex(TextView appID, int32_t iconIndex);
  // Replaces the row's texts and figures with `item`'s (found by its AppID),
  // keeping its selection and filter state; the filters look at it again.
  void SetItemData(const TAppListItem& item);
  // The row's size in bytes and as it shows it; the searches look at it again.
  void SetItemSize(TextView appID, uint64_t sizeInt, TextView sizeStr);

  // The view: its size in pixels and the scroll position. True when the window
  // is to run ResizeStep shortly (resizes are coalesced).
  bool SetViewSize(int32_t width, int32_t height);
  void ResizeStep() { RelayoutRows(0); }
  int32_t ViewWidth() const { return FViewWidth; }
  int32_t ViewHeight() const { return FViewHeight; }
  int32_t ScrollPos() const { return FScrollPos; }
  int32_t ScrollRange() const;  // the greatest scroll position
  void SetScrollPos(int32_t pos);
  int32_t ContentHeight() const { return FBackPanelHeight; }
  int32_t RowWidth() const;
  bool LaidOut() const { return FLaidOut; }
  void ScrollToMakeItemVisible(TextView appID);
  // The AppIDs of the shown rows that lie at least partly in the view, top first.
  std::vector<Text> AppIDsInView() const;

  // Input, in view coordinates. The row under a point, or -1.
  int32_t RowAtPoint(int32_t x, int32_t y) const;
  void MouseDown(int32_t x, int32_t y, TAppListMouseButton button, uint64_t nowTick);
  void MouseMove(int32_t x, int32_t y, bool hasInputFocus);
  void MouseWheel(int32_t delta);
  // The pointer left the list: no row stays highlighted under it.
  void PointerLeft();
  // True when the key was consumed.
  bool HandleKeyUp(uint16_t key, bool anyShift, uint64_t nowTick);
  void SetInputFocus(bool focused);

  const std::vector<TAppListRow>& Rows() const { return FData; }
  int32_t CountAll() const { return FCountAll; }
  int32_t CountVisible() const { return FCountVisible; }
  int32_t CountSelected() const { return FCountSelected; }
  const TAppListItem& ItemFocused() const { return FItemFocused; }

 private:
  int32_t RowHeight() const;
  // How far Page Up and Page Down scroll.
  int32_t PageStep() const;
  Text LayoutFingerprint() const;
  void RefreshTerms();
  void UpdateRowFilterState(TAppListRow& row);
  void RelayoutRows(int32_t notifyMode);
  void UpdateRowStates(int32_t notifyMode);
  void Notify(int32_t notifyMode, bool countsChanged);
  void SetFocusDo();
  int32_t FirstShownFocused() const;
  // The topmost (or bottommost) shown row, or -1.
  int32_t EdgeShown(bool top) const;
  int32_t NearestShown(int32_t from, bool above) const;
  void ScrollRowIntoView(int32_t index);
  // After the shown rows changed: the focused row, else the first selected one, into view.
  void KeepAnchorInView();
  TAppListRow* FindRow(TextView appID);
  // A row whose texts changed: its search state is stale, a hint on it follows.
  void RowDataChanged(TAppListRow& row);

  std::vector<TAppListRow> FData;
  int32_t FCurItemIdx = 0;
  int32_t FCountAll = 0;
  int32_t FCountVisible = 0;
  int32_t FCountSelected = 0;
  int32_t FCountFocused = 0;
  TAppListItem FItemFocused;
  int32_t FMinRowWidth = 0;
  int32_t FMinControlWidth = 0;
  int32_t FPaddingScrollBar = 0;
  int32_t FViewWidth = 0;
  int32_t FViewHeight = 0;
  int32_t FScrollPos = 0;
  int32_t FBackPanelHeight = 0;
  bool FLaidOut = false;
  Text FFilterPos_Str, FFilterNeg_Str;
  TStringList FFilterPos_List, FFilterNeg_List;
  bool FTermsParsed = false;
  Text FLastRebuild_FSF;
  // Counts up at every sort, so that the fingerprint changes with the order.
  uint64_t FSortGeneration = 0;
  Text FLastOnChangeState;
  uint64_t FLastKeyUpTime = 0;
  Text FLastKeyUpState;
  int32_t FLastClickedItem = -1;  // ItemIdx
  uint64_t FLastRowMouseDown = 0;
  bool FFocused = false;
  int32_t FLock_Update = 0;
  bool FLock_Handlers = true;
  int32_t FLock_HandlersInt = 0;
  bool FLock_Rebuild = false;
  bool FLock_SetFocus = false;
};

// False when an unselected row, hidden or not, belongs to a publisher that
// starts with `publisher` or is its start (ignoring case); an empty publisher
// answers true.
bool AreAllSoftwareFromPublisherSelected(const TAppListModel& list, TextView publisher);
