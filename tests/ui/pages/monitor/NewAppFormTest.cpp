// The new-software monitor on the fake machine: what appears while it
// watches, as program names, and what leaving it starts.
#include <gtest/gtest.h>

#include "ui/mainwindow/MainFormFixture.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "support/EngineStart.h"
#include "ui/window/core/Timer.h"

namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

using formstest::kUninstall;

// Drives the monitor page against fake files, registry and clock. Monitoring() runs a first scan
// and opens the page, a test then changes the fake machine, and Watch() lets the page compare.
class NewAppFormTest : public formstest::MainFormTest {
 protected:
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }
  // The engine's lists are global and outlive a test, so they are emptied here and again in
  // TearDown(). Firefox is installed as the one program that the first scan finds and the monitor
  // must not report.
  void SetUp() override {
    engine::EmptyForScanStart();
    GLOB_AppList->clear();
    UseSystemFolders();
    Install(u"Firefox", u"Firefox");
  }
  void TearDown() override {
    // The window goes before the global lists are emptied, so it is not left alive over cleared
    // data.
    FMain.reset();
    GLOB_AppList->clear();
    engine::EmptyForScanStart();
  }

  // A program's folder under Program Files and its uninstall entry named `key`.
  void Install(TextView folderName, TextView displayName, TextView key = {}) {
    const Text folder = u"C:\\Program Files\\" + Text(folderName) + u"\\";
    FMachine.fs.AddFileOfSize(folder + Text(folderName) + u".exe", 200000);
    FMachine.fs.AddFile(folder + u"uninst.exe", "MZ");
    const Text entry = Text(kUninstall) + Text(key.empty() ? folderName : key);
    FMachine.reg.CreateKey(RegRoot::LocalMachine, entry, RegView::Key64);
    // The first pair spells out its type, from which the list's element type is deduced; the other
    // two are bare braces and depend on it.
    for (const auto& [name, value] : {std::pair<const char16_t*, Text>{u"DisplayName", Text(displayName)},
                                      {u"InstallLocation", folder},
                                      {u"UninstallString", u"\"" + folder + u"uninst.exe\""}})
      FMachine.reg.SetValue(RegRoot::LocalMachine, entry, RegValue::Sz(name, value), RegView::Key64);
  }
  // The cast is to a reference, so it throws std::bad_cast if the current service is not the
  // manual one, instead of passing over the tick.
  static void Tick() { dynamic_cast<ui::ManualTimerService&>(ui::CurrentTimerService()).FireAll(); }

  // After a scan, the monitor's command: its page in the main window.
  TNewAppForm& Monitoring() {
    TMainForm& form = Create();
    // The hook is set before Show(), so the scan runs in the Tick() that follows. When that
    // returns, the state is already asMain.
    form.OnScanInit = [&form] { form.Scan_Init(); };
    form.Show();
    Tick();
    EXPECT_EQ(form.FAppState, asMain);
    form.btnInstallnewClick();
    EXPECT_EQ(form.FAppState, asInstall);
    EXPECT_TRUE(FNewApps->Showing());
    EXPECT_TRUE(FNewApps->tmrNewSoftware->Enabled());
    return *FNewApps;
  }
  // One tick of the page's timer a second later.
  void Watch() {
    // The clock moves first, so the handler sees a later time. The handler is called directly,
    // which means it runs even when the timer is disabled.
    FMachine.time.Advance(1000);
    FNewApps->tmrNewSoftwareTimer();
  }
};

