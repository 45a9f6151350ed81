// The main window's layout: creation-time set-up, placement on the screen,
// and the pass that adapts it to the room it has.
#include <algorithm>
#include <limits>
#include <optional>

#include "platform/Machine.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/ResponsiveRules.h"

namespace {

// Appended to the text that UI_Helper_SetLabelHeight measures. The long word can push that text on
// to one more line, so the label comes out with room to spare rather than cut off.
constexpr TextView kPaddingWord = u"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx";  // 34 characters

int32_t LineFeeds(TextView text) { return static_cast<int32_t>(std::count(text.begin(), text.end(), u'\n')); }

}  // namespace

TScreenInfo TMainForm::Screen() { return FHost.Screen(*this); }
// The leading :: is needed because the method's own name hides the free function.
int32_t TMainForm::UI_GetUsableWidth() { return ::UI_GetUsableWidth(Screen()); }
int32_t TMainForm::UI_GetUsableHeight() { return ::UI_GetUsableHeight(Screen()); }
float TMainForm::UI_GetDPIScale() { return Screen().DpiScale; }

// Leaves the window in its waiting view, with vlistWait shown and pnlMain and pnlSubForm hidden,
// and with no system border.
void TMainForm::UI_Init() {
  FUI_UseWidth = FUI_UseHeight = FUI_UseLeft = FUI_UseTop = 0;
  FShowDataFormShown = FFixFormShown = false;
  FAppCount = 0;
  // One reading of the clock serves all three times, so their intervals start from the same
  // moment.
  const uint64_t now = platform::Current().clock().TickCount64();
  FAppStartTime = FLastMouseAutoMove = FLastLogAutoSave = now;
  FSettingsFile.clear();
  FScanResultDesc.clear();
  FStatusTextMain.clear();
  FStatusTextFilters.clear();
  FLastSaveDir.clear();
  FLastSettingSave = 0;
  FSearchDebounce.Reset();
  // Zero differs from any real label width, so the first sizing pass with room for the description
  // measures it instead of using the stored height.
  FLastDescWidthSet = 0;
  FUninstallStarted = FUninstallStartedEx = FLastKeyDownEsc = 0;
  FVersionCheckToWebsite = FFeatureUsed_Save = FFeatureUsed_Copy = false;
  FChangeHidesAppTypePanel = true;

  AppsList->SetAlignWithMargins(false);

  const TScreenInfo screen = Screen();
  FUI_ButtonFontSize = UI_ButtonFontSize(screen);
  lblFormDesc->SetAlignWithMargins(true);
  lblFormDesc->SetMargins(ui::Margins{12, 7, 12, 5});

  ui::Font normal = lblFooter->GetFont();
  // This label serves as the ruler for line heights in UI_Helper_SetLabelHeight.
  lblDebugNormal->SetFont(normal);
  ui::Font big = normal;
  big.Size += 2;
  big.Bold = true;
  lblDebugBig->SetFont(big);
  for (ui::Label* label : {lblDebugX1, lblDebugX2}) {
    label->SetAutoSize(true);
    label->SetWordWrap(false);
    label->SetFont(lblFormDesc->GetFont());
  }

  for (ui::Control* c : std::initializer_list<ui::Control*>{pnlMain, pnlHeader, pnlFormDesc, pnlLogo, lblWaiting,
                                                            pnlSubForm, btnMainMenu}) {
    c->SetCaption(u"");
  }
  edtFilterInclude->Clear();
  edtFilterExclude->Clear();
  pnlSubForm->Hide();
  vlistWait->Show();
  // Kept as the least height that the sizing pass reckons with when it places the wait panel.
  FVlistWaitOrigHeight = vlistWait->Height();

  SetBorderStyle(ui::FormBorderStyle::None);
  const int32_t frame = UI_GetFrameMargin(screen);
  pnlMainParent->Show();
  pnlMainParent->SetAlign(ui::alClient);
  pnlMainParent->SetParentColor(false);
  pnlMainParent->SetAlignWithMargins(true);
  // Without a system border, this margin leaves a strip of the form itself uncovered along each
  // edge. UI_Responsive_SettingsPage sets it to 0 when the standard frame is on.
  pnlMainParent->SetMargins(ui::Margins{frame, frame, frame, frame});
  pnlMainParent->SetBorderWidth(0);
  pnlMainParent->SetCornerRadius(0);
  pnlMainParent->EndUpdate();
  pnlMain->Hide();
  pnlMain->SetAlign(ui::alClient);
  pnlSubForm->SetAlign(ui::alClient);
  pnlWindowTitle->SetAlignWithMargins(false);
  // The title bar grows with the scale but never falls below 32: a scale of 1.5 gives 48. The
  // buttons follow in proportion, 46 * 48 / 32 = 69 wide with a shape of 21. Multiplying before
  // dividing keeps the integer division from losing the fraction.
  const int32_t titleHeight = std::max(32, static_cast<int32_t>(32 * screen.DpiScale));
  pnlWindowTitle->SetHeight(titleHeight);
  btnMainMenu->SetWidth(titleHeight);
  for (TKRVWinControlButton* button : {btnWinMin, btnWinMax, btnWinClose}) {
    button->SetWidth(46 * titleHeight / 32);
    button->SetShapeSize(14 * titleHeight / 32);
  }

  ProgressBar->Show();
  ProgressBar->SetHeight(UI_GetProgressBarHeight(screen));
  vlistBottom->SetAlign(ui::alBottom);
  vlistBottom->SetAlignWithMargins(true);
  vlistBottom->SetAutoSizeH(true);
  vlistBottom->SetAutoSizeW(false);
  vlistBottom->SetMargins(ui::Margins{0, 0, 0, 2});
}

