/*
 * Lets the user view, try out and save the program's settings. LoadSettings puts the stored values
 * into the controls, Choices reads them back, and btnSaveClick writes them to the main window's
 * store and has the main window load them again. UI_Translate sets the captions from a table, and
 * UI_Responsive then lays the page out, since new text changes the sizes. Box and TextControl tie
 * enum values to controls by position, so loading, saving and translating rely on their arrays
 * following the enums' order.
 */
#include "ui/pages/settings/SettingsForm.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "ui/formkit/ChildControl.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/formkit/PageBottomBar.h"
#include "ui/translation/TransTranslate.h"

namespace {

// Ties a radio to the setting value it stands for, because the order on screen need not be the
// order of the values.
struct TRadioValue {
  TKRVRadioButton* Radio;
  int32_t Value;
};

// Sets each radio of the group, so the former choice is cleared as well. A value outside the group
// leaves none checked, and CheckedValue then answers 1.
void CheckValue(std::initializer_list<TRadioValue> group, int32_t value) {
  for (const TRadioValue& r : group) r.Radio->SetChecked(r.Value == value);
}

// The first choice when none is checked, as an unknown stored value shows.
int32_t CheckedValue(std::initializer_list<TRadioValue> group) {
  for (const TRadioValue& r : group)
    if (r.Radio->Checked()) return r.Value;
  return 1;
}

// The column sorts its children by tag, so the tag and not the order of creation decides a
// control's place in it.
TGUIPanelVList* NewColumn(ui::Control* parent, int32_t tag) {
  auto* list = NewChild<TGUIPanelVList>(parent);
  list->SetTag(tag);
  list->SetSortByTags(true);
  list->SetResizeControls(true);
  list->SetAutoSizeH(true);
  return list;
}

template <typename T>
T* NewItem(TGUIPanelVList* parent, int32_t tag) {
  T* control = NewChild<T>(parent);
  control->SetTag(tag);
  return control;
}

// Wrapped text needs a width before it has a height, so automatic sizing is off and the layout
// code sets the height of such labels later.
ui::Label* NewLabel(TGUIPanelVList* parent, int32_t tag) {
  auto* label = NewItem<ui::Label>(parent, tag);
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  return label;
}

// Only the height follows the caption; the width comes from the column, which is why FitBoxes has
// to measure after the column has set it.
TKRVCheckBox* NewBox(TGUIPanelVList* parent, int32_t tag) {
  auto* box = NewItem<TKRVCheckBox>(parent, tag);
  box->SetKRVAutoSize(krvHeight);
  return box;
}

TKRVRadioButton* NewRadio(TGUIPanelVList* parent, int32_t tag) {
  auto* radio = NewItem<TKRVRadioButton>(parent, tag);
  // Their height comes from the tallest caption of their group.
  radio->SetKRVAutoSize(krvNone);
  return radio;
}

// The radios of one choice, tagged in order after the column's labels.
void NewRadios(TGUIPanelVList* parent, int32_t firstTag, std::initializer_list<TKRVRadioButton**> radios) {
  // Takes the addresses of the members and fills them in. The tags count up from firstTag: 3 gives
  // the three scan radios 3, 4 and 5, below the labels tagged 1 and 2.
  for (TKRVRadioButton** radio : radios) *radio = NewRadio(parent, firstTag++);
}

}  // namespace

TSettingsForm::TSettingsForm(ui::Component* owner) : ui::Form(owner) {
  CreateControls();
  SetAlphaBlend(true);
  // With blending on, an alpha of 0 makes the form start out fully transparent.
  SetAlphaBlendValue(0);
  SetBorderStyle(ui::FormBorderStyle::None);
  FDefaultTranslationIdx = -1;
  FCurTranslatePreview.clear();
  FSettingsLoaded = false;
}

