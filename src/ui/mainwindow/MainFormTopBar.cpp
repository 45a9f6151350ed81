// The main window's top bar over the list: the app-type, filter and sort
// drop-downs and the two search boxes, what they hide and how they order, the
// status line's counts, and the boxes' settings.
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "ui/applist/AppListCounts.h"
#include "ui/formkit/ChildControl.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/ResponsiveRules.h"
#include "ui/translation/TransTranslate.h"

namespace {

// A caption's line and the button's edges around it: the face centres the
// line one pixel high, so two pixels keep it whole.
constexpr int32_t kTopBarButtonLineGap = 4;

Text TopBarCaption(const TTopBarChoice& choice) { return Trans_TranslateOne(choice.Caption, choice.Key); }

// Captions the boxes of one drop-down column and widens the column to its
// widest box; `widest` is the least width.
template <typename TBox, typename TChoices>
int32_t FitTopBarColumn(const std::vector<TBox*>& boxes, const TChoices& choices, TGUIPanelVList& column,
                        int32_t widest) {
  // Boxes and choices are paired by index, so they must have the same order, and there must be a
  // choice for each box.
  for (size_t i = 0; i < boxes.size(); ++i) {
    TBox& box = *boxes[i];
    box.SetCaption(TopBarCaption(choices[i]));
    box.SetKRVAutoSize(krvHeight);
    box.SetColor(UI_Color_Background);
    // Measured after the caption is set, since the suggested width depends on it.
    widest = std::max(widest, box.GetSuggestedWidth());
  }
  // With a least width of 40 and boxes that suggest 90 and 120, the column becomes 140 wide.
  column.SetWidth(widest + 20);
  column.AdjustControls(true);
  return column.Width();
}

}  // namespace