// The bounds are also recorded in the FUI_Use fields, from which UI_FixWindowPlacement later
// starts.
void TMainForm::ApplyBounds(const ui::Rect& bounds) {
  FUI_UseLeft = bounds.Left;
  FUI_UseTop = bounds.Top;
  FUI_UseWidth = bounds.Width();
  FUI_UseHeight = bounds.Height();
  SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
}

void TMainForm::UI_Init_WindowPlacement() {
  TSavedPlacement saved;
  TSettingsStore& store = *FSettings;
  saved.SaveSettings = store.Setting_Load(u"SaveSettings", 0);
  saved.SaveWinPos = store.Setting_Load(u"SaveWinPos", 0);
  // Passed as the default, this value marks a key that was never saved. Zero could not do so,
  // since 0 is a valid left or top position, and so are negative ones on a monitor left of the
  // main one.
  constexpr int32_t kAbsent = std::numeric_limits<int32_t>::min();
  auto optional = [&store](TextView key) -> std::optional<int32_t> {
    const int32_t value = store.Setting_Load(key, kAbsent);
    return value == kAbsent ? std::nullopt : std::optional<int32_t>(value);
  };
  saved.WindowWidth = optional(u"WindowWidth");
  saved.WindowHeight = optional(u"WindowHeight");
  saved.WindowLeft = optional(u"WindowLeft");
  saved.WindowTop = optional(u"WindowTop");
  saved.WindowMaximized = store.Setting_Load(u"WindowMaximized", 0);

  const TWindowPlacement placement = ::UI_Init_WindowPlacement(Screen(), saved);
  // The minimum size is set before the bounds, so that the bounds are applied under the new
  // limits.
  SetConstraints(placement.MinSize);
  FLoadData = placement.LoadData;
  ApplyBounds(placement.Bounds);
  UI_KeepInsideMonitor();
  // Maximising comes last, so the normal bounds are already in place for the window to return to.
  if (placement.Maximized) {
    FRestoreSymbol = true;
    btnWinMax->SetButtonType(btRestore);
    FHost.Maximize(*this);
  }
}