void TSettingsForm::CreateControls() {
  const TPageBottomBar bottom = NewPageBottomBar(this);
  vlistBottomX = bottom.List;
  pnlBottom = bottom.Panel;
  hlistButtons = bottom.Buttons;
  btnSave = NewChild<TKRVGlyphButton>(hlistButtons);
  btnSave->SetTag(1);
  btnClose = NewChild<TKRVGlyphButton>(hlistButtons);
  btnClose->SetTag(2);

  scrollMain = NewChild<ui::ScrollBox>(this);
  scrollMain->SetAlign(ui::alClient);
  scrollMain->SetAlignWithMargins(false);
  vlistMain = NewChild<TGUIPanelVList>(scrollMain);
  // Aligned to the top of the scroll box and not to its whole area, so the list can grow taller
  // than the box and be scrolled.
  vlistMain->SetAlign(ui::alTop);
  vlistMain->SetSortByTags(true);
  vlistMain->SetResizeControls(true);
  vlistMain->SetAutoSizeH(true);
  vlistMain->SetAutoSizeW(false);

  vlistTrans = NewColumn(vlistMain, 1);
  lblTranslation = NewLabel(vlistTrans, 1);
  lbTranslations = NewItem<ui::ListBox>(vlistTrans, 2);
  lbTranslations->SetHeight(160);

  // Laid out as a flow: the colour modes and the switches side by side, each depth on a row of its own.
  flowMain = NewChild<ui::CustomPanel>(vlistMain);
  flowMain->SetTag(2);
  vlistDarkMode = NewColumn(flowMain, 1);
  lblDarkMode = NewLabel(vlistDarkMode, 1);
  NewRadios(vlistDarkMode, 2, {&rdDarkModeSystem, &rdDarkModeAlways, &rdDarkModeNever});
  vlistSettings2 = NewColumn(flowMain, 2);
  lblGeneralSettings = NewLabel(vlistSettings2, 1);
  chkSaveWindowPos = NewBox(vlistSettings2, 2);
  chkSaveFilters = NewBox(vlistSettings2, 3);
  chkRestorePoint = NewBox(vlistSettings2, 4);
  chkShowAppPaths = NewBox(vlistSettings2, 5);
  chkShowAppTypes = NewBox(vlistSettings2, 6);
  chkUseNormalWindow = NewBox(vlistSettings2, 7);
  chkUseCustomFontSize = NewBox(vlistSettings2, 8);
  trackFontSize = NewItem<ui::TrackBar>(vlistSettings2, 9);
  trackFontSize->SetRange(7, 14);
  trackFontSize->SetPageSize(1);
  trackFontSize->SetPosition(9);
  trackFontSize->SetHeight(30);
  vlistScanMode = NewColumn(flowMain, 3);
  lblScanMode = NewLabel(vlistScanMode, 1);
  lblScanModeInfo = NewLabel(vlistScanMode, 2);
  NewRadios(vlistScanMode, 3, {&rdScanNormal, &rdScanFast, &rdScanInstant});
  vlistLeftovers = NewColumn(flowMain, 4);
  lblLeftoversMode = NewLabel(vlistLeftovers, 1);
  lblLeftoversInfo = NewLabel(vlistLeftovers, 2);
  NewRadios(vlistLeftovers, 3, {&rdLeftoversNormal, &rdLeftoversMinimal, &rdLeftoversNone});

  vlistSettings3 = NewColumn(vlistMain, 3);
  chkAutoKill = NewBox(vlistSettings3, 1);
  chkAutoReboot = NewBox(vlistSettings3, 2);

  vlistLast = NewColumn(vlistMain, 4);
  lblWarning1 = NewLabel(vlistLast, 1);
  lblWarning2 = NewLabel(vlistLast, 2);
  lblPortable = NewLabel(vlistLast, 3);
  lblSettingsFile = NewLabel(vlistLast, 4);
  edtSettingsFile = NewItem<ui::Edit>(vlistLast, 5);
  edtSettingsFile->SetReadOnly(true);

  // A hidden ruler: UI_Translate gives it each radio's font and caption to measure the height of
  // one line.
  lblDebug = NewChild<ui::Label>(this);
  lblDebug->SetAutoSize(true);
  lblDebug->SetWordWrap(false);
  lblDebug->Hide();

  OnShow = [this](ui::Control&) { FormShow(); };
  // Goes through the main window and not straight to this page's own UI_Responsive, as the boxes'
  // handlers below do too.
  OnResize = [this](ui::Control&) {
    if (MainForm != nullptr) MainForm->UI_Responsive();
  };
  OnMouseWheel = [this](ui::Control&, ui::ShiftState, int32_t delta, ui::Point, bool& handled) {
    // False when the page cannot scroll, which reports the wheel turn as not handled here.
    handled = FormMouseWheel(delta);
  };
  btnSave->OnClick = [this](ui::Control&) { btnSaveClick(); };
  btnClose->OnClick = [this](ui::Control&) { btnCloseClick(); };
  // Each pick, by key or click, previews its language; a click's mouse-up
  // comes before the list box tells what was picked, so it cannot.
  lbTranslations->OnChange = [this](ui::Control&) { PreviewTranslation(); };
  // The main window's layout follows these boxes before they are saved.
  for (TKRVCheckBox* box :
       {chkUseCustomFontSize, chkUseNormalWindow, chkShowAppTypes, chkShowAppPaths, chkAutoKill, chkAutoReboot}) {
    // Key and mouse are both hooked, since a box can be switched with either.
    box->OnKeyUp = [](ui::Control&, uint16_t&, ui::ShiftState) {
      if (MainForm != nullptr) MainForm->UI_Responsive();
    };
    box->OnMouseUp = [](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) {
      if (MainForm != nullptr) MainForm->UI_Responsive();
    };
  }
}

