// The main window's keyboard: the routing table's answer, carried out.
#include <algorithm>
#include <initializer_list>

#include "platform/Machine.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/pages/fixer/FixInfoForm.h"
#include "ui/pages/monitor/NewAppForm.h"
#include "ui/window/input/FocusOrder.h"

// A key press goes first to the form's own handling and, if that leaves the key nonzero, to
// FormKeyDown, which gathers the window's state in KeyContext, lets RouteKey choose an action and
// has DoKeyAction carry it out. A key set to zero counts as used. Alt alone spans two events: its
// press arms FAltMenuArmed, and its release in KeyUp opens the menu unless another key went down
// in between. Moving the focus follows the shown page's order when a page is open, and otherwise
// the main window's own cycle.
void TMainForm::KeyDown(uint16_t& key, ui::ShiftState shift) {
  if (key != vk::Alt) FAltMenuArmed = false;
  ui::Form::KeyDown(key, shift);
  if (key != 0) FormKeyDown(key, shift);
}

void TMainForm::KeyUp(uint16_t& key, ui::ShiftState shift) {
  // The flag is read before it is cleared, and each release clears it, so one press of Alt opens
  // the menu at most once.
  const bool openMenu = key == vk::Alt && FAltMenuArmed;
  FAltMenuArmed = false;
  ui::Form::KeyUp(key, shift);
  // The state is checked again at the release, since it may have changed after the press armed the
  // menu.
  if (!openMenu || !btnMainMenu->Visible() || FAppState != asMain) return;
  key = 0;
  btnMainMenu->Click();
}

std::vector<ui::Control*> TMainForm::FocusCycle() {
  std::vector<ui::Control*> cycle{edtFilterInclude, edtFilterExclude, btnTopAppTypes, btnTopFilters, btnTopSort, this};
  for (ui::Control* button : {btnShowData, btnFixInfo, btnInstallnew, btnUninstall, btnClose}) cycle.push_back(button);
  // Controls that cannot take the focus drop out, but the window itself stays whatever its state.
  // The cycle is therefore never empty, which the modulo in MoveFocus relies on.
  std::erase_if(cycle, [this](ui::Control* c) { return c != this && !c->CanFocus(); });
  return cycle;
}

// The first page showing wins, in this fixed order; null means that none is open.
ui::Form* TMainForm::ShownPage() {
  for (ui::Form* page : std::initializer_list<ui::Form*>{&FShowDataForm, &FSettingsForm, &FNewAppForm, &FFixInfoForm}) {
    if (page->Showing()) return page;
  }
  return nullptr;
}

// On a page only glyph buttons count, so a focused text box there gives null. KeyContext and
// DoKeyAction both ask here, so the button that the routing saw is the one that gets clicked.
ui::Control* TMainForm::FocusedButton() {
  for (ui::Control* button : std::initializer_list<ui::Control*>{btnTopAppTypes, btnTopFilters, btnTopSort, btnShowData,
                                                                 btnFixInfo, btnInstallnew, btnUninstall, btnClose}) {
    if (button->Focused()) return button;
  }
  if (ui::Form* page = ShownPage()) {
    for (ui::Control* control : ui::FocusOrder(*page)) {
      if (control->Focused() && dynamic_cast<TKRVGlyphButton*>(control) != nullptr) return control;
    }
  }
  return nullptr;
}