void TMainForm::UI_FixWindowPlacement() {
  const ui::Rect pending = ui::BoundsRect(FUI_UseLeft, FUI_UseTop, FUI_UseWidth, FUI_UseHeight);
  const ui::Rect fixed = ::UI_FixWindowPlacement(Screen(), pending);
  FUI_UseLeft = fixed.Left;
  FUI_UseTop = fixed.Top;
  FUI_UseWidth = fixed.Width();
  FUI_UseHeight = fixed.Height();
  // A width of zero means that no bounds have been recorded yet. A maximised window is not resized
  // either, but the corrected bounds stay in the fields.
  if (FUI_UseWidth > 0 && !FHost.IsMaximized(*this)) SetBounds(fixed.Left, fixed.Top, fixed.Width(), fixed.Height());
}

void TMainForm::UI_KeepInsideMonitor() {
  if (AlphaBlend()) return;
  TKeptWindow window{BoundsRect(), Constraints(), FRestoreSymbol};
  const TKeptWindow kept = ::UI_KeepInsideMonitor(Screen(), window);
  SetConstraints(kept.MinSize);
  // A maximised window takes the new minimum size but is not moved, and bounds that already fit
  // are not set again.
  if (!FHost.IsMaximized(*this) && kept.Bounds != BoundsRect()) {
    SetBounds(kept.Bounds.Left, kept.Bounds.Top, kept.Bounds.Width(), kept.Bounds.Height());
  }
  // The button changes only from restore to maximise here, never the other way.
  if (FRestoreSymbol && !kept.RestoreSymbol) {
    FRestoreSymbol = false;
    btnWinMax->SetButtonType(btMaximize);
  }
}

THitArea TMainForm::WMNCHitTest(ui::Point screen) const {
  if (BorderStyle() != ui::FormBorderStyle::None) return haNone;
  return BorderlessHitArea(screen, BoundsRect());
}

// Visibility is settled first because the sizing pass reads it: the header's height, for one,
// depends on whether the logo and the filter bar are shown. Nothing happens until the waiting
// image exists, or once the program is closing.
void TMainForm::UI_Responsive() {
  if (FWaitingImg == nullptr || FAppClosing) return;
  if (FSettingsForm.Visible()) FSettingsForm.UI_Responsive();
  UI_Responsive_Visibility();
  UI_Responsive_Sizing();
  UI_Responsive_TopBar();
}

void TMainForm::UI_Responsive_Visibility() {
  // The narrower of the two widths counts, but a main panel without a width yet is ignored: 1000
  // and 980 give 980, while 1000 and 0 give 1000.
  const int32_t room = std::min(ClientRect().Width(), pnlMain->Width() > 0 ? pnlMain->Width() : ClientRect().Width());
  TResponsiveInput input;
  input.Room = room;
  input.State = FAppState;
  input.SelectedCount = AppsList->Model().CountSelected();
  input.DataReviewPrograms = FShowDataForm.ProgramCount();
  input.DpiScale = UI_GetDPIScale();
  const TResponsiveVisibility v = UI_ResponsiveVisibility(input);
  pnlLogo->SetVisible(v.Logo);
  lblFooter->SetVisible(v.Footer);
  btnShowData->SetVisible(v.ShowData);
  btnFixInfo->SetVisible(v.FixInfo);
  btnInstallnew->SetVisible(v.InstallNew);
  btnClose->SetVisible(v.Close);
  UI_Helper_Setup_Button(*btnShowData, v.LongCaptions ? FbtnCapt_ShowData : FbtnCapt_ShowData_Short);
  UI_Helper_Setup_Button(*btnFixInfo, v.LongCaptions ? FbtnCapt_Fix : FbtnCapt_Fix_Short);
  UI_Helper_Setup_Button(*btnInstallnew, v.LongCaptions ? FbtnCapt_Monitor : FbtnCapt_Monitor_Short);
  // Until the settings are loaded, the page's boxes do not tell the user's choices, so the columns
  // and the frame must not follow them.
  if (FSettingsForm.SettingsLoaded()) UI_Responsive_SettingsPage(room);
}