// Builds the drop-downs and wires the bar. A changed box goes straight to BoxChanged, while typing
// in a search box passes through tmrAutoSearch first; both end in ApplyFilters. Selection changes
// in the list start tmrUpdateSelection, which recounts. The search panels, the edits, pnlMain and
// AppsList are used here, so they must exist already. The boxes have no captions until
// UI_Init_TopBar runs.
void TMainForm::CreateTopBar() {
  // Each drop-down's picture and button, then the two search panels.
  int32_t tag = 2;
  // The pairs hold addresses of the member pointers, so the loop can fill the members. Tags count
  // on from 2: 2 and 3 for app types, 4 and 5 for filters, 6 and 7 for sort, then imgSearch 8,
  // pnlTopSearchPos 9 and pnlTopSearchNeg 10.
  for (auto [image, button] : {std::pair{&imgAppTypes, &btnTopAppTypes}, std::pair{&imgFilters, &btnTopFilters},
                               std::pair{&imgSort, &btnTopSort}}) {
    *image = NewChild<TPictureImage>(hlistTopFilters);
    (*image)->SetCenter(true);
    (*image)->SetBounds(0, 0, 32, 32);
    (*image)->SetTag(tag++);
    *button = NewChild<TKRVGlyphButton>(hlistTopFilters);
    (*button)->SetTag(tag++);
  }
  imgSearch = NewChild<TPictureImage>(hlistTopFilters);
  imgSearch->SetCenter(true);
  imgSearch->SetBounds(0, 0, 32, 32);
  imgSearch->SetTag(tag++);
  imgSearch->SetCursor(ui::crHandPoint);
  // Stays hidden: TopBarLineHeight and UI_Responsive_TopBar lend it a font to measure text with.
  lblDebugTopBarBtn = NewChild<ui::Label>(this);
  lblDebugTopBarBtn->Hide();
  pnlTopSearchPos->SetTag(tag++);
  pnlTopSearchNeg->SetTag(tag++);
  btnTopAppTypes->OnClick = imgAppTypes->OnClick = [this](ui::Control&) { btnTopAppTypesClick(); };
  btnTopFilters->OnClick = imgFilters->OnClick = [this](ui::Control&) { btnTopFiltersClick(); };
  btnTopSort->OnClick = imgSort->OnClick = [this](ui::Control&) { btnTopSortClick(); };

  pnlAppTypes = NewChild<ui::CustomPanel>(pnlMain);
  for (TGUIPanelVList** list : {&vlistAppTypes1, &vlistAppTypes2}) *list = NewChild<TGUIPanelVList>(pnlAppTypes);
  vlistFilters = NewChild<TGUIPanelVList>(pnlMain);
  vlistSort = NewChild<TGUIPanelVList>(pnlMain);
  // The boxes keep their list order (their tags) top to bottom.
  for (TGUIPanelVList* list : {vlistAppTypes1, vlistAppTypes2, vlistFilters, vlistSort}) {
    list->SetAutoSizeH(true);
    list->SetSortByTags(true);
  }

  // The position becomes the tag, which orders the column and lets BoxChanged tell the boxes of a
  // group apart. A key passes no box, so only the mouse can trigger the rule that keeps just the
  // clicked one.
  auto check = [this](TGUIPanelVList* parent, size_t position, std::vector<TKRVCheckBox*>& group) {
    auto* box = NewChild<TKRVCheckBox>(parent);
    box->SetTag(static_cast<int32_t>(position));
    box->OnKeyUp = [this](ui::Control&, uint16_t&, ui::ShiftState) { BoxChanged(nullptr, 0); };
    box->OnMouseUp = [this, box](ui::Control&, ui::MouseButton, ui::ShiftState shift, int32_t, int32_t) {
      BoxChanged(box, shift);
    };
    group.push_back(box);
  };
  // Nine boxes in the first column, eight in the second.
  for (size_t i = 0; i < TopBarAppTypeBoxes().size(); ++i)
    check(i < 9 ? vlistAppTypes1 : vlistAppTypes2, i, FTopBarAppTypes);
  for (size_t i = 0; i < TopBarFilterBoxes().size(); ++i) check(vlistFilters, i, FTopBarFilters);
  // A radio button's index in FTopBarSort is the sort mode itself, as CheckedSortMode returns it,
  // so the order of the choices must match the mode numbers.
  for (size_t i = 0; i < TopBarSortChoices().size(); ++i) {
    auto* radio = NewChild<TKRVRadioButton>(vlistSort);
    radio->SetTag(static_cast<int32_t>(i));
    radio->OnKeyUp = [this](ui::Control&, uint16_t&, ui::ShiftState) { BoxChanged(nullptr, 0); };
    radio->OnMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { BoxChanged(nullptr, 0); };
    FTopBarSort.push_back(radio);
  }

  for (ui::Edit* box : {edtFilterInclude, edtFilterExclude}) {
    box->OnChange = [this](ui::Control&) { edtResultsSearchChange(); };
    box->OnClick = [this](ui::Control&) { UI_HideTopPanels(); };
  }
  imgSearch->OnClick = lblFilterSearch->OnClick = [this](ui::Control&) { imgSearchClick(); };
  lblFilterExclude->OnClick = [this](ui::Control&) { SearchBoxClick(*edtFilterExclude); };
  hlistTopFilters->OnClick = [this](ui::Control&) { UI_HideTopPanels(); };

  // The three timers are started by SetEnabled(true) when there is work, and their handlers turn
  // them off again. tmrAutoSearch keeps ticking until the debounce lets the search through.
  tmrAutoSearch = new ui::Timer(this, 500, false);
  tmrAutoSearch->OnTimer = [this](ui::Timer&) { tmrAutoSearchTimer(); };
  tmrUpdateSelection = new ui::Timer(this, 333, false);
  tmrUpdateSelection->OnTimer = [this](ui::Timer&) { tmrUpdateSelectionTimer(); };
  tmrRebuildAppsList = new ui::Timer(this, 1000, false);
  tmrRebuildAppsList->OnTimer = [this](ui::Timer&) {
    tmrRebuildAppsList->SetEnabled(false);
    AppsList->Model().Rebuild(true);
    AppsList->Invalidate();
  };

  TAppListModel& model = AppsList->Model();
  // The mode is read from the radio buttons at each comparison, so a sort follows whatever is
  // checked at that moment.
  model.OnCompare = [this](const TAppListItem& a, const TAppListItem& b) {
    return AppsListCompare(a, b, CheckedSortMode());
  };
  // BoxChanged lowers the flag while it filters; otherwise ticking a box would close the drop-down
  // it sits in.
  model.OnChange = [this] {
    if (FChangeHidesAppTypePanel) UI_HideTopPanels();
    tmrUpdateSelection->SetEnabled(true);
  };
  // Takes the keyboard only while the visible window is in asMain and not closing. A focus change
  // that throws is ignored.
  model.OnFocused = [this] {
    if (!Visible() || FAppState != asMain || FAppClosing) return;
    try {
      SetFocus();
    } catch (...) {
    }
  };
  // The recount is left to the timer, so several changes before it fires cost one count.
  AppsList->OnMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) {
    UI_HideTopPanels();
    tmrUpdateSelection->SetEnabled(true);
  };
  AppsList->OnKeyUp = [this](ui::Control&, uint16_t&, ui::ShiftState) {
    UI_HideTopPanels();
    tmrUpdateSelection->SetEnabled(true);
  };
}