// The array must keep the order of TSettingsPageBox, or LoadSettings and Choices would tie a
// setting to the wrong box. chkUseCustomFontSize is not in it, so neither of them touches that
// box.
TKRVCheckBox& TSettingsForm::Box(TSettingsPageBox box) const {
  const std::array<TKRVCheckBox*, SettingsPageBoxCount> boxes{chkAutoReboot,   chkAutoKill,        chkSaveWindowPos,
                                                              chkSaveFilters,  chkRestorePoint,    chkUseNormalWindow,
                                                              chkShowAppTypes, chkShowAppPaths};
  return *boxes[box];
}

// The position in the array is the value of TSettingsPageControl, so a swapped pair would swap two
// captions. If the enum grows and this list does not, the places at the end hold null pointers,
// which must not be dereferenced.
ui::Control& TSettingsForm::TextControl(TSettingsPageControl control) const {
  const std::array<ui::Control*, SettingsPageControlCount> controls{
      lblSettingsFile,    lblPortable,        lblLeftoversMode,   rdLeftoversNormal,    rdLeftoversMinimal,
      rdLeftoversNone,    lblScanMode,        rdScanNormal,       rdScanFast,           rdScanInstant,
      lblDarkMode,        rdDarkModeSystem,   rdDarkModeAlways,   rdDarkModeNever,      lblGeneralSettings,
      chkSaveWindowPos,   chkSaveFilters,     chkRestorePoint,    chkShowAppTypes,      chkShowAppPaths,
      chkUseNormalWindow, chkUseCustomFontSize, chkAutoReboot,    chkAutoKill,          lblTranslation,
      lblWarning1,        lblWarning2,        lblScanModeInfo,    lblLeftoversInfo,     btnSave,
      btnClose};
  return *controls[control];
}

// Used on loading and again after saving, so both show a mode through the same conversion.
void TSettingsForm::ShowColorMode(int32_t colorMode) {
  CheckValue({{rdDarkModeSystem, ColorModeSystem}, {rdDarkModeAlways, ColorModeAlways}, {rdDarkModeNever, ColorModeNever}},
             SettingsPage_RadioValue(colorMode));
}

void TSettingsForm::LoadSettings() {
  FSettingsLoaded = true;
  if (MainForm == nullptr) return;
  TSettingsStore& store = *MainForm->FSettings;
  const TSettingsPageLoaded loaded = SettingsPage_Load(store, MainForm->FUI_ColorMode);
  const TSettingsPageChoices& c = loaded.Choices;
  ShowColorMode(c.ColorMode);

  // The path the main window holds goes first, and the store's own path fills in when that is
  // empty. With both empty, the label and the field are hidden.
  const Text file = MainForm->FSettingsFile.empty() ? store.SettingsFile() : MainForm->FSettingsFile;
  lblSettingsFile->SetVisible(!file.empty());
  edtSettingsFile->SetVisible(!file.empty());
  if (!file.empty()) {
    edtSettingsFile->SetReadOnly(true);
    edtSettingsFile->SetText(file);
    ui::Font font = edtSettingsFile->GetFont();
    font.Color = ui::clGray;
    edtSettingsFile->SetFont(font);
  }

  lblPortable->SetVisible(loaded.PortableNote);
  // Makes room for three lines, taking the translation heading as the measure: a heading 16 high
  // gives 48.
  if (MainForm->FAppMode == amPortable) lblPortable->SetHeight(3 * lblTranslation->Height());

  for (size_t i = 0; i < SettingsPageBoxCount; ++i) Box(static_cast<TSettingsPageBox>(i)).SetChecked(c.Boxes[i]);
  CheckValue({{rdLeftoversNormal, 1}, {rdLeftoversMinimal, 2}, {rdLeftoversNone, 3}}, c.LeftoversMode);
  // The Instant radio stands for ScanModeFaster and the Fast radio for ScanModeFast. Choices must
  // use the same pairs, or loading and saving without a change would alter the setting.
  CheckValue({{rdScanNormal, ScanModeNormal}, {rdScanInstant, ScanModeFaster}, {rdScanFast, ScanModeFast}}, c.ScanMode);
}

