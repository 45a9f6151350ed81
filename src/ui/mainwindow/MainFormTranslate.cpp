// The loaded language on the main window's controls.
#include <algorithm>

#include "ui/mainwindow/MainForm.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "ui/translation/TransLanguageNames.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/text/FaceChoice.h"

// Fills the settings form's language list, has the chosen language loaded and puts its texts on
// the main window. In amTF mode the list is hidden and the texts come from FTFAppDir. Otherwise
// the row of the saved language is selected and its name goes to Init_Translation_FromInternal,
// which first makes sure a handler is installed that runs UI_Translate and then UI_Responsive.
// UI_Translate also keeps button captions and filter labels in fields, and builds menu captions
// from them.
void TMainForm::Init_Translation() {
  if (FAppMode == amTF) {
    FSettingsForm.vlistTrans->Hide();
    FTranslation.Init_Translation_FromExternal(FTFAppDir);
    return;
  }
  FSettingsForm.vlistTrans->Show();
  FSettingsForm.lbTranslations->ClearItems();
  Text saved = FSettings->Setting_Load(u"Translation", u"English");
  // An empty saved value is treated like a missing one, so the search below has a name to look
  // for.
  if (saved.empty()) saved = u"English";
  // Row 0 is a valid match, so -1 stands for "not found".
  int32_t savedRow = -1, englishRow = -1;
  for (int32_t i = 0; i < TransLanguageCount; ++i) {
    const TTransLanguageName& row = Trans_LanguageNames[i];
    // One item is added per table row, in table order, so the table index i can serve as the
    // list's item index below.
    FSettingsForm.lbTranslations->AddItem(Text(row.EnglishName) + u" - " + Text(row.NativeName));
    const Text savedForm = Trans_SavedLanguageName(row.EnglishName);
    // The first match wins and letter case is ignored. The comparison uses the form
    // Trans_SavedLanguageName returns, not the text shown in the list.
    if (savedRow < 0 && FastLowerCase(savedForm) == FastLowerCase(saved)) savedRow = i;
    if (row.EnglishName == u"English") englishRow = i;
  }
  // An unknown saved name falls back to the English row; if that is missing too, selected stays
  // -1.
  const int32_t selected = savedRow >= 0 ? savedRow : englishRow;
  if (selected < 0) {
    FSettingsForm.vlistTrans->Hide();
  } else {
    FSettingsForm.lbTranslations->SetItemIndex(selected);
  }
  FSettingsForm.FDefaultTranslationIdx = selected;
  // Hiding the list above doubles as the signal that no row was found, and then nothing is loaded
  // here.
  if (FSettingsForm.vlistTrans->Visible()) Init_Translation_FromInternal(saved);
}

void TMainForm::Init_Translation_FromInternal(TextView TransName) {
  // The handler is set before the load call so that this load can already use it, and a handler
  // that is present is not replaced.
  if (!FTranslation.OnLanguageLoaded) {
    FTranslation.OnLanguageLoaded = [this] {
      // Captions and minimum button widths are set first, so UI_Responsive works with those of the
      // new language.
      UI_Translate();
      UI_Responsive();
    };
  }
  FTranslation.Init_Translation_FromInternal(TransName);
}

