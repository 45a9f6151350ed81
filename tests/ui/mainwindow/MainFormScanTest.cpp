// The main window's scan on the fake machine: started on show by the
// after-show timer, turned into rows and a summary, and never followed by a
// scan that nobody asked for.
#include <gtest/gtest.h>

#include "ui/mainwindow/MainFormScanFixture.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/discovery/scan/ScanProgress.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "support/EngineStart.h"
#include "ui/window/core/CallbackErrors.h"
#include "ui/window/core/Timer.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/dialogs/ModalLoop.h"

namespace {

using formstest::MainFormScanTest;

TEST_F(MainFormScanTest, TheAfterShowTimerScansAndTheListShowsThePrograms) {
  TMainForm& form = CreateAndShow();
  EXPECT_EQ(form.FAppState, asInit);
  EXPECT_TRUE(form.tmrAfterShow->Enabled());
  EXPECT_TRUE(form.AppsList->Model().Rows().empty());
  Tick();
  // The list shows its rows first; the next tick prepares those on screen.
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Quillpad Editor").AppDesc.substr(0, 5), u"Brigh");
  EXPECT_TRUE(form.tmrLazyFinalize->Enabled());
  Tick();

  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_FALSE(GLOB_ScanRunning);
  EXPECT_TRUE(form.AppsList->Visible());
  EXPECT_FALSE(form.vlistWait->Visible());
  const TAppListItem row = form.AppsList->Model().FindListItem(u"Quillpad Editor");
  ASSERT_EQ(row.AppName, u"Quillpad Editor") << testing::PrintToString(RowNames());
  EXPECT_EQ(row.AppPublisher, u"Brightloom Software");
  EXPECT_EQ(row.AppDesc.substr(0, 28), u"1.2.3 | Brightloom Software");
  EXPECT_EQ(row.SizeStr, u"3 MB");
  EXPECT_EQ(row.SizeInt, 3u * 1024 * 1024 + 2);
  EXPECT_EQ(form.FAppCount, form.AppsList->Model().CountAll());
  EXPECT_GE(form.FScanTime_SEC, 1);
  EXPECT_NE(form.lblFormDesc->Caption().find(u"found " + IntToStr(form.FAppCount) + u" installed software"),
            Text::npos)
      << TextToUtf8(form.lblFormDesc->Caption());
  EXPECT_NE(form.lblFormDesc->Caption().find(u"Analysis took 1 seconds."), Text::npos);
  // The scan reported into the window's bar and item box.
  EXPECT_NE(GLOB_ProgressBar, nullptr);
  EXPECT_EQ(form.ProgressBar->Value(), 100);
  EXPECT_FALSE(form.edtScanning->GetText().empty());

  // The arrow keys reach the list through the window.
  uint16_t key = vk::Down;
  form.FormKeyDown(key, 0);
  EXPECT_FALSE(form.AppsList->Model().ItemFocused().AppID.empty());

  // A settings change rebuilds the list and keeps the scan's time.
  const int32_t seconds = form.FScanTime_SEC;
  FMachine.time.Advance(10000);
  form.UI_Init_AfterSettingsChange(false);
  EXPECT_EQ(form.FScanTime_SEC, seconds);
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Quillpad Editor").AppName, u"Quillpad Editor");

  // Gone, the window leaves the engine no controls to report into.
  FMain.reset();
  EXPECT_EQ(GLOB_ProgressBar, nullptr);
  EXPECT_EQ(GLOB_ProgressEdit, nullptr);
}

TEST_F(MainFormScanTest, TheDebuggerHearsWhenTheListShowsAndHowLongAfterTheScansStart) {
  TMainForm& form = CreateAndShow();
  FMachine.debugging.SetAttached(true);
  Tick();
  ASSERT_EQ(form.FAppState, asMain);
  std::vector<std::u16string> shown;
  for (const std::u16string& line : FMachine.debugging.OutputLines())
    if (line.starts_with(u"scan: list shown")) shown.push_back(line);
  ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(FMachine.debugging.OutputLines().size());
  const Text head = u"scan: list shown with " + IntToStr(form.FAppCount) + u" programs, ";
  EXPECT_TRUE(shown[0].starts_with(head)) << TextToUtf8(shown[0]);
  EXPECT_TRUE(shown[0].ends_with(u" ms after the scan's start")) << TextToUtf8(shown[0]);
  EXPECT_GT(form.FAppCount, 0);
}

TEST_F(MainFormScanTest, RowsWriteTheInstallDateWithTheSystemsSeparator) {
  FMachine.reg.SetValue(platform::RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillpad",
                        platform::RegValue::Sz(u"InstallDate", u"20240601"), platform::RegView::Key64);
  for (const Text separator : {u".", u"-", u"/"}) {
    FHost.Separator = separator;
    CreateAndShow();
    Tick();
    Tick();
    const Text desc = FMain->AppsList->Model().FindListItem(u"Quillpad Editor").AppDesc;
    EXPECT_EQ(desc, u"1.2.3 | Brightloom Software | 01" + separator + u"06" + separator + u"2024") << TextToUtf8(desc);
    FMain.reset();
    GLOB_AppList->clear();
    engine::EmptyForScanStart();
  }
}

TEST_F(MainFormScanTest, RowsShowTheFolderAsItIsWrittenOnDisk) {
  // The installer wrote its folder in lower case; the disk has it in mixed case.
  FMachine.reg.SetValue(platform::RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillpad",
                        platform::RegValue::Sz(u"InstallLocation", u"c:\\program files\\quillpad\\"),
                        platform::RegView::Key64);
  CreateAndShow();
  Tick();
  Tick();
  const TAppListItem row = FMain->AppsList->Model().FindListItem(u"Quillpad Editor");
  EXPECT_EQ(row.MainPath, u"C:\\Program Files\\Quillpad\\") << TextToUtf8(row.MainPath);
}

void ThrowingContextStep() { throw std::runtime_error("context step failed"); }

// The scan's context steps pass their errors on: the timer that started the
// scan must leave the window in its main view, not half-way or ended.
TEST_F(MainFormScanTest, AFailingScanEndsInTheMainViewWithTheFailureSaid) {
  static const TScanRow kFailing[] = {
      {u"ThrowingContextStep", TOwnGate::ogNone, TDriverGate::dgNone, 0, false, &ThrowingContextStep}};
  const std::span<const TScanRow> previous = SetScanRows(kFailing);
  ui::ClearRecordedCallbackErrors();
  TMainForm& form = CreateAndShow();
  Tick();
  SetScanRows(previous);
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_FALSE(GLOB_ScanRunning) << "the next scan request is accepted";
  EXPECT_TRUE(form.AppsList->Visible());
  EXPECT_FALSE(form.vlistWait->Visible());
  EXPECT_EQ(form.lblFormDesc->Caption(), u"The scan did not complete. The list may be incomplete.");
  ASSERT_FALSE(ui::RecordedCallbackErrors().empty());
  EXPECT_EQ(ui::RecordedCallbackErrors().back(), u"scan: context step failed");
  // The window still answers: the keys reach the list.
  uint16_t key = vk::Down;
  form.FormKeyDown(key, 0);
}

// Rows on screen are prepared once the list shows; a row below waits until
// it is scrolled into view, and the background steps prepare the rest.
TEST_F(MainFormScanTest, RowsArePreparedWhenTheyComeOnScreen) {
  for (int i = 10; i < 30; ++i)
    AddProgram(u"Zeta" + IntToStr(i), u"Zeta Tool " + IntToStr(i), u"Brightloom Software", u"2.0." + IntToStr(i), 1024);
  TMainForm& form = Create();
  form.OnAppIconID = [](TApp&) { return 7; };
  form.OnScanInit = [&form] { form.Scan_Init(); };
  form.Show();
  Tick();
  // The background steps held back, only the rows on screen are prepared.
  form.tmrLazyFinalize->SetEnabled(false);
  Tick();
  ASSERT_EQ(form.FAppState, asMain);
  TAppListModel& model = form.AppsList->Model();
  auto row = [&](TextView name) { return model.FindListItem(name); };
  const TAppListItem top = row(u"Quillpad Editor");
  EXPECT_EQ(top.AppDesc.substr(0, 28), u"1.2.3 | Brightloom Software");
  EXPECT_EQ(top.IconIndex, 7);
  const TAppListItem last = row(u"Zeta Tool 29");
  ASSERT_EQ(last.AppName, u"Zeta Tool 29");
  ASSERT_LT(model.AppIDsInView().size(), 21u) << "the last row must lie below the view";
  EXPECT_EQ(last.AppDesc.substr(0, 19), u"Brightloom Software") << "not prepared while off screen";
  EXPECT_EQ(last.IconIndex, 0);

  model.SetScrollPos(model.ScrollRange());
  Tick();
  EXPECT_EQ(row(u"Zeta Tool 29").AppDesc.substr(0, 6), u"2.0.29");
  EXPECT_EQ(row(u"Zeta Tool 29").IconIndex, 7);

  // The background steps prepare what was never on screen.
  form.tmrLazyFinalize->SetEnabled(true);
  for (int i = 0; i < 40 && form.tmrLazyFinalize->Enabled(); ++i) {
    FMachine.time.Advance(1000);
    Tick();
  }
  EXPECT_FALSE(form.tmrLazyFinalize->Enabled());
  for (int i = 10; i < 30; ++i)
    EXPECT_EQ(row(u"Zeta Tool " + IntToStr(i)).AppDesc.substr(0, 6), u"2.0." + IntToStr(i));
}

// A pump inside the scan's switch to its list, with the rows on screen due for
// preparation, leaves them until the list has shown.
TEST_F(MainFormScanTest, RowsOnScreenWaitUntilTheListHasShown) {
  TMainForm& form = Create();
  FMachine.debugging.SetAttached(true);
  auto listShown = [&] {
    for (const std::u16string& line : FMachine.debugging.OutputLines())
      if (line.starts_with(u"scan: list shown")) return true;
    return false;
  };
  std::vector<bool> shownWhenPrepared;
  form.OnAppIconID = [&](TApp&) {
    shownWhenPrepared.push_back(listShown());
    return 7;
  };
  int duePumps = 0;
  FHost.OnProcessMessages = [&] {
    if (form.FAppState != asMain || !form.tmrPrepareShown->Enabled() || listShown()) return;
    ++duePumps;
    form.tmrPrepareShown->Fire();
  };
  form.OnScanInit = [&form] { form.Scan_Init(); };
  form.Show();
  Tick();
  EXPECT_GT(duePumps, 0) << "the switch to the list pumps with the preparation due";
  Tick();
  ASSERT_FALSE(shownWhenPrepared.empty());
  EXPECT_EQ(std::count(shownWhenPrepared.begin(), shownWhenPrepared.end(), false), 0);
}

// Sizes the list can show without are measured after it has shown, in slices,
// the rows on screen first; the summary's total follows once all are in.
TEST_F(MainFormScanTest, SizesComeAfterTheListHasShown) {
  for (int i = 10; i < 30; ++i)
    AddProgram(u"Zeta" + IntToStr(i), u"Zeta Tool " + IntToStr(i), u"Brightloom Software", u"2.0", 1024 * 1024);
  TMainForm& form = Create();
  form.OnScanInit = [&form] { form.Scan_Init(); };
  form.Show();
  Tick();
  form.tmrLazyFinalize->SetEnabled(false);
  ASSERT_EQ(form.FAppState, asMain);
  TAppListModel& model = form.AppsList->Model();
  auto row = [&](TextView name) { return model.FindListItem(name); };
  EXPECT_EQ(row(u"Zeta Tool 29").SizeInt, 0u) << "not measured while the list fills";
  EXPECT_EQ(row(u"Zeta Tool 29").SizeStr, u"");
  const Text total = u"occupying a total " + UI_Helper_FormatFilesize(23 * 1024) + u" of space";
  EXPECT_EQ(form.lblFormDesc->Caption().find(total), Text::npos) << TextToUtf8(form.lblFormDesc->Caption());

  for (int i = 0; i < 20 && form.tmrPrepareShown->Enabled(); ++i) Tick();
  EXPECT_FALSE(form.tmrPrepareShown->Enabled());
  for (int i = 10; i < 30; ++i) {
    EXPECT_EQ(row(u"Zeta Tool " + IntToStr(i)).SizeInt, 1024u * 1024 + 2) << i;
    EXPECT_EQ(row(u"Zeta Tool " + IntToStr(i)).SizeStr, u"1024 KB") << i;
  }
  uint64_t bytes = 0;
  for (const TAppListRow& r : model.Rows()) bytes += r.RefData.SizeInt;
  ASSERT_EQ(bytes / 1024, 23u * 1024) << "twenty programs of 1 MB and one of 3 MB";
  EXPECT_NE(form.lblFormDesc->Caption().find(total), Text::npos) << TextToUtf8(form.lblFormDesc->Caption());
}

// The settings page loads off screen once the list has shown and its rows on
// screen are ready, not while the list waits; opened sooner, it loads first.
TEST_F(MainFormScanTest, TheSettingsPageLoadsAfterTheListHasShown) {
  for (const bool openSooner : {false, true}) {
    SCOPED_TRACE(openSooner ? "opened before the load" : "loaded after the list");
    TMainForm& form = CreateAndShow();
    Tick();
    ASSERT_EQ(form.FAppState, asMain);
    EXPECT_FALSE(form.SettingsForm().SettingsLoaded()) << "the list shows first";
    if (openSooner) {
      form.mnuSettingsClick();
      EXPECT_EQ(form.FAppState, asSettings);
    } else {
      Tick();
    }
    EXPECT_TRUE(form.SettingsForm().SettingsLoaded());
    FMain.reset();
  }
}

// A scan that ends within the after-show timer's interval is not followed by another.
TEST_F(MainFormScanTest, AScanStartedAtOnceLeavesNoTimerToStartASecond) {
  TMainForm& form = CreateAndShow();
  form.Scan_Init();
  form.Scan_Start();
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_FALSE(form.tmrAfterShow->Enabled());
  const int32_t rows = form.AppsList->Model().CountAll();
  AddProgram(u"Lumen", u"Lumen Viewer", u"Lumen Labs", u"4.0", 1024);
  Tick();
  Tick();
  EXPECT_EQ(form.AppsList->Model().CountAll(), rows) << "no second scan";
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Lumen Viewer").AppName, u"");
  // A scan asked for again finds it.
  form.Scan_Init();
  form.Scan_Start();
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Lumen Viewer").AppName, u"Lumen Viewer");
}

// Records the dialogs shown, with whether the scan had run by then, and closes them.
class RecordingModalLoop : public ui::ModalLoop {
 public:
  RecordingModalLoop() : FPrevious(ui::SetModalLoop(this)) {}
  ~RecordingModalLoop() override { ui::SetModalLoop(FPrevious); }
  ui::Rect WorkArea() override { return ui::Rect{0, 0, 1000, 800}; }
  int32_t PixelsPerInch() override { return 96; }
  void Run(ui::Form& form, ui::Size, const ui::Rect&, const std::function<bool()>&) override {
    auto& dialog = static_cast<ui::MessageDialogForm&>(form);
    Shown.push_back({dialog.DialogType(), !GLOB_AppList->empty()});
    dialog.SetModalResult(ui::mrOk);
  }
  std::vector<std::pair<ui::TMsgDlgType, bool>> Shown;