// Only reads the controls and stores nothing, so btnSaveClick can pass the result straight on to
// be saved.
TSettingsPageChoices TSettingsForm::Choices() const {
  TSettingsPageChoices c;
  c.ColorMode = CheckedValue(
      {{rdDarkModeSystem, ColorModeSystem}, {rdDarkModeAlways, ColorModeAlways}, {rdDarkModeNever, ColorModeNever}});
  // With the language list hidden, empty or without a selection, Translation keeps its initial
  // value.
  if (vlistTrans->Visible() && lbTranslations->Count() > 0 && lbTranslations->ItemIndex() >= 0)
    c.Translation = SettingsPage_LanguageName(lbTranslations->Item(lbTranslations->ItemIndex()));
  for (size_t i = 0; i < SettingsPageBoxCount; ++i) c.Boxes[i] = Box(static_cast<TSettingsPageBox>(i)).Checked();
  c.LeftoversMode = CheckedValue({{rdLeftoversNormal, 1}, {rdLeftoversMinimal, 2}, {rdLeftoversNone, 3}});
  c.ScanMode =
      CheckedValue({{rdScanNormal, ScanModeNormal}, {rdScanInstant, ScanModeFaster}, {rdScanFast, ScanModeFast}});
  return c;
}

void TSettingsForm::FormShow() {
  if (MainForm == nullptr) return;
  // Colours are taken from the main window on each showing, so a scheme changed in the meantime is
  // picked up.
  const TColor color = MainForm->pnlMain->Color();
  ui::Font font = GetFont();
  font.Color = MainForm->GetFont().Color;
  SetFont(font);
  for (ui::Control* c : std::initializer_list<ui::Control*>{this, scrollMain, vlistMain, vlistTrans, flowMain,
                                                            vlistDarkMode, vlistSettings2, vlistScanMode,
                                                            vlistLeftovers, vlistSettings3, vlistLast}) {
    c->SetColor(color);
  }
  // The boxes, the language list and the file's box paint their own background.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           rdDarkModeSystem, rdDarkModeAlways, rdDarkModeNever, chkSaveWindowPos, chkSaveFilters, chkRestorePoint,
           chkShowAppPaths, chkShowAppTypes, chkUseNormalWindow, chkUseCustomFontSize, trackFontSize, rdScanNormal,
           rdScanFast, rdScanInstant, rdLeftoversNormal, rdLeftoversMinimal, rdLeftoversNone, chkAutoKill,
           chkAutoReboot}) {
    c->SetColor(color);
  }
  for (ui::Control* field : std::initializer_list<ui::Control*>{lbTranslations, edtSettingsFile}) UI_ApplyFieldColors(*field);
  scrollMain->SetDarkMode(MainForm->FUI_DarkMode);
  pnlBottom->SetColor(MainForm->pnlBottomButtons->Color());
  vlistBottomX->SetColor(MainForm->pnlBottomButtons->Color());
  UI_Translate();
  MainForm->UI_Responsive();
}