TEST_F(NewAppFormTest, ANewCommonNameFolderIsNamedAndLeavingStartsAScan) {
  TNewAppForm& page = Monitoring();
  EXPECT_EQ(page.edtNewSoftware->GetText(), u"(none)");
  EXPECT_FALSE(page.btnShowData->Visible());
  // A step without changes comes first: what was installed before the monitor opened must not
  // count as new.
  Watch();
  EXPECT_TRUE(page.FNewSoftware.Empty()) << "nothing new yet";

  // A folder with a program in it is enough; no registry entry is written here.
  FMachine.fs.AddFile(u"C:\\Program Files\\Audacity\\audacity.exe", "MZ");
  Watch();
  EXPECT_EQ(page.edtNewSoftware->GetText(), u"Audacity");
  EXPECT_TRUE(page.btnShowData->Visible());

  page.btnCloseClick();
  EXPECT_EQ(FMain->FAppState, asInit);
  // Closing only arms the timer. The scan itself would run at the next Tick(), which this test
  // leaves out.
  EXPECT_TRUE(FMain->tmrAfterShow->Enabled()) << "the scan follows";
  EXPECT_EQ(FMain->FAppInitShow->Count(), 0) << "Close asks for no review";
}

TEST_F(NewAppFormTest, AGuidUninstallKeyIsNamedByItsDisplayName) {
  TNewAppForm& page = Monitoring();
  // A GUID as the key's name tells the user nothing, so the name comes from the DisplayName value
  // below it.
  const Text guid = u"{6B29FC40-CA47-1067-B31D-00DD010662DA}";
  FMachine.reg.CreateKey(RegRoot::LocalMachine, Text(kUninstall) + guid, RegView::Key64);
  FMachine.reg.SetValue(RegRoot::LocalMachine, Text(kUninstall) + guid,
                        RegValue::Sz(u"DisplayName", u"Lumenfold Studio"), RegView::Key64);
  // Too short a name says nothing.
  const Text other = u"{0AB1C2D3-0000-1111-2222-333344445555}";
  FMachine.reg.CreateKey(RegRoot::LocalMachine, Text(kUninstall) + other, RegView::Key64);
  // Two characters are too few, so this entry adds nothing and the list below holds a single name.
  FMachine.reg.SetValue(RegRoot::LocalMachine, Text(kUninstall) + other, RegValue::Sz(u"DisplayName", u"Q1"),
                        RegView::Key64);
  Watch();
  EXPECT_EQ(page.FNewSoftware.Strings(), std::vector<Text>{u"Lumenfold Studio"});
  EXPECT_EQ(page.edtNewSoftware->GetText(), u"Lumenfold Studio");
}

TEST_F(NewAppFormTest, PlaceholderNamesAndNestedFoldersAreNeverNamed) {
  TNewAppForm& page = Monitoring();
  FMachine.fs.AddFolder(u"C:\\Program Files\\New folder (2)\\");
  // Placeholder names are recognised with a number behind them and, as "new key #7" shows, in
  // lower case too. They are tried as a folder and under both registry roots.
  FMachine.reg.CreateKey(RegRoot::CurrentUser, u"SOFTWARE\\New Key #1", RegView::Key64);
  FMachine.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\new key #7", RegView::Key64);
  Watch();
  EXPECT_TRUE(page.FNewSoftware.Empty()) << TextToUtf8(page.edtNewSoftware->GetText());

  // A candidate main folder that did not exist yet, and a folder inside it
  // that a program found in the same step brought along.
  GLOB_AllAppMainDirs->Add(u"C:\\Program Files\\Audacity\\");
  // Creates the Audacity folder and the gimp folder inside it in the same step. Only the outer one
  // may be named, although gimp would pass for a program's name.
  FMachine.fs.AddFile(u"C:\\Program Files\\Audacity\\gimp\\readme.txt", "x");
  Watch();
  EXPECT_EQ(page.FNewSoftware.Strings(), std::vector<Text>{u"Audacity"});
}

TEST_F(NewAppFormTest, AProgramTheLastScanListedIsNotNamedAgain) {
  TNewAppForm& page = Monitoring();
  // The key is new, but Firefox was already in the first scan's list. GIMP is added in the same
  // step to show that the monitor did look and left out only the known program.
  FMachine.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Firefox", RegView::Key64);
  FMachine.fs.AddFile(u"C:\\Program Files\\GIMP\\gimp.exe", "MZ");
  Watch();
  EXPECT_EQ(page.FNewSoftware.Strings(), std::vector<Text>{u"GIMP"});
}