void TMainForm::UI_Translate() {
  // Before any text is measured: the language's letters choose the faces that draw them.
  ui::SetInterfaceLetters(ui::LettersToDraw(Trans_LoadedTexts()));
  const Text title = FAppMode == amTF
                         ? Trans_TranslateOne(u"Software Uninstaller", u"uninstaller.software-uninstaller")
                         : Text(ProgramTitle);
  SetCaption(title);
  imgLogo->SetShowHint(true);
  imgLogo->SetCursor(ui::crHandPoint);
  imgLogo->SetHint(Trans_TranslateOne(u"Open sweepnova.com ...", u"uninstaller.open-website"));

  lblFilterSearch->SetAutoSize(true);
  lblFilterExclude->SetAutoSize(true);
  // Passes the English text along with its key. Only the version caption below uses arg, handing
  // over ProgramVersion for its {1}.
  auto t = [](TextView english, TextView key, TextView arg = {}) { return Trans_TranslateOne(english, key, arg); };
  lblFilterSearch->SetCaption(t(u"Search: ", u"Uninstaller.filter-search"));
  lblFilterExclude->SetCaption(t(u"Hide: ", u"Uninstaller.filter-hide"));
  edtFilterInclude->SetTextHint(t(u"(none)", u"Uninstaller.none"));
  edtFilterExclude->SetTextHint(t(u"(none)", u"uninstaller.none"));
  lblScanning->SetCaption(t(u"Currently analyzing:", u"uninstaller.lbl-currently-analyzing"));
  lblSoftware->SetCaption(t(u"Software:", u"uninstaller.lbl-software"));
  lblFile->SetCaption(t(u"Currently processing:", u"uninstaller.lbl-cur-processing"));
  // The wait panel already shows its state's text: in the new language now.
  UI_WaitingText();
  lblFooter->SetCaption(t(u"Version {1} - Click here to check what is the latest version", u"uninstaller.check-version-x",
                          ProgramVersion));
  // These labels are also the prefixes of the app type and filter menu captions further down, so
  // they must be translated before those are built.
  FTopFilterStr1 = t(u"Show app types:", u"Uninstaller.topfilters-app-types-lbl");
  FTopFilterStr2 = t(u"Filters:", u"Uninstaller.topfilters-filters-lbl");
  FTopFilterStr3 = t(u"Sort by:", u"Uninstaller.topfilters-sort-lbl");
  // The short captions are only stored here; the buttons get the long ones below.
  FbtnCapt_ShowData_Short = t(u"Show ...", u"uninstaller.btn-show-all-data-short");
  FbtnCapt_Monitor_Short = t(u"Monitor ...", u"uninstaller.btn-new-software-monitoring-short");
  FbtnCapt_Fix_Short = t(u"Fix ...", u"uninstaller.btn-fix-info-short");
  FbtnCapt_ShowData = t(u"Show All Data ...", u"uninstaller.btn-show-all-data");
  FbtnCapt_Monitor = t(u"New Software Monitoring ...", u"uninstaller.btn-new-software-monitoring");
  FbtnCapt_Fix = t(u"Fix Information ...", u"uninstaller.btn-fix-info");
  const Text uninstall = t(u"Uninstall ...", u"uninstaller.btn-uninstall");
  const Text close = t(u"Close", u"uninstaller.btn-close");
  const Text skip = t(u"Skip analysis", u"uninstaller.btn-skip-analysis");
  mnuCopySummary->SetCaption(t(u"Copy summary to clipboard", u"uninstaller.menu-summary-clipboard"));
  const Text selectAll = t(u"Select All", u"uninstaller.menu-select-all");
  const Text selectNone = t(u"Select None", u"uninstaller.menu-select-none");
  const Text selectInverse = t(u"Select Inverse", u"uninstaller.menu-select-inverse");
  mnuSelectAll->SetCaption(selectAll);
  mnuSelectNone->SetCaption(selectNone);
  mnuSelectInverse->SetCaption(selectInverse);
  mnuSaveToFile->SetCaption(t(u"Save as ...", u"uninstaller.menu-save-as"));
  mnuCopyToClipboard->SetCaption(t(u"Copy to clipboard", u"uninstaller.menu-copy-clipboard"));
  mnuShowSoftware->SetCaption(t(u"Show installed software", u"uninstaller.menu-show-software"));
  mnuRegenerate->SetCaption(t(u"Regenerate list", u"uninstaller.menu-regenerate"));
  mnuSettings->SetCaption(t(u"Settings ...", u"uninstaller.menu-settings"));
  mnuExit->SetCaption(t(u"Exit", u"uninstaller.menu-exit"));

  btnFixInfo->SetCaption(FbtnCapt_Fix);
  btnShowData->SetCaption(FbtnCapt_ShowData);
  btnInstallnew->SetCaption(FbtnCapt_Monitor);
  UI_Helper_Setup_Button(*btnFixInfo, FbtnCapt_Fix);
  UI_Helper_Setup_Button(*btnShowData, FbtnCapt_ShowData);
  UI_Helper_Setup_Button(*btnInstallnew, FbtnCapt_Monitor);
  UI_Helper_Setup_Button(*btnUninstall, uninstall);
  UI_Helper_Setup_Button(*btnClose, close);
  UI_Helper_Setup_Button(*btnSkipAnal, skip);

  // "Skip analysis" is a quiet outlined button under the wait animation.
  btnSkipAnal->BeginUpdate();
  // Three times the button's height: a button 30 high gives a panel 90 high.
  alignWaitSkip->SetHeight(3 * btnSkipAnal->Height());
  // The font starts from lblWaiting's on each call, not from the button's own, so repeated
  // language changes do not shrink it step by step.
  ui::Font font = lblWaiting->GetFont();
  font.Size -= 1;
  btnSkipAnal->SetColor(UI_Color_Background);
  btnSkipAnal->SetBorderWidth(1);
  btnSkipAnal->SetBorderWidthDefaultButton(1);
  btnSkipAnal->SetBorderCornerRadius(0);
  if (FUI_DarkMode) {
    btnSkipAnal->SetBorderColor(ui::clWhite);
    font.Color = ui::clWhite;
    btnSkipAnal->SetFocusColor(UI_Color_Background);
    btnSkipAnal->SetFocusBorderColor(ui::clWhite);
  } else {
    btnSkipAnal->SetBorderColor(ui::clSilver);
    font.Color = UI_Color_Text;
    btnSkipAnal->SetFocusColor(btnSkipAnal->Color());
    btnSkipAnal->SetFocusBorderColor(ui::Rgb(0xFF, 0, 0));
  }
  // The click colours are read back from the focus colours, so this has to follow the dark and
  // light branches that set them.
  btnSkipAnal->SetClickColor(btnSkipAnal->FocusColor());
  btnSkipAnal->SetClickBorderColor(btnSkipAnal->FocusBorderColor());
  btnSkipAnal->SetFont(font);
  btnSkipAnal->EndUpdate();
  // The width is updated once the new font is in place, and the panel is realigned after that.
  btnSkipAnal->UpdateWidth(0);
  alignWaitSkip->AdjustAlignment();

  mnuShowalldata->SetCaption(FbtnCapt_ShowData);
  // The caption is read from the button, so this must come after UI_Helper_Setup_Button was given
  // the translated text for btnUninstall.
  mnuUninstall->SetCaption(btnUninstall->Caption());
  mnuFix->SetCaption(FbtnCapt_Fix);
  mnuMonitor->SetCaption(FbtnCapt_Monitor);
  // In English this gives "Show app types: Select All"; the space is added here because the label
  // has none at its end.
  mnuSelectAllAppTypes->SetCaption(FTopFilterStr1 + u" " + selectAll);
  mnuSelectNoneAppTypes->SetCaption(FTopFilterStr1 + u" " + selectNone);
  mnuSelectInverseAppTypes->SetCaption(FTopFilterStr1 + u" " + selectInverse);
  mnuSelectAllFilters->SetCaption(FTopFilterStr2 + u" " + selectAll);
  mnuSelectNoneFilters->SetCaption(FTopFilterStr2 + u" " + selectNone);
  mnuSelectInverseFilters->SetCaption(FTopFilterStr2 + u" " + selectInverse);

  // The three buttons of the bottom row as wide as the widest.
  int32_t w = 0;
  // btnClose counts in the measuring but is not widened by the loop below. Widths of 120, 180, 100
  // and 90 give 180, or 200 when the usable width is above 1600.
  for (TKRVGlyphButton* b : {btnShowData, btnInstallnew, btnUninstall, btnClose}) w = std::max(w, b->Width());
  if (UI_GetUsableWidth() > 1600) w += 20;
  for (TKRVGlyphButton* b : {btnShowData, btnInstallnew, btnUninstall}) {
    // The limits are read, changed and written back as a whole, so those other than MinWidth keep
    // their values.
    ui::SizeConstraints limits = b->Constraints();
    limits.MinWidth = std::max(limits.MinWidth, w);
    b->SetConstraints(limits);
    b->UpdateWidth(0);
  }
}
