// The main window's scan: preparing it, running it, turning its result into
// the list and the summary, and finalising the listed programs one by one.
#include <map>
#include <memory>

#include "engine/discovery/jobs/Launchers.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/record/App.h"
#include "platform/Machine.h"
#include "ui/applist/AppListCounts.h"
#include "ui/applist/AppListFilter.h"
#include "ui/applist/AppListItem.h"
#include "ui/applist/TopBarChoices.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/mainwindow/MainImages.h"
#include "ui/translation/TransTranslate.h"
#include "ui/window/core/CallbackErrors.h"
#include "ui/window/dialogs/MessageDialog.h"

namespace {

class TBarSink : public TProgressBarSink {
 public:
  explicit TBarSink(TKRVProgressBar& bar) : FBar(bar) {}
  int32_t Value() override { return FBar.Value(); }
  void SetValue(int32_t value) override { FBar.SetValue(value); }
  int32_t MinValue() override { return FBar.MinValue; }
  int32_t MaxValue() override { return FBar.MaxValue; }

 private:
  TKRVProgressBar& FBar;
};

class TEditSink : public TProgressEditSink {
 public:
  explicit TEditSink(ui::Edit& edit) : FEdit(edit) {}
  Text GetText() override { return FEdit.Caption(); }
  void SetText(TextView text) override { FEdit.SetCaption(text); }

 private:
  ui::Edit& FEdit;
};

class TButtonSink : public TTaskbarSink {
 public:
  explicit TButtonSink(ui::TaskbarProgress& taskbar) : FTaskbar(taskbar) {}
  void SetProgressState(TTaskbarProgressState state) override {
    FTaskbar.SetProgressState(state == TTaskbarProgressState::tbpsNormal ? ui::TTaskBarProgressState::Normal
                                                                         : ui::TTaskBarProgressState::None);
  }
  void SetProgressValue(int64_t value, int64_t total) override {
    if (value < 0 || total <= 0) return;
    FTaskbar.SetProgressValue(static_cast<uint64_t>(value), static_cast<uint64_t>(total));
  }

 private:
  ui::TaskbarProgress& FTaskbar;
};

TScanMode ScanModeSetting(int32_t value) {
  switch (value) {
    case 2: return TScanMode::smFaster;
    case 3: return TScanMode::smFast;
    default: return TScanMode::smNormal;
  }
}

constexpr TextView kNoAdminRightsText =
    u"The program is not currently running with administrator rights. This means the program does not currently have "
    u"full access to the system, which is needed to detect all installed software and to uninstall software. Please "
    u"close the program and run it again using Right Click > Run As Administrator";

// A slice of the preparation of the rows on screen: short enough to keep
// scrolling smooth, and at least one row whatever it costs.
constexpr uint64_t kPrepareSliceMs = 200;

bool Listed(const TApp& app) { return !app.AppID().empty() && app.AppType() != TAppType::appNotSet; }

}  // namespace

void TMainForm::UI_Init_AppIcons() {
  TPictureSource* pictures = FHost.Pictures();
  ui::ImageDecoder* decoder = FHost.Decoder();
  if (pictures == nullptr || decoder == nullptr) return;
  FAppIcons = std::make_unique<TAppIcons>(*decoder, pictures->PictureBytes(PictureDefaultAppIcon));
  OnAppIconID = [this](TApp& App) { return FAppIcons->UI_AppIcons_GetAppIconID(App); };
  AppsList->OnDrawIcon = [this](ui::Canvas& canvas, int32_t iconIndex, const ui::Rect& box) {
    FAppIcons->DrawIcon(canvas, iconIndex, box);
  };
}

int32_t TMainForm::UI_AppIcons_GetAppIconID(TApp& App) { return OnAppIconID ? OnAppIconID(App) : 0; }

uint64_t TMainForm::Now() const { return platform::Current().clock().TickCount64(); }