void TMainForm::UI_Responsive_SettingsPage(int32_t room) {
  // The list's columns and the window's frame follow the page's boxes, saved or not.
  TAppListModel& model = AppsList->Model();
  const TListColumns columns = UI_ListColumns(room, UI_GetDPIScale(), FSettingsForm.chkShowAppPaths->Checked(),
                                              FSettingsForm.chkShowAppTypes->Checked());
  // The rebuild is left to a timer, outside the layout pass, and is asked for only when a column
  // really changes.
  if (model.ShowPaths != columns.Paths || model.ShowAppTypes != columns.Types || model.ShowSizes != columns.Sizes) {
    model.ShowPaths = columns.Paths;
    model.ShowAppTypes = columns.Types;
    model.ShowSizes = columns.Sizes;
    tmrRebuildAppsList->SetEnabled(true);
  }
  const bool standardFrame = FSettingsForm.chkUseNormalWindow->Checked();
  // Stops when the frame already is as wanted, so repeated layout passes do not set it again.
  if (standardFrame == (BorderStyle() != ui::FormBorderStyle::None)) return;
  const int32_t frame = standardFrame ? 0 : UI_GetFrameMargin(Screen());
  SetBorderStyle(standardFrame ? ui::FormBorderStyle::Sizeable : ui::FormBorderStyle::None);
  pnlMainParent->SetMargins(ui::Margins{frame, frame, frame, frame});
  // The program's own title bar gives way when the system draws one.
  pnlWindowTitle->SetVisible(!standardFrame);
  FHost.FrameChanged(*this, standardFrame);
}

void TMainForm::UI_SettingsPageFontSize() {
  // Not stored: the custom size acts for this run only.
  ui::Font font = GetFont();
  // Without the custom size the font goes back to 9.
  const int32_t size = FSettingsForm.chkUseCustomFontSize->Checked() ? FSettingsForm.trackFontSize->Position() : 9;
  if (font.Size == size) return;
  font.Size = size;
  SetFont(font);
}

// Returns true only when the settings page took the wheel; otherwise the caller learns that it is
// unused.
bool TMainForm::FormMouseWheel(int32_t delta) {
  if (FAppState != asSettings || !FSettingsForm.Visible()) return false;
  FSettingsForm.ScrollPage(delta > 0);
  return true;
}

void TMainForm::UI_Responsive_Sizing() {
  if (FAppClosing) return;
  if (FSettingsForm.SettingsLoaded()) UI_SettingsPageFontSize();
  UI_Helper_SetFontSize();

  // The header is as high as the taller of logo and description, at least 10, with the filter bar
  // added below. A logo of 60, a description of 52 with its margins and a bar of 30 give 90.
  int32_t v = 10;
  if (pnlLogo->Visible()) v = std::max(10, imgLogo->Height());
  if (lblFormDesc->Visible()) {
    // Measured at the width the label really gets beside the logo: the label
    // fills the header, so its own height only follows the header's.
    const ui::Margins& m = lblFormDesc->GetMargins();
    const int32_t width =
        pnlHeader->Width() - (pnlLogo->Visible() ? pnlLogo->Width() : 0) - m.Left - m.Right;
    // The text is measured again only when its width or wording has changed; otherwise the last
    // height serves.
    if (width != FLastDescWidthSet || lblFormDesc->Caption() != FLastDescCaption) {
      FLastDescHeight = lblFormDesc->MeasureText(lblFormDesc->Caption(), std::max(1, width)).Height;
      FLastDescWidthSet = width;
      FLastDescCaption = lblFormDesc->Caption();
    }
    v = std::max(v, FLastDescHeight + m.Top + m.Bottom);
  }
  const int32_t topBar = UI_TopBarHeights(TopBarLineHeight()).Bar;
  hlistTopFilters->SetHeight(topBar);
  if (hlistTopFilters->Visible()) v += topBar;
  pnlHeader->SetHeight(v);

  // The button's top distance counts twice, to leave the same gap below it: a height of 32 and a
  // top of 6 give 32 + 12 + 1 = 45.
  pnlBottomButtons->SetHeight(UI_GetButtonHeight(Screen()) + 2 * btnUninstall->Top() + 1);
  // The description must not go through this helper here: for lblFormDesc the helper calls
  // UI_Responsive, which would lead back to this pass without end.
  UI_Helper_SetLabelHeight(*lblStatusBar);

  if (vlistWait->Visible()) {
    const ui::Rect client = pnlMainParent->ClientRect();
    const ui::Rect wait = UI_WaitPanelBounds(ui::Size{client.Width(), client.Height()},
                                             std::max(FVlistWaitOrigHeight, vlistWait->Height()),
                                             FAppState == asUninstalling);
    // The panel stacks its children at its own width; the text wraps to it.
    const int32_t inner = wait.Width() - 2 * vlistWait->MarginLeft();
    lblWaiting->SetBounds(lblWaiting->Left(), lblWaiting->Top(), inner,
                          lblWaiting->MeasureText(lblWaiting->Caption(), inner).Height);
    for (ui::Control* c : std::initializer_list<ui::Control*>{ProgressBar, alignWaitImg, vlistUninstall, vlistScan,
                                                              alignWaitSkip}) {
      c->SetWidth(inner);
    }
    vlistWait->SetBounds(wait.Left, wait.Top, wait.Width(), vlistWait->Height());
    // The children are stacked again only after they and the panel have their new widths and the
    // text its new height.
    vlistWait->AdjustControls(false);
  }
  // The filters' part of the status appears from a width of 900; at 899 only the main text is
  // left.
  lblStatusBar->SetCaption(Width() >= 900 ? FStatusTextMain + FStatusTextFilters : FStatusTextMain);
}

