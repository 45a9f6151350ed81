// The main window's keyboard: the routing table's answer, carried out.
#include "platform/Machine.h"
#include "ui/forms/MainForm.h"

// The base form sees the key first and may set it to 0 to mark it as used; only a key that is
// still set goes on to FormKeyDown.
void TMainForm::KeyDown(uint16_t& key, ui::ShiftState shift) {
  ui::Form::KeyDown(key, shift);
  if (key != 0) FormKeyDown(key, shift);
}

// Gathers the window state, focus, search texts and clock into one record, the sole argument that
// RouteKey gets to decide on.
TKeyContext TMainForm::KeyContext(uint16_t key, ui::ShiftState shift) {
  TKeyContext c;
  c.Key = key;
  // Masks out everything but the three modifier keys, so other bits of the shift state cannot
  // affect the route.
  c.Shift = shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt);
  c.State = FAppState;
  c.MenuButtonVisible = btnMainMenu->Visible();
  c.ListVisible = AppsList->Showing();
  const bool includeFocused = edtFilterInclude->Focused(), excludeFocused = edtFilterExclude->Focused();
  c.SearchFocused = includeFocused || excludeFocused;
  // Asks about the box that has the focus, where SearchHasText accepts text in either one.
  c.FocusedSearchHasText = (includeFocused && !edtFilterInclude->GetText().empty()) ||
                           (excludeFocused && !edtFilterExclude->GetText().empty());
  c.SearchHasText = !edtFilterInclude->GetText().empty() || !edtFilterExclude->GetText().empty();
  c.IncludeBoxCanFocus = edtFilterInclude->Showing() && edtFilterInclude->Enabled();
  c.TopBarPanelOpen = FTopBarPanelOpen;
  c.SkipShown = alignWaitSkip->Showing() && btnSkipAnal->Visible();
  c.SettingsVisible = FSettingsForm.Showing();
  c.DataReviewVisible = FShowDataForm.Showing();
  c.DataReviewSearchHasText = !FShowDataForm.edtFilterInclude->GetText().empty();
  c.DataReviewSearchFocused = FShowDataForm.edtFilterInclude->Focused();
  c.DataReviewSearchCanFocus = FShowDataForm.edtFilterInclude->Showing() && FShowDataForm.edtFilterInclude->Enabled();
  c.DataReviewSaveShown = FShowDataForm.btnSave->Visible();
  c.Now = platform::Current().clock().TickCount64();
  // The time stamped earlier: the context is built before FormKeyDown stamps a new one, so Now and
  // LastEscape can differ.
  c.LastEscape = FLastKeyDownEsc;
  return c;
}

void TMainForm::FormKeyDown(uint16_t& Key, ui::ShiftState Shift) {
  const TKeyRoute route = RouteKey(KeyContext(Key, Shift));
  // Must follow RouteKey, whose context holds the older time, and precede the return, so that a
  // route without an action can still stamp.
  if (route.StampEscape) FLastKeyDownEsc = platform::Current().clock().TickCount64();
  if (route.Action == kaNone) return;
  DoKeyAction(route.Action, Key);
}

// Appends one character and puts the caret behind it, so that the next keystroke, going to the box
// now focused, continues the word.
void TMainForm::TypeIntoSearch(ui::Edit& box, char16_t ch) {
  box.SetFocus();
  box.SetText(box.GetText() + Text(1, ch));
  box.SetSelStart(static_cast<int32_t>(box.GetText().size()));
}

void TMainForm::DoKeyAction(TKeyAction action, uint16_t& key) {
  // The key is cleared before the action runs, so its code is saved for the cases that need it and
  // for handing it back.
  const uint16_t pressed = key;
  // A key that acted here goes no further, so nothing acts on it twice.
  key = 0;
  switch (action) {
    case kaOpenMainMenu: btnMainMenu->Click(); return;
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
    case kaCloseTopBarPanels: UI_HideTopPanels(); return;
    case kaClearSearches:
      edtFilterInclude->Clear();
      edtFilterExclude->Clear();
      return;
    case kaTypeIntoSearch: TypeIntoSearch(*edtFilterInclude, KeyTypedChar(pressed)); return;
    case kaSkipAnalysis: btnSkipAnalClick(); return;
    // The selection timer is started only when HandleKeyUp returns true; the key counts as used
    // either way.
    case kaListKey:
      // The list takes its navigation keys only through the window's key preview.
      if (AppsList->HandleKeyUp(pressed, 0, platform::Current().clock().TickCount64()))
        tmrUpdateSelection->SetEnabled(true);
      return;
    // Every case above returns, so only actions without a case of their own reach OnKeyAction
    // below.
    default: break;
  }
  // The list, the scan, the removal and the pages act through their own parts.
  if (OnKeyAction) {
    OnKeyAction(action, pressed);
  } else {
    // With no handler set nothing has acted, so the key is given back to the caller.
    key = pressed;
  }
}