void TMainForm::Scan_Init() {
  if (GLOB_ScanRunning) return;
  AppsList->Model().BeginHandlerLocks();
  FHost.ProcessMessages();
  FScanMode = ScanModeSetting(FSettings->Setting_Load(u"ScanMode", 1));
  FAppStartTime = Now();
  FSummaryGate.Reset();
  FScanTime_SEC = 0;
  FMinimalAnalysis = false;
  FScanPrepared = true;
  FAppState = asInit;
  UI_UpdateAppState();
  FScanSettingsVisible = FSettings->Setting_Load(u"ScanSelector", 1) == 1 ? ssAvailableMinimized : ssNotAvailable;
  FScanPathsVisible = FSettings->Setting_Load(u"ScanStatus", 1) == 1;

  edtScanning->SetCaption(u"");
  lblWaiting->SetAutoSize(false);
  lblWaiting->SetWordWrap(true);
  lblWaiting->SetHeight(lblStatusBar->Height() * 2);
  vlistWait->AdjustControls(false);
  alignWaitSkip->Show();
  vlistWait->Show();
  if (FWaitingImg != nullptr) FWaitingImg->Show();
  FVlistWaitOrigHeight = vlistWait->Height();
  vlistWait->BringToFront();
  FLastApplySearchState.clear();
  FSearchDebounce.Reset();

  AppsList->Model().SetMinRowWidth(Constraints().MinWidth - 50);
  AppsList->Model().SetMinControlWidth(Constraints().MinWidth - 100);
  AppsList->Realign();
  AppsList->Model().Clear();
  FLazyFinalize.Clear();

  ProgressBar->MinValue = 0;
  ProgressBar->MaxValue = 100;
  ProgressBar->SetValue(0);
  FProgressBarSink = std::make_unique<TBarSink>(*ProgressBar);
  FProgressEditSink = std::make_unique<TEditSink>(*edtScanning);
  ::GLOB_ProgressBar = FProgressBarSink.get();
  ::GLOB_ProgressEdit = FProgressEditSink.get();
  UI_Responsive();
  if (!GLOB_Taskbar) GLOB_Taskbar = ui::CreateTaskbarProgress(*this);
  if (GLOB_Taskbar && !FTaskbarSink) FTaskbarSink = std::make_unique<TButtonSink>(*GLOB_Taskbar);
  ::GLOB_Taskbar = FTaskbarSink.get();
}

void TMainForm::tmrAfterShowTimer() {
  if (FAppClosing) {
    tmrAfterShow->SetEnabled(false);
    return;
  }
  if (FLock_tmrAfterShow) return;
  FLock_tmrAfterShow = true;
  tmrAfterShow->SetEnabled(false);
  if (!GLOB_ScanRunning && FScanPrepared) {
    tmrUninstallTimeout->SetEnabled(true);
    UI_KeepInsideMonitor();
    if (!IsUserAdmin()) {
      ui::MessageDlg(Trans_TranslateOne(kNoAdminRightsText, u"uninstaller.no-admin-rights"), ui::mtError, ui::mbOK,
                     std::nullopt, this);
    }
    Scan_Start();
    UI_Responsive();
    UI_KeepInsideMonitor();
    tmrUpdateSelection->SetEnabled(true);
  }
  FLock_tmrAfterShow = false;
}

void TMainForm::Scan_Start() {
  if (GLOB_ScanRunning) return;
  FScanPrepared = false;
  FPathCase.Clear();
  // A scan that ends within the after-show second would otherwise be followed by another.
  tmrAfterShow->SetEnabled(false);
  tmrAfterScanStart->SetEnabled(true);
  UI_KeepInsideMonitor();
  UI_Responsive();
  FHost.ProcessMessages();

  // A scan that fails still ends in the main view, with what it found (or an
  // empty list) and the failure said in the summary: a timer called this, and
  // an error leaving it would only be swallowed there with the window half-way.
  bool failed = false;
  try {
    Main_InstalledApps_GenerateList(FScanMode);
  } catch (...) {
    ui::RecordCallbackError(u"scan");
    failed = true;
  }

  // The rows on screen are prepared once the list has shown: a pump inside the
  // switch to the main view would otherwise prepare them first, and hold the
  // list back for as long.
  FListPending = true;
  struct TListPendingReset {
    bool& FFlag;
    ~TListPendingReset() { FFlag = false; }
  } listPendingReset{FListPending};
  lblWaiting->SetCaption(
      Trans_Translate(u"Finalizing the results ...", u"uninstaller.scanning-please-wait-finalizing"));
  UI_Responsive();
  alignWaitSkip->Hide();
  FHost.ProcessMessages();
  try {
    Scan_Finalize(true);
  } catch (...) {
    ui::RecordCallbackError(u"scan finalisation");
    failed = true;
  }
  InstalledApps_IncProgressSafe({}, true);
  FHost.ProcessMessages();

  // The review of newly installed programs stays open over the list.
  if (FAppState != asInfo) {
    FAppState = asMain;
    UI_UpdateAppState();
  }
  Settings_Save();
  Scan_BuildSummary();
  if (failed) {
    FScanResultDesc = Trans_Translate(u"The scan did not complete. The list may be incomplete.",
                                      u"uninstaller.scan-failed");
    lblFormDesc->SetCaption(FScanResultDesc);
    UI_Helper_SetLabelHeight(*lblFormDesc);
  }
  pnlMain->Show();
  UI_Responsive();
  platform::Current().debugger().Output(u"scan: list shown with " + IntToStr(FAppCount) + u" programs, " +
                                        IntToStr(static_cast<int64_t>(Now() - FAppStartTime)) +
                                        u" ms after the scan's start");
  FListPending = false;
  tmrPrepareShown->SetEnabled(true);
  tmrUpdateSelection->SetEnabled(true);
}

