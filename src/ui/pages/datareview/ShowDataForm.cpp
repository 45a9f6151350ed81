#include "ui/pages/datareview/ShowDataForm.h"

#include <algorithm>
#include <initializer_list>

#include "ui/applist/AppListItem.h"
#include "ui/applist/AppListModel.h"
#include "ui/formkit/ChildControl.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/formkit/PageBottomBar.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/text/TextMetrics.h"

namespace {

constexpr TColor kSilver = 0xC0C0C0;
// The search bar and its box's panel at 96 pixels per inch.
constexpr int32_t kSearchBarHeight = 42;
constexpr int32_t kSearchPanelHeight = 32;

}  // namespace

TShowDataForm::TShowDataForm(ui::Component* owner)
    : ui::Form(owner), FModel(*this), FRun(FModel, *this, DefaultRunSteps(FModel, *this)) {
  CreateControls();
  FormCreate();
}

void TShowDataForm::CreateControls() {
  SetKeyPreview(true);
  UsePageFont(*this);

  hlistTopFilters = NewChild<TGUIPanelHList>(this);
  hlistTopFilters->SetAlign(ui::alTop);
  hlistTopFilters->SetHeight(kSearchBarHeight);
  hlistTopFilters->SetMarginTop(5);
  hlistTopFilters->SetMarginHorizontal(5);
  hlistTopFilters->SetSortByTags(true);
  imgSearch = NewChild<TPictureImage>(hlistTopFilters);
  imgSearch->SetBounds(0, 0, 32, 32);
  imgSearch->SetTag(1);
  pnlResultsSearch = NewChild<TColorPanel>(hlistTopFilters);
  pnlResultsSearch->SetTag(1);
  pnlResultsSearch->SetBorderWidth(2);
  pnlResultsSearch->SetBorderColor(kSilver);
  pnlResultsSearch->SetBounds(0, 0, 300, kSearchPanelHeight);
  lblFilterSearch = NewChild<ui::Label>(pnlResultsSearch);
  lblFilterSearch->SetAlign(ui::alLeft);
  lblFilterSearch->SetAlignWithMargins(true);
  lblFilterSearch->SetMargins(ui::Margins{0, 8, 5, 0});
  edtFilterInclude = NewChild<ui::Edit>(pnlResultsSearch);
  edtFilterInclude->SetAlign(ui::alClient);
  edtFilterInclude->SetAlignWithMargins(true);
  edtFilterInclude->SetMargins(ui::Margins{0, 8, 0, 5});
  edtFilterInclude->SetBorderStyle(ui::EditBorder::None);
  edtFilterInclude->SetShowHint(true);

  const TPageBottomBar bottom = NewPageBottomBar(this);
  vlistBottom = bottom.List;
  vlistBottom->SetExtraLabelSeparation(10);
  pnlBottom = bottom.Panel;
  hlistButtons = bottom.Buttons;
  struct ButtonSpec {
    TKRVGlyphButton** button;
    int32_t tag;
    TextView text;
  };
  for (const ButtonSpec& b : {ButtonSpec{&btnClose, 99, u"Close"}, ButtonSpec{&btnSave, 5, u"Save to file ..."},
                              ButtonSpec{&btnUninstall, 9, u"Start Uninstall"},
                              ButtonSpec{&btnOpenDir, 5, u"Open folder ..."},
                              ButtonSpec{&btnOpenKey, 5, u"Open registry key ..."},
                              ButtonSpec{&btnKillAll, 5, u"Debug: Kill all"}}) {
    *b.button = NewChild<TKRVGlyphButton>(hlistButtons);
    (*b.button)->SetTag(b.tag);
    (*b.button)->SetCaption(b.text);
  }
  lblTip = NewChild<ui::Label>(vlistBottom);
  lblTip->SetTag(10);
  lblTip->SetWordWrap(true);
  lblTip->SetAutoSize(false);
  chkAutoReboot = NewChild<TKRVCheckBox>(vlistBottom);
  chkAutoReboot->SetTag(21);
  chkAutoReboot->SetKRVAutoSize(krvNone);
  chkAutoKill = NewChild<TKRVCheckBox>(vlistBottom);
  chkAutoKill->SetTag(20);
  chkAutoKill->SetKRVAutoSize(krvNone);
  lblWarning = NewChild<ui::Label>(vlistBottom);
  lblWarning->SetTag(15);
  lblWarning->SetWordWrap(true);
  lblWarning->SetAutoSize(false);
  SaveDialog = new ui::SaveDialog(this);
  SaveDialog->SetFilter(u"txt|*.txt");
  lblJump = NewChild<ui::Label>(vlistBottom);
  lblJump->SetTag(2);
  lblJump->SetAutoSize(false);
  cbSoftware = NewChild<ui::ComboBox>(vlistBottom);
  cbSoftware->SetTag(4);
  lblPathTip = NewChild<ui::Label>(vlistBottom);
  lblPathTip->SetTag(14);
  lblPathTip->SetWordWrap(true);
  lblPathTip->SetAutoSize(false);
  tmrSearch = new ui::Timer(this, 700, false);

  memData = NewChild<ui::Memo>(this);
  memData->SetScrollBars(ui::ScrollStyle::Both);
  memData->SetWordWrap(false);

  OnShow = [this](ui::Control&) { FormShow(); };
  OnHide = [this](ui::Control&) { FormHide(); };
  OnResize = [this](ui::Control&) { FormResize(); };
  btnClose->OnClick = [this](ui::Control&) { btnCloseClick(); };
  btnSave->OnClick = [this](ui::Control&) { btnSaveClick(); };
  btnUninstall->OnClick = [this](ui::Control&) { btnUninstallClick(); };
  btnOpenDir->OnClick = [this](ui::Control&) { btnOpenDirClick(); };
  btnOpenKey->OnClick = [this](ui::Control&) { btnOpenKeyClick(); };
  btnKillAll->OnClick = [this](ui::Control&) { btnKillAllClick(); };
  for (TKRVCheckBox* box : {chkAutoReboot, chkAutoKill}) {
    box->OnKeyUp = [this](ui::Control&, uint16_t&, ui::ShiftState) { chkAutoKillKeyUp(); };
    box->OnMouseUp = [this](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { chkAutoKillMouseUp(); };
  }
  cbSoftware->OnChange = [this](ui::Control&) { cbSoftwareChange(); };
  imgSearch->OnClick = [this](ui::Control&) { imgSearchClick(); };
  lblFilterSearch->OnClick = imgSearch->OnClick;
  edtFilterInclude->OnChange = [this](ui::Control&) { edtFilterIncludeChange(); };
  tmrSearch->OnTimer = [this](ui::Timer&) { tmrSearchTimer(); };
}

void TShowDataForm::FormCreate() {
  SetBorderStyle(ui::FormBorderStyle::None);
  if (MainForm != nullptr) SetColor(MainForm->Color());
  memData->SetAlign(ui::alClient);
}

void TShowDataForm::CopyMainLooks() {
  if (MainForm == nullptr) return;
  SetColor(MainForm->Color());
  ui::Font font = GetFont();
  font.Color = MainForm->GetFont().Color;
  SetFont(font);
  btnUninstall->SetDefaultButton(true);
  for (TKRVGlyphButton* button : {btnSave, btnOpenDir, btnOpenKey, btnUninstall})
    button->CopySettingsFrom(*MainForm->btnUninstall, true);
  btnClose->CopySettingsFrom(*MainForm->btnClose, true);
  btnUninstall->SetDefaultButton(true);
  btnSave->SetDefaultButton(false);
  btnOpenDir->SetDefaultButton(false);
  btnOpenKey->SetDefaultButton(false);
  btnClose->SetCaption(MainForm->btnClose->Caption());
  // The list's magnifier, in the scheme's colours.
  imgSearch->SetCenter(true);
  imgSearch->SetPicture(MainForm->imgSearch->Picture());
  pnlBottom->SetColor(MainForm->pnlBottomButtons->Color());
  pnlBottom->SetHeight(MainForm->pnlBottomButtons->Height());
  vlistBottom->SetColor(MainForm->vlistBottom->Color());
  for (ui::Label* label : {lblTip, lblWarning, lblJump, lblPathTip, lblFilterSearch}) UI_ApplyTextColor(*label);
  // The list of what will be deleted, and the choices beside it, read in both schemes.
  for (ui::Control* field : std::initializer_list<ui::Control*>{memData, cbSoftware, chkAutoKill, chkAutoReboot})
    UI_ApplyFieldColors(*field);
}

void TShowDataForm::ApplyFace() {
  const TShowDataFace& face = FModel.Face();
  vlistBottom->BeginUpdate();
  memData->SetReadOnly(face.MemoReadOnly);
  btnSave->SetVisible(face.SaveShown);
  btnUninstall->SetVisible(face.UninstallShown);
  chkAutoReboot->SetVisible(face.AutoRebootShown);
  chkAutoKill->SetVisible(face.AutoKillShown);
  chkAutoReboot->SetChecked(face.AutoRebootChecked);
  chkAutoKill->SetChecked(face.AutoKillChecked);
  lblTip->SetVisible(face.TipShown);
  lblWarning->SetVisible(face.WarningShown);
  lblPathTip->SetCaption(face.PathTipText);
  lblPathTip->SetVisible(face.PathTipShown);
  cbSoftware->SetVisible(face.JumpShown);
  lblJump->SetVisible(face.JumpShown);
  if (face.JumpShown && cbSoftware->Count() == 0 && !face.JumpItems.empty()) {
    cbSoftware->SetItems(face.JumpItems);
    cbSoftware->SetItemIndex(face.JumpIndex);
  }
  if (face.JumpItems.empty()) cbSoftware->ClearItems();
  btnOpenDir->SetHint(face.OpenDirHint);
  btnOpenDir->SetShowHint(!face.OpenDirHint.empty());
  lblJump->SetCaption(face.JumpText);
  chkAutoReboot->SetCaption(face.AutoRebootText);
  chkAutoKill->SetCaption(face.AutoKillText);
  btnUninstall->SetCaption(face.UninstallText);
  btnSave->SetCaption(face.SaveText);
  btnOpenDir->SetCaption(face.OpenDirText);
  btnOpenKey->SetCaption(face.OpenKeyText);
  lblTip->SetCaption(face.TipText);
  lblWarning->SetCaption(face.WarningText);
  lblFilterSearch->SetCaption(face.FilterSearchText);
  edtFilterInclude->SetTextHint(face.SearchHint);
  vlistBottom->EndUpdate();
}

void TShowDataForm::InitAsInfo() {
  edtFilterInclude->Clear();
  FModel.InitAsInfo();
  CopyMainLooks();
  ApplyFace();
}

void TShowDataForm::InitAsUninstall() {
  edtFilterInclude->Clear();
  FModel.InitAsUninstall();
  CopyMainLooks();
  ApplyFace();
}

void TShowDataForm::AddAppData(TApp& CurApp, TLeftoversMode LeftoverMode) { FModel.AddAppData(CurApp, LeftoverMode); }

void TShowDataForm::PrepareShow() {
  FModel.PrepareShow();
  hlistTopFilters->SetColor(UI_Color_Background);
  pnlResultsSearch->SetColor(UI_Color_Background);
  UI_ApplyFieldColors(*edtFilterInclude);
  SizeSearchBar();
  edtFilterInclude->Clear();
  if (MainForm != nullptr) {
    hlistButtons->SetMarginHorizontal(MainForm->hlistButtons->MarginHorizontal());
    hlistButtons->SetMarginTop(MainForm->hlistButtons->MarginTop());
    hlistButtons->SetMarginLeft(MainForm->hlistButtons->MarginLeft());
    hlistButtons->SetMarginSeparator(MainForm->hlistButtons->MarginSeparator());
    if (!MainForm->FTopBarFilters.empty()) {
      for (TKRVCheckBox* box : {chkAutoReboot, chkAutoKill}) box->SetHeight(MainForm->FTopBarFilters.front()->Height());
    }
  }
  memData->SetWordWrap(false);
  ApplyFace();
  UpdateLayout();
}

int32_t TShowDataForm::GetAppCount() { return FModel.GetAppCount(); }

void TShowDataForm::UpdateSummary() {
  FModel.UpdateSummary();
  ApplyFace();
  UpdateLayout();
}

void TShowDataForm::SizeSearchBar() {
  // The box is as high as its line at the screen's density, the bar around it
  // grows with it; the sizes made for 96 pixels per inch are the least.
  const int32_t line = ui::CurrentTextMetrics().TextExtent(edtFilterInclude->GetFont(), u"Ågy").Height;
  const ui::Margins& box = edtFilterInclude->GetMargins();
  // Two pixels above and below the line, as at 96 pixels per inch.
  const int32_t panel = std::max(kSearchPanelHeight, line + 4 + box.Top + box.Bottom);
  pnlResultsSearch->SetHeight(panel);
  hlistTopFilters->SetHeight(std::max(kSearchBarHeight, panel + 2 * hlistTopFilters->MarginTop()));
}

void TShowDataForm::UpdateLayout() {
  btnOpenKey->Hide();
  FModel.UpdateLayout({btnOpenDir->Width(), hlistButtons->Width(), vlistBottom->Width()});
  btnOpenDir->SetVisible(FModel.Face().OpenDirShown);
  if (MainForm != nullptr) {
    for (ui::Label* label : {lblTip, lblWarning, lblPathTip})
      if (label->Visible()) MainForm->UI_Helper_SetLabelHeight(*label);
  }
  // The frame keeps the list's margin from the right edge, as from the left.
  pnlResultsSearch->SetWidth(hlistTopFilters->Width() - pnlResultsSearch->Left() - hlistTopFilters->MarginHorizontal());
}

void TShowDataForm::FormShow() {
  btnKillAll->Hide();
  UpdateSummary();
}

void TShowDataForm::FormHide() { LOG(u"TShowDataForm.FormHide"); }

void TShowDataForm::FormResize() { UpdateLayout(); }

void TShowDataForm::btnCloseClick() { Hide(); }

void TShowDataForm::btnSaveClick() { FModel.btnSaveClick(); }

void TShowDataForm::btnUninstallClick() { FRun.btnUninstallClick(); }

void TShowDataForm::btnOpenDirClick() { FModel.btnOpenDirClick(); }

void TShowDataForm::btnOpenKeyClick() {}

void TShowDataForm::btnKillAllClick() {
  memData->Clear();
  if (FRun.Steps().KillAllRunningProcesses) FRun.Steps().KillAllRunningProcesses();
}

void TShowDataForm::chkAutoKillKeyUp() {
  FModel.chkAutoKillChanged(chkAutoReboot->Checked(), chkAutoKill->Checked());
  ApplyFace();
  UpdateLayout();
}

void TShowDataForm::chkAutoKillMouseUp() { chkAutoKillKeyUp(); }

void TShowDataForm::cbSoftwareChange() { FModel.cbSoftwareChange(cbSoftware->ItemIndex()); }

void TShowDataForm::imgSearchClick() { FModel.imgSearchClick(); }

void TShowDataForm::edtFilterIncludeChange() { FModel.edtFilterIncludeChange(); }

void TShowDataForm::tmrSearchTimer() {
  FModel.tmrSearchTimer();
  ApplyFace();
  UpdateLayout();
}

void TShowDataForm::ClearSearch() { edtFilterInclude->Clear(); }

void TShowDataForm::OpenInExplorer(TextView dir) { FModel.OpenInExplorer(dir); }

void TShowDataForm::LOG(TextView text) { FModel.LOG(text); }

THitArea TShowDataForm::WMNCHitTest(ui::Point screen, bool& caption) const {
  caption = true;
  if (BorderStyle() != ui::FormBorderStyle::None) return haNone;
  // A distance below 7, outside the form included, is near.
  const ui::Rect r = BoundsRect();
  const bool left = screen.X - r.Left < 7, right = r.Right - screen.X < 7;
  const bool top = screen.Y - r.Top < 7, bottom = r.Bottom - screen.Y < 7;
  if (top && left) return haTopLeft;
  if (top && right) return haTopRight;
  if (bottom && left) return haBottomLeft;
  if (bottom && right) return haBottomRight;
  if (top) return haTop;
  if (left) return haLeft;
  if (bottom) return haBottom;
  if (right) return haRight;
  return haNone;
}

void TShowDataForm::KeyDown(uint16_t& key, ui::ShiftState shift) {
  ui::Form::KeyDown(key, shift);
  // Hosted in the main window, its preview has the key already.
  if (key != 0 && MainForm != nullptr && ParentForm() == this) MainForm->FormKeyDown(key, shift);
}

void TShowDataForm::Memo_Clear() { memData->Clear(); }

// Every addition ends with a line break of its own, so a block's two final
// empty lines stay two however the next block begins.
void TShowDataForm::Memo_AddBlock(TextView block) {
  Text text = memData->GetText();
  if (!text.empty() && text.back() != u'\n' && text.back() != u'\r') text += u"\r\n";
  text += block;
  text += u"\r\n";
  memData->SetText(text);
}

Text TShowDataForm::Memo_Text() { return memData->GetText(); }

void TShowDataForm::Memo_SetReadOnly(bool readOnly) { memData->SetReadOnly(readOnly); }

void TShowDataForm::Memo_SetText(TextView text) {
  memData->BeginUpdate();
  memData->SetText(text);
  memData->EndUpdate();
}

void TShowDataForm::Memo_CaretToStart() { memData->SetSelStart(0); }

void TShowDataForm::Memo_ScrollHome() {
  memData->ScrollLines(-10000);
  memData->SetSelStart(0);
  memData->ScrollPages(-11);
}

void TShowDataForm::Memo_KeepSelectionVisible() { memData->SetHideSelection(false); }

void TShowDataForm::Memo_ScrollLineDown() { memData->ScrollLines(1); }

bool TShowDataForm::Dialog_Visible() { return Visible(); }

Text TShowDataForm::Search_Text() { return edtFilterInclude->GetText(); }

// Focusing may fail while the form is being hidden; the click then does nothing.
void TShowDataForm::Search_Focus() {
  try {
    if (!edtFilterInclude->CanFocus()) return;
    edtFilterInclude->SetFocus();
    edtFilterInclude->SetSelStart(static_cast<int32_t>(edtFilterInclude->GetText().size()));
  } catch (...) {
  }
}

void TShowDataForm::SearchTimer_SetEnabled(bool enabled) { tmrSearch->SetEnabled(enabled); }

bool TShowDataForm::Confirm(TextView question) {
  return ui::MessageDlg(question, ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel, this) == ui::mrYes;
}

void TShowDataForm::ShowMessage(TextView message) {
  ui::MessageDlg(message, ui::mtInformation, ui::mbOK, std::nullopt, this);
}

void TShowDataForm::ShowError(TextView message) { ui::MessageDlg(message, ui::mtError, ui::mbOK, std::nullopt, this); }

std::optional<Text> TShowDataForm::AskSaveFileName() {
  if (!SaveDialog->Execute()) return std::nullopt;
  return SaveDialog->FileName();
}

int32_t TShowDataForm::Setting_Load(TextView name, int32_t fallback) {
  if (MainForm == nullptr || !MainForm->FSettings) return fallback;
  return MainForm->FSettings->Setting_Load(name, fallback);
}

Text TShowDataForm::Translate(TextView english, TextView key, std::span<const Text> args) {
  return Trans_Translate(english, key, args);
}

bool TShowDataForm::AreAllSoftwareFromPublisherSelected(TextView publisher) {
  return MainForm == nullptr || ::AreAllSoftwareFromPublisherSelected(MainForm->AppsList->Model(), publisher);
}

Text TShowDataForm::FormatFilesize(int64_t sizeKB) { return UI_Helper_FormatFilesize(sizeKB); }

void TShowDataForm::SetFormDesc(TextView text) {
  if (MainForm == nullptr) return;
  MainForm->lblFormDesc->SetCaption(text);
  MainForm->UI_Helper_SetLabelHeight(*MainForm->lblFormDesc);
}

Text TShowDataForm::MemoText() { return memData->GetText(); }

bool TShowDataForm::AutoKillChecked() { return chkAutoKill->Checked(); }

bool TShowDataForm::AutoRebootChecked() { return chkAutoReboot->Checked(); }

Text TShowDataForm::AutoKillCaption() { return chkAutoKill->Caption(); }

Text TShowDataForm::AutoRebootCaption() { return chkAutoReboot->Caption(); }

void TShowDataForm::HideDialog() { Hide(); }

void TShowDataForm::UI_UninstallProgress_Start() {
  if (MainForm != nullptr) MainForm->UI_UninstallProgress_Start();
}

void TShowDataForm::UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent) {
  if (MainForm != nullptr) MainForm->UI_UninstallProgress_Report(appName, item, percent);
}

void TShowDataForm::Taskbar_ProgressNone() {
  if (MainForm != nullptr) MainForm->UI_UninstallProgress_TaskbarNone();
}

void TShowDataForm::Rescan() {
  if (MainForm == nullptr) return;
  MainForm->Scan_Init();
  MainForm->Scan_Start();
}