void TMainForm::UI_Helper_SetFontSize() {
  const int32_t size = GetFont().Size;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           lblFormDesc, lblStatusBar, lblWaiting, lblSoftware, lblFile, lblScanning, lblFilterSearch, lblFilterExclude,
           lblFooter, lblWindowBar, edtFilterInclude, edtFilterExclude, edtSoftware, edtFile, edtScanning}) {
    ui::Font font = c->GetFont();
    // Only the size is changed, so each control keeps the rest of its font, and those already
    // right are left alone.
    if (font.Size == size) continue;
    font.Size = size;
    c->SetFont(font);
  }
}

void TMainForm::UI_Helper_SetLabelHeight(ui::Label& Lbl) {
  // A parent this narrow has not been laid out yet, and text wrapped to it would give a useless
  // height.
  if (pnlMainParent->Width() <= 1) return;
  Lbl.SetAutoSize(false);
  Lbl.SetWordWrap(true);
  lblDebugNormal->SetCaption(u"Foobar");
  // One line's height is the fallback: it stands when there is no width to measure at, or when
  // measuring throws.
  int32_t height = lblDebugNormal->MeasureText(u"Foobar", 0).Height;
  try {
    const int32_t parentWidth = Lbl.Parent() != nullptr ? Lbl.Parent()->Width() : pnlMain->Width();
    const int32_t width = std::min(pnlMain->Width(), parentWidth) - 20;
    // In the label's own font: a measuring label of another font or face cuts taller scripts.
    const Text text = Lbl.Caption() + u" " + Text(kPaddingWord);
    if (width > 0) height = Lbl.MeasureText(text, width).Height;
  } catch (...) {
  }
  // Text with n line feeds has at least n + 1 lines: 2 feeds at a line height of 16 need 3 * (16 +
  // 2) = 54. The larger of this and the measured height is used.
  if (const int32_t n = LineFeeds(Lbl.Caption()); n > 0) {
    height = std::max(height, (n + 1) * (lblDebugNormal->MeasureText(u"xxx foobar", 0).Height + 2));
  }
  if (&Lbl == lblFormDesc && imgLogo->Visible() && pnlLogo->Visible()) height = std::max(height, imgLogo->Height());
  Lbl.SetHeight(height);
  // The description fills the header, whose height the layout pass takes from the new text.
  if (&Lbl == lblFormDesc) UI_Responsive();
}

void TMainForm::UI_Helper_SetBiggerFont(ui::Label& Lbl) {
  ui::Font font = Lbl.GetFont();
  // The size is taken from the footer and not from the label itself, so repeated calls do not make
  // the label grow.
  font.Size = lblFooter->GetFont().Size + 2;
  font.Bold = true;
  Lbl.SetFont(font);
  UI_Helper_SetLabelHeight(Lbl);
}
