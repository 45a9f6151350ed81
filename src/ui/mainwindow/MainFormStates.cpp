// The main window's faces: which parts each state shows and where the pages go.
#include "ui/mainwindow/MainForm.h"
#include "ui/translation/TransTranslate.h"

// Turns FAppState into what the window shows. UI_UpdateAppState looks up the state's face, passes
// each part's visibility to ApplyPart, hides the pages the face names, sets the texts and then
// runs the state's own steps, where PlacePage puts a page into pnlSubForm. A part marked pvKeep
// stays as the previous state left it. FAppState is only read here, so it has to be set before
// UI_UpdateAppState is called.
void TMainForm::ApplyPart(TStatePart part, TPartVisibility visibility) {
  if (visibility == pvKeep) return;
  const bool show = visibility == pvShow;
  switch (part) {
    case spWait:
      vlistWait->SetVisible(show);
      // Recorded anew whenever a state shows the panel; hiding it leaves the last height in place.
      if (show) FVlistWaitOrigHeight = vlistWait->Height();
      break;
    case spWaitSkip: alignWaitSkip->SetVisible(show); break;
    case spScan: vlistScan->SetVisible(show); break;
    case spUninstall: vlistUninstall->SetVisible(show); break;
    case spMenuButton: btnMainMenu->SetVisible(show); break;
    case spLogoSmall:
      imgLogoSmall->SetVisible(show);
      lblWindowBar->SetVisible(show);
      break;
    case spMainParent: pnlMainParent->SetVisible(show); break;
    case spMain: pnlMain->SetVisible(show); break;
    case spHeader: pnlHeader->SetVisible(show); break;
    case spList: AppsList->SetVisible(show); break;
    case spBottom: vlistBottom->SetVisible(show); break;
    case spSubForm: pnlSubForm->SetVisible(show); break;
    case spTopFilters: hlistTopFilters->SetVisible(show); break;
    case spFormDesc: lblFormDesc->SetVisible(show); break;
  }
}

// The parent and alignment are set before Show, so the page appears already filling pnlSubForm.
// The panel itself is shown too, whatever the state's face says about it.
void TMainForm::PlacePage(ui::Form& page) {
  page.SetParent(pnlSubForm);
  page.SetAlign(ui::alClient);
  page.Show();
  pnlSubForm->Show();
}

// Shows and hides the settings page once, invisibly, so that the work of a first show and the
// loading of the settings are done ahead. It waits while the main window is hidden or
// alpha-blended. The done flag is set before the work, so neither a failure nor a call arriving
// through ProcessMessages starts it twice.
void TMainForm::PreloadSettingsPage() {
  if (FSettingsFormInitDone || !Visible() || AlphaBlend()) return;
  FSettingsFormInitDone = true;
  FPreloadingSettings = true;
  FQuietPageHides = true;
  try {
    // Full transparency, then a position far off any screen: both are in place before Show, so the
    // page does not flash up.
    FSettingsForm.SetAlphaBlendValue(0);
    FSettingsForm.SetAlphaBlend(true);
    FSettingsForm.SetBounds(-2147483647, -2147483647, FSettingsForm.Width(), FSettingsForm.Height());
    FHost.ProcessMessages();
    FSettingsForm.Show();
    FSettingsForm.Hide();
    FHost.ProcessMessages();
    FSettingsForm.LoadSettings();
    // Skipped if something above throws; the asSettings step of UI_UpdateAppState turns the
    // blending off as well, so the page is still seen there.
    FSettingsForm.SetAlphaBlend(false);
  } catch (...) {
  }
  // Lowered after the catch, so a failed preload does not leave the flags raised.
  FQuietPageHides = false;
  FPreloadingSettings = false;
}

// In asInit the text depends on whether FAppInitShow holds any entries; a null list counts as
// none. In other states the face supplies it, and a face without a key leaves the caption as it
// was.
void TMainForm::UI_WaitingText() {
  if (FAppState == asInit) {
    const bool newSoftware = FAppInitShow != nullptr && FAppInitShow->Count() > 0;
    lblWaiting->SetCaption(Trans_TranslateOne(WaitingTextInit(newSoftware), WaitingKeyInit(newSoftware)));
    return;
  }
  const TAppStateFace& face = AppStateFace(FAppState);
  if (!face.WaitingKey.empty()) lblWaiting->SetCaption(Trans_TranslateOne(face.WaitingText, face.WaitingKey));
}