// Gives nothing when no radio button is checked. TopBar_ToSettings then stores 0, and
// UI_Responsive_TopBar checks tsName1.
std::optional<int32_t> TMainForm::CheckedSortMode() const {
  for (size_t i = 0; i < FTopBarSort.size(); ++i)
    if (FTopBarSort[i]->Checked()) return static_cast<int32_t>(i);
  return std::nullopt;
}

// Takes a snapshot of the bar for one filter pass. The exclude text counts only while its box can
// be seen, so text hidden by the short form of the bar does not filter rows.
TAppListFilterSettings TMainForm::Filter_Settings() const {
  TAppListFilterSettings settings;
  for (size_t i = 0; i < FTopBarAppTypes.size(); ++i) settings.AppTypes[i] = FTopBarAppTypes[i]->Checked();
  for (size_t i = 0; i < FTopBarFilters.size(); ++i) settings.Filters[i] = FTopBarFilters[i]->Checked();
  settings.SortMode = CheckedSortMode();
  settings.Include = edtFilterInclude->GetText();
  if (pnlTopSearchNeg->Visible() && edtFilterExclude->Visible()) settings.Exclude = edtFilterExclude->GetText();
  return settings;
}

void TMainForm::TopBar_FromSettings() {
  for (size_t i = 0; i < FTopBarAppTypes.size(); ++i) FTopBarAppTypes[i]->SetChecked(FMainSettings.AppTypes[i]);
  for (size_t i = 0; i < FTopBarFilters.size(); ++i) FTopBarFilters[i]->SetChecked(FMainSettings.Filters[i]);
  // A stored mode outside the list is ignored, and the radio buttons stay as they are.
  if (FMainSettings.SortMode >= 0 && FMainSettings.SortMode < static_cast<int32_t>(FTopBarSort.size()))
    FTopBarSort[static_cast<size_t>(FMainSettings.SortMode)]->SetChecked(true);
  edtFilterInclude->SetText(FMainSettings.SearchPos);
  edtFilterExclude->SetText(FMainSettings.SearchNeg);
}

// Unlike Filter_Settings, this keeps the exclude text even when its box is hidden, so a narrow
// window does not lose it.
void TMainForm::TopBar_ToSettings() {
  for (size_t i = 0; i < FTopBarAppTypes.size(); ++i) FMainSettings.AppTypes[i] = FTopBarAppTypes[i]->Checked();
  for (size_t i = 0; i < FTopBarFilters.size(); ++i) FMainSettings.Filters[i] = FTopBarFilters[i]->Checked();
  FMainSettings.SortMode = CheckedSortMode().value_or(0);
  FMainSettings.SearchPos = edtFilterInclude->GetText();
  FMainSettings.SearchNeg = edtFilterExclude->GetText();
}

// The three buttons get an empty caption here; UI_Responsive_TopBar writes the real ones and sizes
// the buttons to them.
void TMainForm::UI_Init_TopBar() {
  UI_Init_TopBar_AppTypes();
  UI_Init_TopBar_Filters();
  UI_Init_TopBar_Sort();
  UI_HideTopPanels();
  for (TKRVGlyphButton* button : {btnTopAppTypes, btnTopFilters, btnTopSort}) {
    UI_Helper_Setup_Button(*button, u"");
    button->SetColor(UI_Color_Background);
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{pnlAppTypes, vlistAppTypes1, vlistAppTypes2, vlistFilters,
                                                            vlistSort}) {
    c->SetColor(UI_Color_Background);
  }
}