void TSettingsForm::UI_Translate() {
  // Each row names a control, its English text and its key. Headings get their colon here, so the
  // translated texts do not need one: "Scan mode" would become "Scan mode:".
  for (const TSettingsPageText& row : SettingsPageTexts) {
    Text text = Trans_TranslateOne(row.English, row.Key);
    if (row.Heading) text += u":";
    TextControl(row.Control).SetCaption(text);
  }
  // Each radio group as high as its tallest caption in one line. Not the
  // heading's height: that is wrapped text, and taking it grew the radios
  // with every new translation.
  for (const auto& radios : {std::array{rdLeftoversNormal, rdLeftoversMinimal, rdLeftoversNone},
                             std::array{rdScanNormal, rdScanFast, rdScanInstant},
                             std::array{rdDarkModeSystem, rdDarkModeAlways, rdDarkModeNever}}) {
    int32_t height = 0;
    for (TKRVRadioButton* radio : radios) {
      lblDebug->SetFont(radio->GetFont());
      lblDebug->SetCaption(radio->Caption());
      // The tallest caption sets the height for its whole group: heights of 17, 19 and 17 make all
      // three radios 19 high.
      height = std::max(height, lblDebug->MeasureText(radio->Caption(), 0).Height);
    }
    for (TKRVRadioButton* radio : radios) radio->SetHeight(height);
  }
  if (MainForm == nullptr) return;
  for (ui::Label* heading : {lblDarkMode, lblGeneralSettings, lblTranslation, lblScanMode, lblLeftoversMode})
    MainForm->UI_Helper_SetBiggerFont(*heading);
  btnSave->SetDefaultButton(true);
  MainForm->UI_Helper_Setup_Button(*btnSave, btnSave->Caption());
  MainForm->UI_Helper_Setup_Button(*btnClose, btnClose->Caption());
  // Comes last because the captions and fonts set above change the widths and heights that the
  // layout works from.
  MainForm->UI_Responsive();
}

void TSettingsForm::FitBoxes(TGUIPanelVList& column) {
  // The boxes measure their wrapped height at the width the column gives them.
  column.AdjustControls(false);
  for (int32_t i = 0; i < column.ControlCount(); ++i) {
    // Controls that are not check boxes give a null pointer here and keep their size.
    if (auto* box = dynamic_cast<TKRVCheckBox*>(column.Controls(i))) box->AdjustAutoSize();
  }
  // Stacks the boxes again at the heights just measured; without this pass they would keep the
  // places worked out from their former heights.
  column.AdjustControls(false);
}

void TSettingsForm::PlaceFlow() {
  // Left to right, a new row when the next does not fit.
  const int32_t width = flowMain->Width();
  int32_t left = 0, top = 0, rowHeight = 0;
  for (TGUIPanelVList* group : {vlistDarkMode, vlistSettings2, vlistScanMode, vlistLeftovers}) {
    FitBoxes(*group);
    // With a flow 900 wide, groups of 300 and 300 share the first row; the next, 895 wide, would
    // reach 1495 and starts a new row below the taller of the two. The test for left > 0 keeps a
    // group that is wider than the flow from leaving an empty row above itself.
    if (left > 0 && left + group->Width() > width) {
      left = 0;
      top += rowHeight;
      rowHeight = 0;
    }
    group->SetBounds(left, top, group->Width(), group->Height());
    left += group->Width();
    rowHeight = std::max(rowHeight, group->Height());
  }
}