void TMainForm::tmrAfterScanStartTimer() {
  if (FAppClosing) {
    tmrAfterScanStart->SetEnabled(false);
    return;
  }
  UI_KeepInsideMonitor();
  UI_Responsive();
  tmrAfterScanStart->SetEnabled(FAppState == asInit && ProgressBar->Value() <= 10);
}

void TMainForm::btnSkipAnalClick() {
  GLOB_ScanMode = TScanMode::smInstant;
  FMinimalAnalysis = true;
  alignWaitSkip->Hide();
  lblWaiting->SetCaption(Trans_Translate(u"Generating a minimal list of installed software. Please wait a few seconds ...",
                                         u"uninstaller.scanning-please-wait-instant"));
}

void TMainForm::Scan_Finalize(bool finishingScan) {
  TAppListModel& model = AppsList->Model();
  model.BeginHandlerLocks();
  model.BeginUpdate();
  try {
    model.SetMinRowWidth(Constraints().MinWidth - 50);
    model.SetMinControlWidth(Constraints().MinWidth - 100);
    AppsList->Realign();
    FHost.ProcessMessages();
    AppsList_Populate();
    AppsList_Sort();
    // The rows are new: the filters apply to them whatever they were before.
    FLastApplySearchState.clear();
    ApplyFilters();
    tmrLazyFinalize->SetEnabled(true);
  } catch (...) {
    model.EndUpdate(false);
    model.EndHandlerLocks(true);
    throw;
  }
  model.EndUpdate(false);
  model.EndHandlerLocks(true);
  // The rows on screen are prepared once the list has shown them, one slice
  // at a time, each painted as it is ready; the rest as they come on screen.
  tmrPrepareShown->SetEnabled(true);
  AppsList->Invalidate();
  if (finishingScan) {
    const int64_t seconds = static_cast<int64_t>(Now() - FAppStartTime) / 1000;
    FScanTime_SEC = seconds <= 0 ? 1 : static_cast<int32_t>(seconds);
  }
  Scan_BuildSummary();
  if (FAppInitShow && FAppInitShow->Count() > 0) Scan_ShowNewAppData();
}

TAppListItem TMainForm::AppsList_ItemFor(TApp& App, bool prepared, bool measureSize) {
  // The icon first: a program without one may become a leftover.
  const int32_t iconIndex = prepared ? UI_AppIcons_GetAppIconID(App) : 0;
  Text typeText;
  if (const auto pos = TopBarAppTypePosition(App.AppType())) {
    const TTopBarChoice& box = TopBarAppTypeBoxes()[static_cast<size_t>(*pos)].Choice;
    typeText = Trans_Translate(box.Caption, box.Key);
  }
  TAppListItem item = AppListItem_FromApp(App, typeText, FHost.DateSeparator(), measureSize);
  item.IconIndex = iconIndex;
  if (prepared) item.MainPath = FPathCase.OnDisk(item.MainPath);
  return item;
}

void TMainForm::AppsList_Populate() {
  TAppListModel& model = AppsList->Model();
  model.BeginUpdate();
  model.Clear();
  FLazyFinalize.Clear();
  FSizesPending.clear();
  FSizesMeasured = 0;
  // Finalising a row pumps messages, and a pump may start a new scan that
  // empties the store: the programs stay alive in the snapshot, and the list
  // stops filling with programs of a scan that is gone.
  const std::vector<std::shared_ptr<TApp>> apps = AppListSnapshot();
  const uint64_t generation = GLOB_AppListGeneration;
  for (const std::shared_ptr<TApp>& app : apps)
    if (Listed(*app)) FLazyFinalize.Add(app->AppID(), app->Name(), app->IsMicrosoftApp());
  model.FilterPos = edtFilterInclude->GetText();
  model.FilterNeg = edtFilterExclude->GetText();
  // Measuring a thousand programs' folders takes seconds: unless the rows'
  // order or filters need them, the sizes come after the list has shown.
  const bool measureSizes = Filter_NeedsSizes(Filter_Settings());
  for (const std::shared_ptr<TApp>& app : apps) {
    if (GLOB_AppListGeneration != generation) break;
    if (!Listed(*app)) continue;
    // Icon, finalisation and the folder's case wait until the row comes on
    // screen (UI_PrepareRowsInView) or its turn in the queues comes: with a
    // thousand programs they would hold the list back for minutes.
    model.Add(AppsList_ItemFor(*app, false, measureSizes));
    if (!measureSizes && !app->MeasuredInstallSizeB()) FSizesPending.push_back(app->AppID());
  }
  FAppCount = model.CountAll();
  AppsList_CountTypes();
  model.EndUpdate(false);
}

