// The main window's uninstall and show-all-data commands, the warnings before
// an uninstallation, the removal's progress display and its watchdog.
#include <memory>
#include <random>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "platform/Machine.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/UninstallWatchdog.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/dialogs/MessageDialog.h"

namespace {

// Carries out the uninstall and show-data commands on the chosen software and displays a running
// removal. App IDs from the list model become records through FindNamedApp, which returns null for
// a missing list, an unknown ID or an empty name. Both commands start only in asMain and pass
// through asInfoLoading while the data form is filled, ending in asPreUninstall or asInfo;
// uninstalling asks its warnings first. UI_UninstallProgress_Start switches to asUninstalling and
// records the start tick, which the timer method uses to decide whether to click the desktop.
std::shared_ptr<TApp> FindNamedApp(TextView appID) {
  if (GLOB_AppList == nullptr) return nullptr;
  const auto found = GLOB_AppList->find(appID);
  if (found == GLOB_AppList->end() || !found->second || found->second->Name().empty()) return nullptr;
  return found->second;
}

// Keeps the order of the IDs and drops those FindNamedApp cannot resolve, so the result may be
// shorter than the input.
std::vector<TCheckedApp> CheckedApps(const TStringList& appIDs) {
  std::vector<TCheckedApp> apps;
  for (const Text& id : appIDs)
    if (std::shared_ptr<TApp> app = FindNamedApp(id)) apps.push_back(CheckedAppOf(*app));
  return apps;
}

// The shown row that has the focus; none when no shown row has it.
const TAppListRow* FocusedRow(const TAppListModel& model) {
  for (const TAppListRow& row : model.Rows())
    if (row.Focused && row.Shown()) return &row;
  return nullptr;
}

}  // namespace

std::vector<TCheckedApp> TMainForm::CheckedSelection() {
  return CheckedApps(AppsList->Model().GetItemsAppIDs(ssSelectedOnly, false));
}

std::vector<TCheckedApp> TMainForm::CheckedOthers() {
  return CheckedApps(AppsList->Model().GetItemsAppIDs(ssUnselectedOnly, true));
}

// Only Yes goes on; No, Cancel or any other result counts as a refusal.
bool TMainForm::AskToGoOn(TextView question) {
  return ui::MessageDlg(question, ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel) == ui::mrYes;
}

// True means either that nothing was found or that the user said Yes; Asked tells the two apart
// for Uninstall_CheckSimilarity.
bool TMainForm::Uninstall_CheckSimilarity_Platform(bool& Asked) {
  const std::optional<TSimilarityNames> names = SimilarityByPlatform(CheckedSelection(), CheckedOthers());
  Asked = names.has_value();
  return !Asked || AskToGoOn(SimilarityQuestion(*names));
}

bool TMainForm::Uninstall_CheckSimilarity_Paths(bool& Asked) {
  const std::optional<TSimilarityNames> names = SimilarityByPaths(CheckedSelection(), CheckedOthers());
  Asked = names.has_value();
  return !Asked || AskToGoOn(SimilarityQuestion(*names));
}

bool TMainForm::Uninstall_CheckSimilarity_Names(bool& Asked) {
  const std::optional<TSimilarityNames> names = SimilarityByNames(CheckedSelection(), CheckedOthers());
  Asked = names.has_value();
  return !Asked || AskToGoOn(SimilarityQuestion(*names));
}

// At most one similarity question is shown. If the platform check asks and the user says Yes, the
// result is true at once and paths and names are not compared.
bool TMainForm::Uninstall_CheckSimilarity() {
  bool asked = false;
  const bool platform = Uninstall_CheckSimilarity_Platform(asked);
  if (asked || !platform) return platform;
  const bool paths = Uninstall_CheckSimilarity_Paths(asked);
  if (asked || !paths) return paths;
  return Uninstall_CheckSimilarity_Names(asked);
}

bool TMainForm::Uninstall_CheckAV() {
  const std::optional<Text> names = AntivirusNames(CheckedSelection());
  return !names || AskToGoOn(AntivirusQuestion(*names));
}