 private:
  ui::ModalLoop* FPrevious;
};

TEST_F(MainFormScanTest, WithoutAdministratorRightsTheWarningComesOnceBeforeTheScan) {
  RecordingModalLoop loop;
  FMachine.ident.administrator = false;
  TMainForm& form = CreateAndShow();
  Tick();
  Tick();
  ASSERT_EQ(loop.Shown.size(), 1u);
  EXPECT_EQ(loop.Shown[0].first, ui::mtError);
  EXPECT_FALSE(loop.Shown[0].second) << "before the scan";
  EXPECT_EQ(form.FAppState, asMain) << "the scan still runs";
  // With the rights, nothing is shown.
  FMachine.ident.administrator = true;
  CreateAndShow();
  Tick();
  EXPECT_EQ(loop.Shown.size(), 1u);
}

TEST_F(MainFormScanTest, AWindowShownWithoutTheStartUpsPreparationDoesNotScan) {
  TMainForm& form = Create();
  form.Show();
  Tick();
  EXPECT_EQ(form.FAppState, asInit);
  EXPECT_TRUE(form.AppsList->Model().Rows().empty());
  EXPECT_TRUE(GLOB_AppList->empty());
}

TEST_F(MainFormScanTest, SkippingTheAnalysisEndsTheSummaryWhateverTheMode) {
  Settings("ScanMode=2\r\n");
  TMainForm& form = CreateAndShow();
  EXPECT_EQ(form.FScanMode, TScanMode::smFaster);
  int presses = 0;
  FHost.OnProcessMessages = [&] {
    if (!form.tmrAfterScanStart->Enabled() || form.FAppState != asInit || presses++ > 0) return;
    // Escape on the wait panel is "Skip analysis".
    uint16_t key = vk::Escape;
    form.FormKeyDown(key, 0);
  };
  Tick();
  EXPECT_GE(presses, 1);
  EXPECT_TRUE(form.FMinimalAnalysis);
  EXPECT_FALSE(form.alignWaitSkip->Visible());
  EXPECT_EQ(form.FAppState, asMain);
  const Text desc = form.lblFormDesc->Caption();
  ASSERT_GT(desc.size(), 30u);
  EXPECT_EQ(desc.substr(desc.size() - 30), u"The full analysis was skipped.") << TextToUtf8(desc);
  // A scan that is already running is not started again.
  GLOB_ScanRunning = true;
  form.Scan_Init();
  form.Scan_Start();
  GLOB_ScanRunning = false;
  EXPECT_EQ(form.FAppState, asMain);
}

TEST_F(MainFormScanTest, TheFastestModesSentenceAndAnEmptyMachine) {
  Settings("ScanMode=2\r\n");
  FMachine.reg.DeleteKey(platform::RegRoot::LocalMachine,
                         u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillpad", platform::RegView::Key64);
  TMainForm& form = CreateAndShow();
  Tick();
  const Text desc = form.lblFormDesc->Caption();
  EXPECT_NE(desc.find(u"Analysis took 1 seconds in the fastest scanning mode."), Text::npos) << TextToUtf8(desc);
  EXPECT_EQ(form.AppsList->Model().FindListItem(u"Quillpad Editor").AppName, u"");
}

// The top bar over the scanned list: a filter box, a Ctrl-click, a sort
// choice and a search each change the rows and the status line, and the boxes
// are saved.
TEST_F(MainFormScanTest, TopBarFiltersSortsAndSearchesTheScannedRows) {
  Settings("SaveSettings=1\r\n");
  AddProgram(u"Lumen", u"Lumen Viewer", u"Microsoft Corporation", u"4.0", 2048);
  TMainForm& form = CreateAndShow();
  Tick();
  const TAppListModel& model = form.AppsList->Model();
  auto shown = [&] {
    std::vector<Text> names;
    for (const TAppListRow& row : model.Rows())
      if (row.Shown() && (row.RefData.AppName == u"Lumen Viewer" || row.RefData.AppName == u"Quillpad Editor"))
        names.push_back(row.RefData.AppName);
    return names;
  };
  // "Don't list anything from Microsoft" is checked by default.
  EXPECT_EQ(shown(), std::vector<Text>{u"Quillpad Editor"});
  EXPECT_NE(form.lblStatusBar->Caption().find(u"items hidden with filters - Filters: Don't list anything from Microsoft"),
            Text::npos)
      << TextToUtf8(form.lblStatusBar->Caption());
  form.FTopBarFilters[tfNoMicrosoft]->SetChecked(false);
  form.BoxChanged(nullptr, 0);
  EXPECT_EQ(shown(), (std::vector<Text>{u"Lumen Viewer", u"Quillpad Editor"}));
  EXPECT_EQ(form.lblStatusBar->Caption(), u"0 selected out of " + IntToStr(model.CountVisible()));

  form.FTopBarSort[tsSize1]->SetChecked(true);
  form.BoxChanged(nullptr, 0);
  EXPECT_EQ(shown(), (std::vector<Text>{u"Quillpad Editor", u"Lumen Viewer"})) << "largest first";
  EXPECT_NE(form.btnTopSort->Caption().find(u"Size (Largest first)"), Text::npos);

  // Ctrl on a mouse-up keeps only that app-type box.
  TKRVCheckBox* normal = form.FTopBarAppTypes[7];
  form.BoxChanged(normal, ui::ssCtrl);
  for (TKRVCheckBox* box : form.FTopBarAppTypes) EXPECT_EQ(box->Checked(), box == normal);
  EXPECT_EQ(normal->Caption().substr(0, 6), u"Normal");
  EXPECT_EQ(normal->Caption().find(u") ("), Text::npos) << "one count in brackets";

  // Typing applies the search once the user has paused for 700 ms.
  form.edtFilterInclude->SetText(u"lumen");
  FMachine.time.Advance(500);
  Tick();
  EXPECT_EQ(shown().size(), 2u) << "still typing";
  FMachine.time.Advance(300);
  Tick();
  EXPECT_EQ(shown(), std::vector<Text>{u"Lumen Viewer"});

  FMachine.time.Advance(2000);
  form.Settings_Save();
  std::string saved;
  ASSERT_EQ(FMachine.fs.ReadFileBytes(Text(formstest::kProgramFolder) + u"Sweepnova.dat", saved), platform::Status::Ok);
  for (const char* line : {"SortMode=2", "Filter0=0", "AppType7=1", "AppType0=0"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << "\n" << saved;
}

}  // namespace