void TMainForm::UI_UpdateAppState() {
  hlistTopFilters->SetVisible(FAppState == asMain);
  // Otherwise it waits until the list has shown (tmrPrepareShownTimer).
  if (FAppState == asSettings) PreloadSettingsPage();

  // When the face allows it and its page is already placed, the header, list, bottom and
  // description are left alone, and so is the description's text. The two shown flags stay set
  // until asMain clears them.
  const TAppStateFace& face = AppStateFace(FAppState);
  const bool pageShown = (face.Page == pgFix && FFixFormShown) || (face.Page == pgShowData && FShowDataFormShown);
  const bool keepMain = face.KeepWhilePageShown && pageShown;

  if (FAppState == asUninstalling) {
    // One update bracket: the panel is laid out once, with its fields empty.
    vlistWait->BeginUpdate();
    edtSoftware->Clear();
    edtFile->Clear();
  }
  // The index serves both as the part and as the position in face.Parts, so the TStatePart values
  // must run from 0 without gaps.
  for (int32_t i = 0; i < StatePartCount; ++i) {
    const auto part = static_cast<TStatePart>(i);
    const bool mainArea = part == spHeader || part == spList || part == spBottom || part == spFormDesc;
    if (keepMain && mainArea) continue;
    ApplyPart(part, face.Parts[part]);
  }
  // Closed only after the loop, because the loop is what shows or hides vlistWait.
  if (FAppState == asUninstalling) vlistWait->EndUpdate();

  FQuietPageHides = true;
  if (face.HideSettings) FSettingsForm.Hide();
  if (face.HideNewApps) FNewAppForm.Hide();
  if (face.HideFix) FFixInfoForm.Hide();
  if (face.HideShowData) FShowDataForm.Hide();
  FQuietPageHides = false;
  if (!keepMain && !face.DescKey.empty()) {
    lblFormDesc->SetCaption(Trans_TranslateOne(face.DescText, face.DescKey));
    UI_Helper_SetLabelHeight(*lblFormDesc);
  }
  UI_WaitingText();

  switch (FAppState) {
    case asInit: {
      // The small logo as a square at the title bar's left, the title beside it.
      const int32_t h = pnlWindowTitle->Height();
      imgLogoSmall->SetBounds(0, 0, h, h);
      lblWindowBar->SetCaption(ProgramTitle);
      lblWindowBar->SetLeft(imgLogoSmall->Left() + imgLogoSmall->Width() + 5);
      // Centres the title and lifts it two pixels: a bar 32 high and a label 16 high give 16 - 8 -
      // 2 = 6.
      lblWindowBar->SetTop(h / 2 - lblWindowBar->Height() / 2 - 2);
      tmrAfterShow->SetEnabled(true);
      try {
        if (FWaitingImg != nullptr) FWaitingImg->SetAnimate(true);
      } catch (...) {
      }
      break;
    }
    case asMain:
      // Replaces whatever description the face set above with the scan's result.
      lblFormDesc->SetCaption(FScanResultDesc);
      UI_Helper_SetLabelHeight(*lblFormDesc);
      // A page that closed took the keyboard's place with it: the list has it
      // again, so that the next key is not lost.
      if (ui::Control* active = ActiveControl(); active != nullptr && !active->Showing()) {
        SetActiveControl(nullptr);
        if (Showing()) SetFocus();
      }
      // The alignment is removed first, so that the logo can keep its own size at the corner;
      // pnlLogo then takes that width.
      imgLogo->SetAlign(ui::alNone);
      imgLogo->SetAutoSize(true);
      imgLogo->SetBounds(0, 0, imgLogo->Width(), imgLogo->Height());
      pnlLogo->SetWidth(imgLogo->Width());
      // With the flags cleared, the next asFix, asInfo or asPreUninstall places its page again.
      FShowDataFormShown = false;
      FFixFormShown = false;
      if (GLOB_Taskbar) GLOB_Taskbar->SetProgressState(ui::TTaskBarProgressState::None);
      // Rows that came on screen while a page covered the list wait for it.
      tmrPrepareShown->SetEnabled(true);
      break;
    case asInstall: PlacePage(FNewAppForm); break;
    case asFix:
      if (!FFixFormShown) {
        PlacePage(FFixInfoForm);
        FFixFormShown = true;
      }
      break;
    case asSettings:
      PlacePage(FSettingsForm);
      FSettingsForm.SetAlphaBlend(false);
      break;
    case asInfoLoading:
      // A percentage, whatever the number of programs.
      ProgressBar->MinValue = 0;
      ProgressBar->MaxValue = 100;
      ProgressBar->SetValue(0);
      break;
    case asInfo:
    case asPreUninstall:
      // asInfo and asPreUninstall share one page, so going from one to the other leaves it in
      // place.
      if (!FShowDataFormShown) {
        PlacePage(FShowDataForm);
        FShowDataFormShown = true;
      }
      break;
    case asUninstalling:
      ProgressBar->MinValue = 0;
      ProgressBar->MaxValue = 100;
      ProgressBar->SetValue(0);
      break;
  }
  // The timer runs in asUninstalling alone; entering any other state stops it.
  tmrUninstallTimeout->SetEnabled(FAppState == asUninstalling);
  UI_Responsive();
  // Pending messages are handled before this returns, so event handlers can run inside the call.
  FHost.ProcessMessages();
}