void TMainForm::UI_Init_TopBar_AppTypes() {
  const auto& boxes = TopBarAppTypeBoxes();
  for (size_t i = 0; i < FTopBarAppTypes.size(); ++i) {
    TKRVCheckBox& box = *FTopBarAppTypes[i];
    // A caption that already carries its count keeps it.
    const Text caption = TopBarCaption(boxes[i].Choice);
    // Everything from the first " (" on is carried over: if the box reads "Abc (12)" and the new
    // caption is "Xyz", it becomes "Xyz (12)".
    const size_t bracket = box.Caption().find(u" (");
    box.SetCaption(bracket != Text::npos && bracket > 0 ? caption + box.Caption().substr(bracket) : caption);
    box.SetKRVAutoSize(krvHeight);
    box.SetColor(UI_Color_Background);
  }
  // The columns stand side by side, each as wide as its square, its widest box and 13 pixels: 16 +
  // 120 + 13 = 149, so the second column starts at 149.
  int32_t left = 0;
  for (TGUIPanelVList* column : {vlistAppTypes1, vlistAppTypes2}) {
    int32_t widest = 40, square = 0;
    for (int32_t i = 0; i < column->ControlCount(); ++i) {
      auto* box = dynamic_cast<TKRVCheckBox*>(column->Controls(i));
      if (box == nullptr) continue;
      if (square == 0) square = box->SquareSize();
      widest = std::max(widest, box->GetSuggestedWidth());
    }
    const int32_t width = square + widest + 13;
    column->SetBounds(left, 0, width, column->Height());
    column->AdjustControls(true);
    left += width;
  }
  // Sized last, since the panel needs both adjusted columns: the sum of their widths and the
  // height of the taller one.
  pnlAppTypes->SetBounds(pnlAppTypes->Left(), pnlAppTypes->Top(), left,
                         std::max(vlistAppTypes1->Height(), vlistAppTypes2->Height()));
}

void TMainForm::UI_Init_TopBar_Filters() { FitTopBarColumn(FTopBarFilters, TopBarFilterBoxes(), *vlistFilters, 40); }

void TMainForm::UI_Init_TopBar_Sort() {
  // This width holds until UI_Responsive_TopBar fits the button to its caption.
  btnTopSort->SetWidth(FitTopBarColumn(FTopBarSort, TopBarSortChoices(), *vlistSort, 0));
}

void TMainForm::UI_HideTopPanels() {
  for (ui::Control* panel : std::initializer_list<ui::Control*>{pnlAppTypes, vlistFilters, vlistSort}) panel->Hide();
  FTopBarPanelOpen = false;
}

// A click on an open panel closes it. Otherwise the others are hidden first, so no more than one
// is open and FTopBarPanelOpen describes that one.
void TMainForm::ToggleTopPanel(ui::Control& panel, ui::Control& image) {
  if (panel.Visible()) {
    panel.Hide();
    FTopBarPanelOpen = false;
    return;
  }
  UI_HideTopPanels();
  // The panel's parent is pnlMain, while the picture's position is relative to hlistTopFilters, so
  // the offsets between are added. A picture at top 4 and 32 high, with the filters at 0 and the
  // header at 50, puts the panel at 86.
  panel.SetBounds(image.Left() + 10, image.Top() + image.Height() + hlistTopFilters->Top() + pnlHeader->Top(),
                  panel.Width(), panel.Height());
  panel.Show();
  panel.BringToFront();
  FTopBarPanelOpen = true;
}

void TMainForm::btnTopAppTypesClick() { ToggleTopPanel(*pnlAppTypes, *imgAppTypes); }
void TMainForm::btnTopFiltersClick() { ToggleTopPanel(*vlistFilters, *imgFilters); }
void TMainForm::btnTopSortClick() { ToggleTopPanel(*vlistSort, *imgSort); }

void TMainForm::imgSearchClick() { SearchBoxClick(*edtFilterInclude); }

