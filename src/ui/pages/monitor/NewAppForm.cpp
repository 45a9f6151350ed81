/*
 * Watches for newly installed programs and passes their names to the main window. Init_Main sets
 * up the page and takes the start snapshots, which have to exist before the timer's analyses can
 * find a difference. FormShow starts the timer; its ticks call Analyze as long as the main window
 * is in the asInstall state, and the names found appear in the edit field together with the button
 * that shows their data. FormHide then sends the main window into a new scan or back to its main
 * state, depending on whether anything was found.
 */
#include "ui/pages/monitor/NewAppForm.h"

#include <initializer_list>

#include "foundation/containers/StringListTools.h"
#include "foundation/text/SplitJoin.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"
#include "ui/formkit/ChildControl.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/formkit/PageBottomBar.h"
#include "ui/translation/TransTranslate.h"

namespace {

// Serves both as the timer's period and as the shortest gap between two analyses.
constexpr uint32_t kAnalysisIntervalMs = 1000;

// A tick count and not the time of day, so setting the computer's clock does not disturb the
// interval.
uint64_t Now() { return platform::Current().clock().TickCount64(); }

}  // namespace

TNewAppForm::TNewAppForm(ui::Component* owner)
    : ui::Form(owner) {
  CreateControls();
}

void TNewAppForm::CreateControls() {
  UsePageFont(*this);

  const TPageBottomBar bottom = NewPageBottomBar(this);
  vlistBottom = bottom.List;
  pnlBottom = bottom.Panel;
  hlistButtons = bottom.Buttons;
  btnShowData = NewBarButton(bottom, 5, u"Show all data ...");
  btnClose = NewBarButton(bottom, 99, u"Close");

  vlistMain = NewChild<TGUIPanelVList>(this);
  vlistMain->SetAlign(ui::alClient);
  vlistMain->SetSortByTags(true);
  vlistMain->SetResizeControls(true);
  alignerWait = NewChild<TGUIPanelAligner>(vlistMain);
  alignerWait->SetTag(1);
  alignerWait->SetAlignment(alpCenter);
  imgSpinner = NewChild<ui::AnimatedImage>(alignerWait);
  lblDesc = NewChild<ui::Label>(vlistMain);
  lblDesc->SetTag(2);
  lblDesc->SetWordWrap(true);
  lblNewSoftware = NewChild<ui::Label>(vlistMain);
  lblNewSoftware->SetTag(3);
  edtNewSoftware = NewChild<ui::Edit>(vlistMain);
  edtNewSoftware->SetTag(4);
  memDebug = NewChild<ui::Memo>(vlistMain);
  memDebug->SetTag(5);
  // Created switched off; FormShow starts it, so no analysis runs before the page is shown.
  tmrNewSoftware = new ui::Timer(this, kAnalysisIntervalMs, false);

  OnShow = [this](ui::Control&) { FormShow(); };
  btnShowData->OnClick = [this](ui::Control&) { btnShowDataClick(); };
  btnClose->OnClick = [this](ui::Control&) { btnCloseClick(); };
  tmrNewSoftware->OnTimer = [this](ui::Timer&) { tmrNewSoftwareTimer(); };
}