// The order matters: widths come first, then the heights of the text wrapped to them, then the
// places of the groups, and at the end the heights of the containers around them.
void TSettingsForm::UI_Responsive() {
  if (MainForm == nullptr) return;
  const int32_t flowWidth = flowMain->Width();
  int32_t widest = 0;
  for (TKRVRadioButton* radio : {rdDarkModeSystem, rdDarkModeAlways, rdDarkModeNever})
    widest = std::max(widest, radio->GetSuggestedWidth());
  // Two such columns fit beside each other on a wide page, yet neither gets narrower than the
  // longest radio. With a widest radio of 180, a flow of 900 gives max(190, 300) = 300, and one of
  // 450 gives max(190, 150) = 190.
  const int32_t w = std::max(widest + 10, flowWidth / 3);
  vlistDarkMode->SetWidth(w);
  vlistSettings2->SetWidth(w);
  // Nearly the full width, so that PlaceFlow puts this group and the next on rows of their own.
  vlistScanMode->SetWidth(flowWidth - 5);
  vlistLeftovers->SetWidth(flowWidth - 5);
  // The headings wrap at their columns' widths, known only now.
  for (ui::Label* heading : {lblDarkMode, lblGeneralSettings, lblScanMode, lblLeftoversMode})
    MainForm->UI_Helper_SetLabelHeight(*heading);

  lblWarning1->SetHeight(chkAutoReboot->Height());
  lblWarning2->SetHeight(lblWarning1->Height());
  // Each warning shows while its box is not ticked and follows the box at once, before anything is
  // saved.
  lblWarning1->SetVisible(!chkAutoReboot->Checked());
  lblWarning2->SetVisible(!chkAutoKill->Checked());

  trackFontSize->SetVisible(chkUseCustomFontSize->Checked());
  MainForm->UI_SettingsPageFontSize();
  if (chkUseCustomFontSize->Checked()) MainForm->UI_Helper_SetFontSize();

  // The widths must be set before the heights below, which depend on where the text wraps.
  lblScanModeInfo->SetWidth(vlistScanMode->Width());
  lblLeftoversInfo->SetWidth(vlistLeftovers->Width());
  MainForm->UI_Helper_SetLabelHeight(*lblScanModeInfo);
  MainForm->UI_Helper_SetLabelHeight(*lblLeftoversInfo);
  PlaceFlow();
  // The leftovers group is placed last, so its lower edge is the height of the whole flow: a top
  // of 400 and a height of 120 give 520. This needs the places PlaceFlow has just set.
  flowMain->SetHeight(vlistLeftovers->Top() + vlistLeftovers->Height());
  FitBoxes(*vlistSettings3);
  pnlBottom->SetHeight(MainForm->pnlBottomButtons->Height());
  // Stacks the page's groups once more, now that their heights are settled.
  vlistMain->AdjustControls(false);
}

void TSettingsForm::PreviewTranslation() {
  if (lbTranslations->Count() == 0 || lbTranslations->ItemIndex() < 0) return;
  const Text name = SettingsPage_LanguageName(lbTranslations->Item(lbTranslations->ItemIndex()));
  // Picking the language already previewed does nothing, which saves loading and laying out the
  // same texts again.
  if (name == FCurTranslatePreview) return;
  FCurTranslatePreview = name;
  // The new language has to be in place before UI_Translate asks for the texts, or the page would
  // be captioned in the former one.
  if (MainForm != nullptr) MainForm->Init_Translation_FromInternal(name);
  UI_Translate();
}

void TSettingsForm::btnSaveClick() {
  if (MainForm == nullptr) return;
  // Choices has to be read before ShowColorMode sets the radios back to the running mode, or the
  // newly picked mode would be lost.
  const bool colorModeChanged = SettingsPage_Save(*MainForm->FSettings, Choices());
  // The page shows the mode the running program uses; a new one needs a restart.
  ShowColorMode(MainForm->FUI_ColorMode);
  TAppListModel& list = MainForm->AppsList->Model();
  // Holds the program list in one update while the settings change. Both ways out call EndUpdate,
  // so a failure does not leave the list waiting in an open update.
  list.BeginUpdate();
  try {
    // Loads what was just saved before the window is set up again, so that the setup works with
    // the new values.
    MainForm->Settings_Load();
    Hide();
    MainForm->UI_Init_AfterSettingsChange(colorModeChanged);
  } catch (...) {
    list.EndUpdate(true);
    throw;
  }
  list.EndUpdate(true);
}

void TSettingsForm::btnCloseClick() { Hide(); }

// A positive delta moves the view up: from position 300, a delta of 120 leads to 180. A hidden
// page, or one without a scroll bar, leaves the wheel unhandled.
bool TSettingsForm::FormMouseWheel(int32_t delta) {
  if (!Visible() || !scrollMain->VertScrollBarShowing()) return false;
  scrollMain->SetVertPosition(scrollMain->VertPosition() - delta);
  return true;
}

bool TSettingsForm::ScrollPage(bool up) {
  if (!scrollMain->VertScrollBarShowing()) return false;
  // One page is the height now visible, so it follows the window's size: with 500 visible, paging
  // down from 200 asks for 700.
  const int32_t page = scrollMain->ClientRect().Height();
  scrollMain->SetVertPosition(scrollMain->VertPosition() + (up ? -page : page));
  return true;
}