// Moves the keyboard to the box with the caret behind its text, so typing continues it. A hidden
// or disabled box is left alone, but the drop-downs close all the same.
void TMainForm::SearchBoxClick(ui::Edit& box) {
  UI_HideTopPanels();
  if (!box.Showing() || !box.Enabled()) return;
  box.SetFocus();
  box.SetSelStart(static_cast<int32_t>(box.GetText().size()));
}

// Key presses and radio buttons pass a null box and go straight to filtering.
void TMainForm::BoxChanged(TKRVAutoSizeButton* clicked, ui::ShiftState shift) {
  // Shift, Ctrl or Alt on a mouse-up keeps only the clicked box of its group.
  if (clicked != nullptr && shift != 0) {
    for (const std::vector<TKRVCheckBox*>* group : {&FTopBarAppTypes, &FTopBarFilters}) {
      if (std::find(group->begin(), group->end(), clicked) == group->end()) continue;
      // Tags are unique within a group, so exactly the clicked box ends up checked, even if the
      // click itself had just cleared it.
      for (TKRVCheckBox* box : *group) box->SetChecked(box->Tag() == clicked->Tag());
    }
  }
  // Lowered around the filtering so that the model's OnChange leaves the drop-down open for the
  // next tick.
  FChangeHidesAppTypePanel = false;
  ApplyFilters();
  FChangeHidesAppTypePanel = true;
}

// Each edit notes its time and makes sure the timer runs; tmrAutoSearchTimer filters once
// FSearchDebounce.Tick agrees.
void TMainForm::edtResultsSearchChange() {
  FSearchDebounce.Input(Now());
  tmrAutoSearch->SetEnabled(true);
}

void TMainForm::tmrAutoSearchTimer() {
  if (FAppClosing) {
    tmrAutoSearch->SetEnabled(false);
    return;
  }
  // The lock keeps a tick that arrives during the filtering from starting a second one.
  if (FLock_tmrAutoSearch || !FSearchDebounce.Pending()) return;
  FLock_tmrAutoSearch = true;
  if (FSearchDebounce.Tick(Now())) {
    // Stopped before the filtering, so an edit made in the meantime can start it again.
    tmrAutoSearch->SetEnabled(false);
    ApplyFilters();
  }
  FLock_tmrAutoSearch = false;
}

void TMainForm::tmrUpdateSelectionTimer() {
  tmrUpdateSelection->SetEnabled(false);
  if (!FAppClosing) UI_UpdateCounts(0);
}

// The order comes from the model's OnCompare. ApplyFilters calls this inside an update bracket of
// its own, so the brackets nest.
void TMainForm::AppsList_Sort() {
  TAppListModel& model = AppsList->Model();
  model.BeginUpdate();
  model.Sort();
  model.EndUpdate(false);
}

// Sets each row's filter state from the bar, sorts and recounts. Nothing happens when the settings
// give the same state text as the last completed pass, so a caller that needs a new pass over
// unchanged settings has to change FLastApplySearchState first.
void TMainForm::ApplyFilters() {
  if (FLock_ApplyFilters) return;
  const TAppListFilterSettings settings = Filter_Settings();
  const Text state = Filter_GetState(settings);
  if (state == FLastApplySearchState) return;
  // Done ahead of the loop, because Filter_ShowsApp reads the install size when the settings need
  // it.
  if (Filter_NeedsSizes(settings)) UI_MeasureSizes(UINT64_MAX);
  FLock_ApplyFilters = true;
  TAppListModel& model = AppsList->Model();
  model.BeginUpdate();
  try {
    model.FilterPos = settings.Include;
    model.FilterNeg = settings.Exclude;
    // One time for the whole pass, so every row is judged against the same moment.
    const TDateTime now = platform::Current().clock().LocalNow();
    for (const TAppListItem& item : model.GetItems(ssAny, true)) {
      if (GLOB_AppList == nullptr) break;
      const auto found = GLOB_AppList->find(item.AppID);
      // A row whose program has gone keeps its filter state.
      if (found == GLOB_AppList->end() || !found->second) continue;
      TApp& app = *found->second;
      const bool visible = Filter_ShowsApp(app, settings, now);
      // A row still waiting for its preparation gets its icon with it, when it comes on screen.
      if (visible && item.IconIndex < 1 && !FLazyFinalize.Waiting(item.AppID)) {
        // Only visible rows with an icon index below 1 get here, which spares hidden rows the
        // work. A result of 0 or less leaves the row's index unchanged.
        const int32_t icon = UI_AppIcons_GetAppIconID(app);
        if (icon > 0) model.SetIconIndex(item.AppID, icon);
      }
      model.SetFilteredStatus(item.AppID, !visible);
    }
    AppsList_Sort();
    UI_Responsive_TopBar();
    // Recorded only when the pass got this far; after an exception the same settings are tried
    // again.
    FLastApplySearchState = state;
  } catch (...) {
    // The bracket is closed and the lock released before the exception goes on. Otherwise the list
    // would stay in its update and every later call would return at once.
    model.EndUpdate(true);
    FLock_ApplyFilters = false;
    throw;
  }
  model.EndUpdate(true);
  // Counted once the rows' new states are laid out.
  UI_UpdateCounts(0);
  FLock_ApplyFilters = false;
  AppsList->Invalidate();
  // Other rows may now be on screen.
  tmrPrepareShown->SetEnabled(true);
}