TEST_F(NewAppFormTest, ClosingWithoutFindingsReturnsToTheListWithoutAScan) {
  TNewAppForm& page = Monitoring();
  Watch();
  page.btnCloseClick();
  EXPECT_EQ(FMain->FAppState, asMain);
  // Nothing was found, so the list is still up to date and no scan is armed, unlike after a
  // finding.
  EXPECT_FALSE(FMain->tmrAfterShow->Enabled());
  EXPECT_FALSE(page.Visible());
  // Out of asInstall, the timer stops at its next tick.
  Watch();
  EXPECT_FALSE(page.tmrNewSoftware->Enabled());
}

TEST_F(NewAppFormTest, MonitoringAgainStartsWithoutEarlierFindings) {
  TNewAppForm& page = Monitoring();
  FMachine.fs.AddFile(u"C:\\Program Files\\Audacity\\audacity.exe", "MZ");
  Watch();
  ASSERT_EQ(page.FNewSoftware.Count(), 1);
  // The state is set by hand because btnCloseClick() would start a scan after a finding.
  // Init_Main() alone then has to clear the names and the text.
  FMain->FAppState = asMain;
  page.Init_Main();
  EXPECT_TRUE(page.FNewSoftware.Empty());
  EXPECT_EQ(page.edtNewSoftware->GetText(), u"(none)");
}

TEST_F(NewAppFormTest, ShowAllDataReviewsTheNewProgramsAfterTheScan) {
  TNewAppForm& page = Monitoring();
  // A full installation and not just a folder, because the scan must list the program before it
  // can be reviewed.
  Install(u"Audacity", u"Audacity");
  Watch();
  ASSERT_EQ(page.edtNewSoftware->GetText(), u"Audacity");
  page.btnShowDataClick();
  EXPECT_EQ(FMain->FAppState, asInit);
  // The click only moves to asInit. This tick runs the scan and, as a review was asked for, goes
  // on to asInfo.
  Tick();
  EXPECT_EQ(FMain->FAppState, asInfo);
  EXPECT_EQ(FMain->ShowDataForm().ProgramCount(), 1);
  EXPECT_TRUE(FMain->ShowDataForm().Showing());
  EXPECT_EQ(FMain->ShowDataForm().memData->Line(0), u"Software: Audacity");
  // The request is used up by the review, so it is not left over for a later scan.
  EXPECT_EQ(FMain->FAppInitShow->Count(), 0);
  // The review's header says what the program occupies, as after Ctrl+D.
  EXPECT_TRUE(FMain->lblFormDesc->Visible());
  // Only the beginning is compared, as the rest of the caption depends on the measured size.
  EXPECT_TRUE(FMain->lblFormDesc->Caption().starts_with(u"Audacity is currently occupying"))
      << TextToUtf8(FMain->lblFormDesc->Caption());
}

TEST_F(NewAppFormTest, ThePageTakesTheMainPanelsColoursInBothSchemes) {
  for (const char* mode : {"DarkMode=2\r\n", "DarkMode=3\r\n"}) {
    SCOPED_TRACE(mode);
    Settings(mode);
    // Creates the window and runs the scan anew in each pass, after the settings for that scheme
    // are written.
    TNewAppForm& page = Monitoring();
    TMainForm& form = *FMain;
    const TUIPalette& palette = UI_Palette(form.FUI_DarkMode);
    // In the light scheme the window's own colour is its dark frame: the page is not.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page, page.vlistMain, page.alignerWait})
      EXPECT_EQ(c->Color(), form.pnlMain->Color()) << typeid(*c).name();
    EXPECT_EQ(page.GetFont().Color, palette.Text);
    EXPECT_EQ(page.lblDesc->GetFont().Color, palette.Text);
    EXPECT_EQ(page.edtNewSoftware->Color(), palette.Background);
    EXPECT_EQ(page.edtNewSoftware->GetFont().Color, palette.Text);
    EXPECT_EQ(page.pnlBottom->Color(), form.pnlBottomButtons->Color());
    EXPECT_EQ(page.alignerWait->Alignment(), alpCenter);
    // Leaves the monitor before the next pass. Nothing new was found, so this starts no scan.
    page.btnCloseClick();
  }
}

}  // namespace