void TMainForm::AppsList_CountTypes() {
  std::map<TAppType, int64_t> typeCounts;
  for (const TAppListRow& row : AppsList->Model().Rows()) ++typeCounts[static_cast<TAppType>(row.RefData.AppTypeInt)];
  for (size_t i = 0; i < FTopBarAppTypes.size(); ++i) {
    const auto count = typeCounts.find(TopBarAppTypeBoxes()[i].AppType);
    FTopBarAppTypes[i]->SetCaption(
        CaptionWithCount(FTopBarAppTypes[i]->Caption(), count == typeCounts.end() ? 0 : count->second));
  }
}

void TMainForm::Scan_BuildSummary() {
  if (FAppState != asMain) return;
  const uint64_t now = Now();
  const int64_t queued = FLazyFinalize.TotalCount();
  if (!FSummaryGate.Due(now, queued, FScanTime_SEC)) return;
  FSummaryGate.Done(now, queued);
  TScanSummaryTotals totals;
  const uint64_t generation = GLOB_AppListGeneration;
  for (const std::shared_ptr<TApp>& app : AppListSnapshot()) {
    // A pump inside the sizes let a new scan begin: its summary comes with its end.
    if (GLOB_AppListGeneration != generation) return;
    if (!Listed(*app)) continue;
    // Sizes not measured yet count once UI_MeasureSizes has them.
    totals.AddSize(app->MeasuredInstallSizeB().value_or(0));
    const TStringList data = app->GetAllAddedData(true);
    for (int32_t i = 0; i < data.Count(); ++i) totals.AddItem(data[i]);
  }
  if (GLOB_AppListGeneration != generation) return;
  FAppSum_Size = totals.SizeBytes();
  FAppSum_Files = static_cast<uint64_t>(totals.Files());
  FAppSum_Dirs = static_cast<uint64_t>(totals.Dirs());
  FAppSum_Keys = static_cast<uint64_t>(totals.Keys());
  FAppSum_Entries = static_cast<uint64_t>(totals.Entries());
  const TSummaryScanMode mode = FScanMode == TScanMode::smFaster ? TSummaryScanMode::smFaster
                                : FScanMode == TScanMode::smFast ? TSummaryScanMode::smFast
                                                                 : TSummaryScanMode::smNormal;
  FScanResultDesc = Scan_SummaryText(totals, FAppCount, FScanTime_SEC, FMinimalAnalysis, mode);
  // Over a page the summary waits for the list: the review of new programs
  // opens before the scan's last summary.
  if (FAppState != asMain) return;
  lblFormDesc->SetCaption(FScanResultDesc);
  UI_Helper_SetLabelHeight(*lblFormDesc);
}

void TMainForm::tmrLazyFinalizeTimer() {
  if (FAppClosing || FLazyFinalize.TotalCount() == 0) {
    tmrLazyFinalize->SetEnabled(false);
    return;
  }
  UI_LazyFinalize();
}

void TMainForm::UI_LazyFinalize() {
  if (FLock_LazyFinalize || FAppState != asMain || FLazyFinalize.TotalCount() == 0) return;
  if (!FLazyFinalize.StepDue(Now())) return;
  FLock_LazyFinalize = true;
  try {
    const std::optional<Text> appID = FLazyFinalize.TakeNext();
    if (const std::shared_ptr<TApp> app = appID ? ListedApp(*appID) : nullptr) {
      FHost.ProcessMessages();
      UI_PrepareRow(*app);
      Scan_BuildSummary();
    }
  } catch (...) {
    FLazyFinalize.StepDone(Now());
    FLock_LazyFinalize = false;
    throw;
  }
  FLazyFinalize.StepDone(Now());
  FLock_LazyFinalize = false;
}