// The size is asked for only when tfNoSmall is on; with the filter off, 0 stands in for it.
bool TMainForm::Filter_ShowsApp(TApp& App, const TAppListFilterSettings& settings, TDateTime now) {
  return Filter_IsAppVisible(
      TAppFilterFacts{App.AppType(), App.Publisher(), settings.Filters[tfNoSmall] ? App.GetInstallSizeMB() : 0.0f,
                      App.GetInstallDate()},
      settings, now);
}

// Action 1 selects none, 2 all and 3 the inverse; other values, such as the usual 0, only recount.
// A call that comes while another is running is put off to the timer, which calls back with 0.
void TMainForm::UI_UpdateCounts(int32_t Action) {
  if (FLock_UpdateCounts || FAppClosing) {
    tmrUpdateSelection->SetEnabled(true);
    return;
  }
  FLock_UpdateCounts = true;
  tmrUpdateSelection->SetEnabled(false);
  TAppListModel& model = AppsList->Model();
  if (Action >= 1 && Action <= 3) {
    model.BeginUpdate();
    if (Action == 1) model.SelectNone();
    if (Action == 2) model.SelectAll();
    if (Action == 3) model.SelectInverse();
    model.EndUpdate(true);
    AppsList->Invalidate();
  }
  std::vector<Text> checkedFilters;
  for (TKRVCheckBox* box : FTopBarFilters)
    if (box->Checked()) checkedFilters.push_back(box->Caption());
  const TStatusLine line =
      UI_BuildStatusLine(TAppListCounts{FAppCount, model.CountVisible(), model.CountSelected()}, checkedFilters);
  FStatusTextMain = line.Main;
  FStatusTextFilters = line.Filters;
  lblStatusBar->SetCaption(FStatusTextMain + FStatusTextFilters);
  UI_Responsive();
  // Changing the selection above can start the timer again through the model's OnChange. The
  // counts are already fresh, so that extra round is cancelled.
  tmrUpdateSelection->SetEnabled(false);
  FLock_UpdateCounts = false;
}

// The sample has a ring above a capital and letters below the line, so the result covers a full
// line in the search box's font.
int32_t TMainForm::TopBarLineHeight() {
  lblDebugTopBarBtn->SetFont(edtFilterInclude->GetFont());
  return lblDebugTopBarBtn->MeasureText(u"Ågy", 0).Height;
}