void TMainForm::MoveFocus(bool forward) {
  if (ui::Form* page = ShownPage()) {
    const std::vector<ui::Control*> order = ui::FocusOrder(*page);
    const auto focused = std::find_if(order.begin(), order.end(), [](ui::Control* c) { return c->Focused(); });
    // With nothing on the page focused the search starts from null, and when there is no next
    // control the focus stays where it is.
    if (ui::Control* next = ui::NextInFocusOrder(order, focused != order.end() ? *focused : nullptr, forward))
      next->SetFocus();
    return;
  }
  const std::vector<ui::Control*> cycle = FocusCycle();
  // The window itself stands for the list; a control outside the cycle starts it.
  size_t current = cycle.size();
  for (size_t i = 0; i < cycle.size(); ++i) {
    if (cycle[i] != this && cycle[i]->Focused()) current = i;
  }
  if (current == cycle.size()) {
    const auto list = std::find(cycle.begin(), cycle.end(), static_cast<ui::Control*>(this));
    current = static_cast<size_t>(list - cycle.begin());
    if (current == cycle.size()) return;
  }
  // The size is added before the subtraction because the index is unsigned: with 5 entries, going
  // back from 0 gives (0 + 5 - 1) % 5 = 4, and going forward from 4 gives 0.
  const size_t next = forward ? (current + 1) % cycle.size() : (current + cycle.size() - 1) % cycle.size();
  if (cycle[next] == this) {
    SetFocus();
    // With no active control left, the next call finds nothing focused in the cycle and starts
    // from the window's place again.
    SetActiveControl(nullptr);
  } else {
    cycle[next]->SetFocus();
  }
}

TKeyContext TMainForm::KeyContext(uint16_t key, ui::ShiftState shift) {
  TKeyContext c;
  c.Key = key;
  // Other bits of the shift state are masked out, so the routing sees only these three modifiers.
  c.Shift = shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt);
  c.State = FAppState;
  c.MenuButtonVisible = btnMainMenu->Visible();
  c.ListVisible = AppsList->Showing();
  const bool includeFocused = edtFilterInclude->Focused(), excludeFocused = edtFilterExclude->Focused();
  c.SearchFocused = includeFocused || excludeFocused;
  // This differs from SearchHasText below: with the focus in an empty include box and text in the
  // exclude box, this is false and SearchHasText is true.
  c.FocusedSearchHasText = (includeFocused && !edtFilterInclude->GetText().empty()) ||
                           (excludeFocused && !edtFilterExclude->GetText().empty());
  c.SearchHasText = !edtFilterInclude->GetText().empty() || !edtFilterExclude->GetText().empty();
  c.IncludeBoxCanFocus = edtFilterInclude->Showing() && edtFilterInclude->Enabled();
  c.ButtonFocused = FocusedButton() != nullptr;
  c.TopBarPanelOpen = FTopBarPanelOpen;
  c.SkipShown = alignWaitSkip->Showing() && btnSkipAnal->Visible();
  c.SettingsVisible = FSettingsForm.Showing();
  c.MonitorVisible = FNewAppForm.Showing();
  c.FixerVisible = FFixInfoForm.Showing();
  c.TextBoxFocused = FFixInfoForm.memData->Focused();
  c.DefaultButtonShown = (c.MonitorVisible && FNewAppForm.btnShowData->Visible()) ||
                         (c.FixerVisible && FFixInfoForm.btnFix->Visible());
  c.DataReviewVisible = FShowDataForm.Showing();
  c.DataReviewSearchHasText = !FShowDataForm.edtFilterInclude->GetText().empty();
  c.DataReviewSearchFocused = FShowDataForm.edtFilterInclude->Focused();
  c.DataReviewSearchCanFocus = FShowDataForm.edtFilterInclude->Showing() && FShowDataForm.edtFilterInclude->Enabled();
  c.DataReviewSaveShown = FShowDataForm.btnSave->Visible();
  c.Now = platform::Current().clock().TickCount64();
  // This is still the time of the earlier Escape, because FormKeyDown stamps the new one only
  // after routing.
  c.LastEscape = FLastKeyDownEsc;
  return c;
}

void TMainForm::FormKeyDown(uint16_t& Key, ui::ShiftState Shift) {
  const TKeyRoute route = RouteKey(KeyContext(Key, Shift));
  // Stamping before RouteKey would make the gap between two presses of Escape look like zero.
  if (route.StampEscape) FLastKeyDownEsc = platform::Current().clock().TickCount64();
  if (route.Action == kaNone) return;
  if (route.Action == kaOpenMainMenu) {
    // Opened on the release, so that Alt+F4 and other Alt shortcuts reach the system.
    FAltMenuArmed = true;
    return;
  }
  DoKeyAction(route.Action, Key, Shift);
}