bool TMainForm::Uninstall_CheckSystem() {
  const std::optional<Text> names = SystemNames(CheckedSelection());
  return !names || AskToGoOn(SystemQuestion(*names));
}

bool TMainForm::AddChosenToDataReview(bool fromMenu, bool withProgress) {
  TAppListModel& model = AppsList->Model();
  const TAppListRow* focused = FocusedRow(model);
  const Text focusedID = focused != nullptr ? focused->RefData.AppID : Text();
  // From the menu with none or one selected, the focused row is taken, even if a different row is
  // the selected one. With two or more selected, or from the button, the selection counts.
  const bool alone = fromMenu && model.CountSelected() <= 1;
  if (alone) {
    if (std::shared_ptr<TApp> app = FindNamedApp(focusedID)) FShowDataForm.AddAppData(*app, FLeftoverMode);
    return true;
  }
  const TStringList ids = model.GetItemsAppIDs(ssSelectedOnly, false);
  if (withProgress) {
    ProgressBar->MinValue = 0;
    ProgressBar->MaxValue = 100;
    ProgressBar->SetValue(0);
  }
  platform::Clock& clock = platform::Current().clock();
  for (int32_t i = 0; i < ids.Count(); ++i) {
    if (withProgress) {
      // Integer division gives 33, 66 and 100 for three IDs. An empty list never enters the loop,
      // so there is no division by zero.
      ProgressBar->SetValue((i + 1) * 100 / ids.Count());
      // Lets the window handle messages during the loop. A click arriving here starts no second
      // command, because btnUninstallClick has already left asMain.
      ProcessMessagesThrottled(u"btnUninstallClick");
      clock.Sleep(1);
    }
    if (std::shared_ptr<TApp> app = FindNamedApp(ids[i])) {
      FShowDataForm.AddAppData(*app, FLeftoverMode);
    } else {
      // An ID that cannot be resolved is reported, and the loop goes on with the next one.
      FHost.ShowMessage(u"Internal Error: x1");
    }
  }
  return true;
}

namespace {

// Steps 1 to 4 of both commands: false (with the message shown) when nothing is chosen.
bool ChooseFromList(TAppListModel& model, bool fromMenu, TMainWindowHost& host) {
  const TUninstallChoice choice =
      UninstallChoice(TUninstallChoiceInput{fromMenu, model.CountSelected(), FocusedRow(model) != nullptr});
  // The focus moves before AddChosenToDataReview looks up the focused row.
  if (choice.FocusFirstSelected) model.FocusFirstSelected();
  if (choice.Kind != TUninstallChoiceKind::ckNothing) return true;
  host.ShowMessage(Trans_TranslateOne(u"Please select at least one software.", u"Uninstaller.error-nothing-selected"));
  return false;
}

}  // namespace

void TMainForm::btnUninstallClick(bool fromMenu) {
  if (FAppState != asMain) return;
  if (!ChooseFromList(AppsList->Model(), fromMenu, FHost)) return;
  // The checks run from left to right and the first refusal ends the command, with the state still
  // asMain and the data form untouched.
  if (!Uninstall_CheckSimilarity() || !Uninstall_CheckAV() || !Uninstall_CheckSystem()) return;
  // The state changes before the data is collected, since collecting it processes messages.
  FAppState = asInfoLoading;
  UI_UpdateAppState();
  Settings_Save();
  FShowDataForm.InitAsUninstall();
  AddChosenToDataReview(fromMenu, true);
  FShowDataForm.PrepareShow();
  FAppState = asPreUninstall;
  UI_UpdateAppState();
}

void TMainForm::btnShowDataClick(bool fromMenu) {
  if (FAppState != asMain) return;
  UI_UpdateCounts(0);
  if (!ChooseFromList(AppsList->Model(), fromMenu, FHost)) return;
  FAppState = asInfoLoading;
  UI_UpdateAppState();
  Settings_Save();
  FShowDataForm.InitAsInfo();
  // Without progress the loop neither processes messages nor sleeps.
  AddChosenToDataReview(fromMenu, false);
  FShowDataForm.PrepareShow();
  FAppState = asInfo;
  UI_UpdateAppState();
}