// Tries the long captions, falls back to the short ones if they do not fit, and shares the
// remaining width with the search panels. It returns early while FTopFilterStr1 is empty, since
// there is nothing to build captions from.
void TMainForm::UI_Responsive_TopBar() {
  if (FTopFilterStr1.empty() || FAppClosing) return;
  auto checkedOf = [](const std::vector<TKRVCheckBox*>& boxes) {
    return static_cast<int32_t>(std::count_if(boxes.begin(), boxes.end(), [](TKRVCheckBox* b) { return b->Checked(); }));
  };
  const int32_t types = checkedOf(FTopBarAppTypes), filters = checkedOf(FTopBarFilters);
  // Inverting is offered only for a mixed group: with 17 boxes the entry shows for 1 to 16 checked
  // and hides for 0 or 17.
  mnuSelectInverseAppTypes->SetVisible(types > 0 && types < static_cast<int32_t>(FTopBarAppTypes.size()));
  mnuSelectInverseFilters->SetVisible(filters > 0 && filters < static_cast<int32_t>(FTopBarFilters.size()));
  // Makes sure a mode is checked, because the next line dereferences the result without testing
  // it.
  if (!CheckedSortMode()) FTopBarSort[tsName1]->SetChecked(true);
  const Text sortCaption = FTopBarSort[static_cast<size_t>(*CheckedSortMode())]->Caption();
  // Captions in the long or short form, the buttons sized to them; gives where the buttons end.
  auto placeButtons = [&](bool wide) {
    btnTopAppTypes->SetCaption(
        TopBarCountCaption(FTopFilterStr1, types, static_cast<int32_t>(FTopBarAppTypes.size()), wide));
    btnTopFilters->SetCaption(
        TopBarCountCaption(FTopFilterStr2, filters, static_cast<int32_t>(FTopBarFilters.size()), wide));
    btnTopSort->SetCaption(wide ? FTopFilterStr3 + u" " + sortCaption : sortCaption);
    // The exclude panel belongs to the long form only; while it is hidden, Filter_Settings leaves
    // its text out.
    pnlTopSearchNeg->SetVisible(wide);
    for (TKRVGlyphButton* button : {btnTopAppTypes, btnTopFilters, btnTopSort}) {
      // As narrow as the caption: the command buttons' least width would push the search box out.
      button->SetConstraints(ui::SizeConstraints{20, 0, 0, 0});
      lblDebugTopBarBtn->SetFont(button->GetFont());
      // A caption 85 wide gives a button of 95, one 6 wide gives the least width of 20. Beside a
      // picture 32 high, a line of 24 leaves the height at 32, while a line of 30 raises it to 34.
      const ui::Size caption = lblDebugTopBarBtn->MeasureText(button->Caption(), 0);
      // As high as the picture beside it, or as the caption's line in the face that draws it.
      button->SetBounds(button->Left(), button->Top(), std::max(20, caption.Width + 10),
                        std::max(imgAppTypes->Height(), caption.Height + kTopBarButtonLineGap));
    }
    // The buttons' places at their new widths decide the room left for the search panels.
    hlistTopFilters->AdjustControls(true);
    return imgSearch->Left() + imgSearch->Width();
  };
  bool wide = UI_TopBarWide(Width(), UI_GetDPIScale());
  int32_t buttonsRight = placeButtons(wide);
  // A language with long words can need more than the width the long form starts at.
  if (wide && !UI_TopBarLongCaptionsFit(hlistTopFilters->Width(), buttonsRight, UI_GetDPIScale())) {
    // The short captions move the buttons' end, so they are placed again before the panels' width
    // is worked out from it.
    wide = false;
    buttonsRight = placeButtons(false);
  }
  const int32_t panelWidth = UI_TopBarSearchPanelWidth(hlistTopFilters->Width(), buttonsRight);
  const TTopBarHeights heights = UI_TopBarHeights(TopBarLineHeight());
  for (auto [panel, label, box] : {std::tuple{pnlTopSearchPos, lblFilterSearch, edtFilterInclude},
                                   std::tuple{pnlTopSearchNeg, lblFilterExclude, edtFilterExclude}}) {
    panel->SetBounds(panel->Left(), panel->Top(), panelWidth, heights.Panel);
    // In the short form, or when the panel is too narrow, the label goes and the box starts at the
    // panel's left edge.
    label->SetVisible(wide && UI_TopBarSearchLabelFits(panelWidth, label->Width(), UI_GetDPIScale()));
    label->SetTop((heights.Panel - label->Height()) / 2);
    const int32_t left = label->Visible() ? label->Left() + label->Width() + kTopBarLabelGap : 0;
    // The lower bound of 0 keeps a very narrow panel from giving the box a negative width.
    box->SetBounds(left, (heights.Panel - heights.Edit) / 2, std::max(0, panelWidth - left - kTopBarBoxEndGap),
                   heights.Edit);
  }
  // A second layout, because the search panels have changed size since the one in placeButtons.
  hlistTopFilters->AdjustControls(true);
}