std::shared_ptr<TApp> TMainForm::ListedApp(const Text& appID) const {
  if (GLOB_AppList == nullptr) return nullptr;
  const auto found = GLOB_AppList->find(appID);
  if (found == GLOB_AppList->end() || !found->second || !Listed(*found->second)) return nullptr;
  return found->second;
}

void TMainForm::UI_PrepareRow(TApp& App) {
  const TAppType typeBefore = App.AppType();
  App.Finalize_PrepareForShowing();
  FHost.ProcessMessages();
  // Finalisation settles the version, size, date and icon the row was filled without.
  const TAppListItem item = AppsList_ItemFor(App, true);
  TAppListModel& model = AppsList->Model();
  model.SetItemData(item);
  // What finalisation settled may move the program under another filter or type.
  const bool hidden = !Filter_ShowsApp(App, Filter_Settings(), platform::Current().clock().LocalNow());
  if (model.SetFilteredStatus(item.AppID, hidden)) {
    model.Rebuild(false);
    UI_UpdateCounts(0);
  }
  if (App.AppType() != typeBefore) AppsList_CountTypes();
  AppsList->Invalidate();
}

bool TMainForm::UI_PrepareRowsInView(uint64_t budgetMs) {
  if (FLock_LazyFinalize) return true;
  FLock_LazyFinalize = true;
  const uint64_t start = Now();
  const uint64_t generation = GLOB_AppListGeneration;
  bool more = false;
  try {
    for (const Text& appID : AppsList->Model().AppIDsInView()) {
      if (!FLazyFinalize.Waiting(appID)) continue;
      if (Now() - start >= budgetMs) {
        more = true;
        break;
      }
      FLazyFinalize.Take(appID);
      if (const std::shared_ptr<TApp> app = ListedApp(appID)) UI_PrepareRow(*app);
      // A pump inside the preparation let a new scan begin: its rows come with its end.
      if (GLOB_AppListGeneration != generation) break;
    }
  } catch (...) {
    FLock_LazyFinalize = false;
    throw;
  }
  FLock_LazyFinalize = false;
  return more;
}

void TMainForm::tmrPrepareShownTimer() {
  tmrPrepareShown->SetEnabled(false);
  // Hidden, the list has no rows on screen: it is armed again when it shows,
  // or when the scan's end has shown it.
  if (FAppClosing || FAppState != asMain || FListPending || !AppsList->Showing()) return;
  if (UI_PrepareRowsInView(kPrepareSliceMs)) {
    tmrPrepareShown->SetEnabled(true);
    return;
  }
  // The rows on screen are ready: the settings page's load and the sizes no
  // longer hold the list back.
  PreloadSettingsPage();
  if (UI_MeasureSizes(kPrepareSliceMs)) tmrPrepareShown->SetEnabled(true);
}

bool TMainForm::UI_MeasureSizes(uint64_t budgetMs) {
  if (FSizesMeasured >= FSizesPending.size()) return false;
  // A preparation under way resets its program's size: it measures it itself when done.
  if (FLock_LazyFinalize) return true;
  FLock_LazyFinalize = true;
  const uint64_t start = Now();
  const uint64_t generation = GLOB_AppListGeneration;
  TAppListModel& model = AppsList->Model();
  try {
    while (FSizesMeasured < FSizesPending.size() && GLOB_AppListGeneration == generation) {
      if (Now() - start >= budgetMs && Now() != start) break;
      const Text appID = FSizesPending[FSizesMeasured++];
      if (const std::shared_ptr<TApp> app = ListedApp(appID)) {
        const uint64_t size = app->GetInstallSizeB();
        model.SetItemSize(appID, size, UI_Helper_FormatFilesize(static_cast<int64_t>(size / 1024)));
      }
    }
  } catch (...) {
    FLock_LazyFinalize = false;
    throw;
  }
  FLock_LazyFinalize = false;
  AppsList->Invalidate();
  // A pump inside a measurement let a new scan begin: its rows come with its end.
  if (GLOB_AppListGeneration != generation) return false;
  if (FSizesMeasured < FSizesPending.size()) return true;
  FSizesPending.clear();
  FSizesMeasured = 0;
  // Filters applied while a preparation held the sizes back apply again, whole.
  if (Filter_NeedsSizes(Filter_Settings())) {
    FLastApplySearchState.clear();
    ApplyFilters();
  }
  FSummaryGate.Reset();
  Scan_BuildSummary();
  return false;
}