void TMainForm::TypeIntoSearch(ui::Edit& box, char16_t ch) {
  box.SetFocus();
  box.SetText(box.GetText() + Text(1, ch));
  // The caret goes to the end, so that further typing continues after the added character.
  box.SetSelStart(static_cast<int32_t>(box.GetText().size()));
}

void TMainForm::DoKeyAction(TKeyAction action, uint16_t& key, ui::ShiftState shift) {
  // The code is kept because key is cleared next, while typing and the list's keys still need it.
  const uint16_t pressed = key;
  // A key that acted here goes no further, so nothing acts on it twice.
  key = 0;
  switch (action) {
    case kaOpenMainMenu: btnMainMenu->Click(); return;
    case kaNextFocus:
    case kaPreviousFocus: MoveFocus(action == kaNextFocus); return;
    case kaPressFocusedButton:
      if (ui::Control* button = FocusedButton()) button->Click();
      return;
    case kaGoHome:
      FAppState = asMain;
      UI_UpdateAppState();
      return;
    case kaEndApp: btnWinCloseClick(); return;
    case kaHideDataReview: FShowDataForm.Hide(); return;
    case kaClearDataReviewSearch: FShowDataForm.ClearSearch(); return;
    case kaDataReviewUninstall: FShowDataForm.btnUninstallClick(); return;
    case kaDataReviewSave: FShowDataForm.btnSaveClick(); return;
    case kaTypeIntoDataReviewSearch: TypeIntoSearch(*FShowDataForm.edtFilterInclude, KeyTypedChar(pressed)); return;
    case kaHideSettings: FSettingsForm.Hide(); return;
    case kaHideMonitor: FNewAppForm.btnCloseClick(); return;
    case kaHideFixer: FFixInfoForm.btnCloseClick(); return;
    // The monitor is asked before the fixer, in the same order as DefaultButtonShown is worked
    // out.
    case kaPressDefaultButton:
      if (FNewAppForm.Showing()) {
        FNewAppForm.btnShowData->Click();
      } else if (FFixInfoForm.Showing()) {
        FFixInfoForm.btnFix->Click();
      }
      return;
    case kaSaveSettingsPage: FSettingsForm.btnSaveClick(); return;
    case kaCloseTopBarPanels: UI_HideTopPanels(); return;
    case kaClearSearches:
      edtFilterInclude->Clear();
      edtFilterExclude->Clear();
      return;
    case kaTypeIntoSearch: TypeIntoSearch(*edtFilterInclude, KeyTypedChar(pressed)); return;
    case kaSkipAnalysis: btnSkipAnalClick(); return;
    // As the menu's shortcuts would: the Delete key uninstalls as its menu item does.
    case kaUninstall: mnuUninstall->Click(); return;
    case kaSelectAll: mnuSelectAllClick(); return;
    case kaSelectNone: mnuSelectNoneClick(); return;
    case kaSelectInverse: mnuSelectInverseClick(); return;
    // One handler serves both saving and copying; the menu item's tag tells it which is meant.
    case kaSaveAs: mnuSaveToFileClick(mnuSaveToFile->Tag()); return;
    case kaCopyList: mnuSaveToFileClick(mnuCopyToClipboard->Tag()); return;
    // Only Shift is passed on to the list. When the list reports that it used the key, the
    // selection's update is left to the timer.
    case kaListKey:
      // The list takes its navigation keys only through the window's key preview.
      if (AppsList->HandleKeyUp(pressed, shift & ui::ssShift, platform::Current().clock().TickCount64()))
        tmrUpdateSelection->SetEnabled(true);
      return;
    // The key is given back, so it passes on as if nothing had handled it.
    case kaNone: key = pressed; return;
  }
}