void TMainForm::UI_UninstallProgress_Start() {
  FUninstallStarted = FUninstallStartedEx = platform::Current().clock().TickCount64();
  FAppState = asUninstalling;
  UI_UpdateAppState();
  ProgressBar->MinValue = 0;
  ProgressBar->MaxValue = 100;
  ProgressBar->SetValue(0);
  // Created on the first removal and reused later; the other methods test it before use.
  if (!GLOB_Taskbar) GLOB_Taskbar = ui::CreateTaskbarProgress(*this);
  UI_Responsive();
}

void TMainForm::UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent) {
  // A report that arrives outside a running removal is ignored.
  if (FAppState != asUninstalling) return;
  edtSoftware->SetCaption(UninstallProgressName(appName));
  edtFile->SetCaption(item);
  ProgressBar->SetValue(percent);
  // The timer method switches the timer off on wsDisable, so each report switches it on again.
  tmrUninstallTimeout->SetEnabled(true);
  if (GLOB_Taskbar) {
    GLOB_Taskbar->SetProgressState(ui::TTaskBarProgressState::Normal);
    // The lower bounds keep a negative value from becoming a huge unsigned one and the total from
    // being zero.
    GLOB_Taskbar->SetProgressValue(static_cast<uint64_t>(std::max(0, ProgressBar->Value())),
                                   static_cast<uint64_t>(std::max(1, ProgressBar->MaxValue)));
  }
  ProcessMessagesThrottled(u"UI_UninstallProgress_Report");
  // Focus and selection are cosmetic, so an exception here must not interrupt the removal.
  try {
    if (edtFile->CanFocus()) edtFile->SetFocus();
    edtFile->SetSelLength(0);
  } catch (...) {
  }
}

void TMainForm::UI_UninstallProgress_TaskbarNone() {
  if (GLOB_Taskbar) GLOB_Taskbar->SetProgressState(ui::TTaskBarProgressState::None);
}

void TMainForm::tmrUninstallTimeoutTimer() {
  // The message processing below can deliver another tick while this one is still running; the
  // flag turns it away. When the application is closing, the tick passes so that WatchdogStep can
  // still decide.
  if (FLock_tmrUninstallTimeout && !FAppClosing) return;
  platform::Machine& machine = platform::Current();
  const uint64_t now = machine.clock().TickCount64();
  const TWatchdogStep step = WatchdogStep(TWatchdogInput{FAppClosing, FAppState, FUninstallStarted,
                                                         FLastMouseAutoMove, now, machine.debugger().IsAttached()});
  if (step == TWatchdogStep::wsDisable) {
    tmrUninstallTimeout->SetEnabled(false);
    return;
  }
  if (step != TWatchdogStep::wsClick) return;
  FLock_tmrUninstallTimeout = true;
  try {
    // Noted before the click, so the next WatchdogStep call knows when the mouse was last moved.
    FLastMouseAutoMove = now;
    const std::optional<ui::Point> before = FHost.CursorPos();
    std::minstd_rand random(static_cast<uint32_t>(now));
    // Each coordinate lies between 0 and 9; a random value of 37 gives 7.
    const ui::Point corner{static_cast<int32_t>(random() % 10), static_cast<int32_t>(random() % 10)};
    FHost.SetCursorPos(corner);
    FHost.ProcessMessages();
    // Only the desktop itself takes the click: a window lying in the corner
    // (a maximised window's menu, a toolbar) must not get one.
    if (FHost.IsDesktopAt(corner)) FHost.ClickLeftButton();
    // Messages are processed before the cursor returns, so the click is handled while it is still
    // in the corner.
    FHost.ProcessMessages();
    if (before) FHost.SetCursorPos(*before);
    FHost.ProcessMessages();
  } catch (...) {
  }
  // Reached after an exception too, because the handler swallows it. A flag left set would block
  // later ticks until the application closes.
  FLock_tmrUninstallTimeout = false;
}