void TNewAppForm::UI_Init() {
  SetBorderStyle(ui::FormBorderStyle::None);
  memDebug->SetVisible(false);
  memDebug->SetReadOnly(true);
  memDebug->SetWordWrap(false);
  edtNewSoftware->SetReadOnly(true);
  if (MainForm != nullptr) {
    btnShowData->CopySettingsFrom(*MainForm->btnShowData, true);
    btnShowData->SetCaption(MainForm->btnShowData->Caption());
    btnClose->CopySettingsFrom(*MainForm->btnClose, true);
    btnClose->SetCaption(MainForm->btnClose->Caption());
    pnlBottom->SetColor(MainForm->pnlBottomButtons->Color());
    vlistBottom->SetColor(MainForm->vlistBottom->Color());
    hlistButtons->SetColor(MainForm->pnlBottomButtons->Color());
    // The page stands where the main window's panel does, in its colour: the
    // form's own colour is the frame's, dark in both schemes.
    const TColor ground = MainForm->pnlMain->Color();
    for (ui::Control* c : std::initializer_list<ui::Control*>{this, vlistMain, alignerWait}) c->SetColor(ground);
    UI_ApplyTextColor(*this);
    for (ui::Control* field : std::initializer_list<ui::Control*>{edtNewSoftware, memDebug}) UI_ApplyFieldColors(*field);
    // The waiting picture is the main window's: a failing one leaves the spinner empty.
    try {
      if (MainForm->FWaitingImg != nullptr && MainForm->FWaitingImg->Picture() != nullptr) {
        imgSpinner->SetAutoSize(true);
        // Set only when the spinner has no picture yet, because Init_Main runs this setup again
        // each time it is called.
        if (imgSpinner->Picture() == nullptr) imgSpinner->SetPicture(MainForm->WaitingAnimation());
        imgSpinner->SetBounds(0, 0, MainForm->FWaitingImg->Width(), MainForm->FWaitingImg->Height());
      }
    } catch (...) {
    }
  }
  btnShowData->SetDefaultButton(true);
  btnShowData->SetVisible(false);
  // Leaves room for the default button's border above and below plus 6: a button 30 high with a
  // border of 2 gives 30 + 4 + 6 = 40.
  pnlBottom->SetHeight(btnShowData->Height() + 2 * btnShowData->BorderWidthDefaultButton() + 6);
  alignerWait->SetHeight(imgSpinner->Height() + 20);
  alignerWait->AdjustAlignment();
  lblDesc->SetCaption(Trans_TranslateOne(
      u"You can now install any new software and Sweepnova will automatically detect the new data it adds to your "
      u"computer.",
      u"uninstaller.install-wait-desc"));
  lblDesc->SetAlignment(taCenter);
  // Spaces and colons are trimmed from the translated text before the colon is added, so a
  // translation that already ends in one does not show two.
  lblNewSoftware->SetCaption(
      TrimCharsFromEnds(Trans_TranslateOne(u"New software detected", u"uninstaller.new-software-detected"), u" :",
                        false, false) +
      u":");
  edtNewSoftware->SetText(Trans_TranslateOne(u"(none)", u"uninstaller.none"));
}

void TNewAppForm::Init_Main() {
  UI_Init();
  // Zero stands for "not analysed yet" and lets the first tick analyse without waiting for the
  // interval.
  FLastAnalysis = 0;
  TakeStartSnapshots();
}

void TNewAppForm::Analyze() {
  // The qualified name calls the monitor's analysis; a plain Analyze() would call this method
  // again without end. When it returns false, the field and the button stay as they are.
  if (!TNewAppMonitor::Analyze()) return;
  edtNewSoftware->SetText(JoinStrings(u", ", FNewSoftware.Strings(), INT32_MAX));
  btnShowData->SetVisible(true);
}

void TNewAppForm::tmrNewSoftwareTimer() {
  // Turns away a tick that arrives while an earlier one is still at work, as can happen when that
  // work lets messages through.
  if (FTimerLock) return;
  FTimerLock = true;
  try {
    if (FLastAnalysis == 0 || Now() - FLastAnalysis >= kAnalysisIntervalMs) {
      if (MainForm != nullptr && MainForm->FAppState == asInstall) {
        Analyze();
        // Taken after the analysis, so the gap counts from its end: one that runs from 5000 to
        // 5400 is followed by the next at 6400 at the earliest.
        FLastAnalysis = Now();
      } else {
        // In another state the timer stops itself, and the next FormShow starts it again.
        tmrNewSoftware->SetEnabled(false);
      }
    }
  } catch (...) {
    // The lock must also be released on a failure, or each later tick would return at once and
    // monitoring would stand still.
    FTimerLock = false;
    throw;
  }
  FTimerLock = false;
}

void TNewAppForm::btnShowDataClick() {
  if (MainForm != nullptr) {
    // Emptied first so that names from an earlier run do not remain, and filled before Hide so
    // that the list is ready when the page goes away.
    MainForm->FAppInitShow->Clear();
    MainForm->FAppInitShow->AddStrings(FNewSoftware);
  }
  Hide();
}

void TNewAppForm::btnCloseClick() { Hide(); }

void TNewAppForm::FormShow() {
  tmrNewSoftware->SetEnabled(true);
  imgSpinner->SetAnimate(true);
}

void TNewAppForm::FormHide() {
  imgSpinner->SetAnimate(false);
  // While an uninstall is under way the main window's state belongs to it and is not overwritten
  // here.
  if (MainForm == nullptr || MainForm->FAppState == asUninstalling) return;
  // What was found decides, not which button closed the page: Close also leads to a new scan when
  // this list has entries.
  if (!FNewSoftwareAD1.Empty()) {
    MainForm->FAppState = asInit;
    MainForm->Scan_Init();
  } else {
    MainForm->FAppState = asMain;
  }
  MainForm->UI_UpdateAppState();
}
