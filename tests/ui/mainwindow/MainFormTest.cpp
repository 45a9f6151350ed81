#include "ui/mainwindow/MainForm.h"

#include <gtest/gtest.h>

#include "ui/mainwindow/MainFormFixture.h"
#include "ui/formkit/ColorScheme.h"
#include "ui/window/input/InputRouter.h"
#include "engine/knowledge/globals/ScanMode.h"

namespace {

using formstest::kProgramFolder;
using formstest::MainFormTest;

TEST_F(MainFormTest, CreationPlacesTheWindowAndShowsTheScansWaitPanel) {
  TMainForm& form = Create();
  EXPECT_EQ(form.FAppMode, amSetup);
  EXPECT_EQ(form.FAppState, asInit);
  EXPECT_EQ(form.BoundsRect(), ui::BoundsRect(69, 39, 1229, 691));
  EXPECT_EQ(form.Constraints().MinWidth, 820);
  EXPECT_EQ(form.Constraints().MinHeight, 461);
  EXPECT_EQ(form.BorderStyle(), ui::FormBorderStyle::None);
  EXPECT_TRUE(form.vlistWait->Visible());
  EXPECT_TRUE(form.alignWaitSkip->Visible());
  EXPECT_FALSE(form.vlistScan->Visible());
  EXPECT_FALSE(form.btnMainMenu->Visible());
  EXPECT_TRUE(form.imgLogoSmall->Visible());
  EXPECT_EQ(form.lblWindowBar->Caption(), u"Sweepnova");
  EXPECT_EQ(form.Caption(), u"Sweepnova");
  EXPECT_FALSE(form.pnlHeader->Visible());
  EXPECT_EQ(form.lblWaiting->Caption(),
            u"Searching for installed software, this can take up to a few minutes. Please wait ...");
  EXPECT_EQ(form.btnClose->Caption(), u"Close");
  EXPECT_EQ(form.lblFooter->Caption(), u"Version 2.1 - Click here to check what is the latest version");
  EXPECT_EQ(FSettings->FDefaultTranslationIdx, 5);  // English
}

TEST_F(MainFormTest, TheSavedLanguageIsOnScreen) {
  Settings("Translation=German\r\n");
  TMainForm& form = Create();
  EXPECT_EQ(FSettings->FDefaultTranslationIdx, 9);
  EXPECT_EQ(FSettings->lbTranslations->Item(9), u"German - Deutsch");
  EXPECT_EQ(form.btnClose->Caption(), u"Schließen");
  EXPECT_EQ(form.mnuExit->Caption(), u"Beenden");
  EXPECT_EQ(form.lblWaiting->Caption().substr(0, 6), u"Suche ");
  // An unknown saved language: the English row, every text in English.
  Settings("Translation=Klingon\r\n");
  Create();
  EXPECT_EQ(FSettings->FDefaultTranslationIdx, 5);
  EXPECT_EQ(FMain->btnClose->Caption(), u"Close");
}

TEST_F(MainFormTest, SavedPlaceAndSchemeComeFromTheSettingsFile) {
  Settings("SaveSettings=1\r\nWindowLeft=5\r\nWindowTop=6\r\nWindowMaximized=1\r\nDarkMode=2\r\n");
  TMainForm& form = Create();
  EXPECT_TRUE(FHost.Maximized);
  EXPECT_EQ(FHost.Normal, ui::BoundsRect(5, 6, 1229, 691));
  EXPECT_TRUE(form.FUI_DarkMode);
  EXPECT_EQ(UI_Color_Background, ui::Rgb(0x18, 0x1F, 0x2A));
  EXPECT_EQ(form.pnlWindowTitle->Color(), UI_Color_Background);
  EXPECT_EQ(form.btnUninstall->Color(), ui::Rgb(0x33, 0x33, 0x33));
  EXPECT_TRUE(form.btnUninstall->DefaultButton());
  EXPECT_EQ(form.AppsList->Color(), ui::Rgb(0x0E, 0x15, 0x20));
  // The light scheme titles its bar in its own colour.
  Settings("DarkMode=3\r\n");
  Create();
  EXPECT_FALSE(FMain->FUI_DarkMode);
  EXPECT_EQ(FMain->pnlWindowTitle->Color(), ui::Rgb(0x55, 0x69, 0x91));
}

TEST_F(MainFormTest, StatesShowTheirPartsAndPlaceEachPageOnce) {
  TMainForm& form = Create();
  for (int s = 0; s < AppStateCount; ++s) {
    Apply(static_cast<TAppState>(s));
    SCOPED_TRACE(s);
    // The top bar belongs to the list; the removal's watchdog to the removal.
    EXPECT_EQ(form.hlistTopFilters->Visible(), s == asMain);
    EXPECT_EQ(form.tmrUninstallTimeout->Enabled(), s == asUninstalling);
  }

  Apply(asMain);
  EXPECT_TRUE(form.AppsList->Visible());
  EXPECT_TRUE(form.vlistBottom->Visible());
  EXPECT_FALSE(form.vlistWait->Visible());
  EXPECT_TRUE(form.btnMainMenu->Visible());

  int shows = 0;
  FShowData->OnShow = [&](ui::Control&) { ++shows; };
  Apply(asInfo);
  EXPECT_TRUE(form.FShowDataFormShown);
  EXPECT_EQ(FShowData->Parent(), form.pnlSubForm);
  EXPECT_TRUE(FShowData->Visible());
  EXPECT_TRUE(form.pnlSubForm->Visible());
  EXPECT_FALSE(form.AppsList->Visible());
  // Applied again, the dialog is placed once; back to the list clears the mark.
  FShowData->Hide();
  EXPECT_EQ(form.FAppState, asMain) << "the dialog's own hide returns to the list";
  Apply(asInfo);
  Apply(asInfo);
  EXPECT_EQ(shows, 2);
  Apply(asMain);
  EXPECT_FALSE(form.FShowDataFormShown);
  Apply(asInfo);
  EXPECT_TRUE(form.FShowDataFormShown);
  EXPECT_TRUE(form.pnlSubForm->Visible());
  EXPECT_TRUE(FShowData->Visible());

  // Entered with the dialog still placed: it is hidden and stays hidden.
  Apply(asPreUninstall);
  EXPECT_EQ(form.FAppState, asPreUninstall);
  EXPECT_FALSE(FShowData->Visible());

  // The removal hides the dialog without leaving its own state.
  Apply(asMain);
  Apply(asInfo);
  Apply(asUninstalling);
  EXPECT_EQ(form.FAppState, asUninstalling);
  EXPECT_FALSE(FShowData->Visible());
  EXPECT_TRUE(form.vlistUninstall->Visible());
  EXPECT_EQ(form.ProgressBar->MaxValue, 100);

  Apply(asSettings);
  EXPECT_TRUE(FSettings->Visible());
  EXPECT_EQ(form.lblFormDesc->Caption(),
            u"You can adjust these settings to define how Sweepnova works in this system.");
  // The page's own hide returns the window to the list.
  FSettings->Hide();
  EXPECT_EQ(form.FAppState, asMain);

  // Analysing shows a percentage from 0, whatever the number of programs.
  Apply(asInfoLoading);
  EXPECT_EQ(form.ProgressBar->MinValue, 0);
  EXPECT_EQ(form.ProgressBar->MaxValue, 100);
  EXPECT_EQ(form.lblWaiting->Caption(), u"Analyzing. Please wait ...");
}

TEST_F(MainFormTest, DropDownsListTheirChoicesInOrderAndTheBottomButtonsSitRight) {
  TMainForm& form = Create();
  form.Show();
  Apply(asMain);
  form.UI_Responsive();
  auto inOrder = [](const auto& boxes) {
    for (size_t i = 1; i < boxes.size(); ++i) {
      if (boxes[i - 1]->Parent() == boxes[i]->Parent() && boxes[i - 1]->Top() >= boxes[i]->Top()) return false;
    }
    return true;
  };
  EXPECT_TRUE(inOrder(form.FTopBarSort)) << "sort";
  EXPECT_TRUE(inOrder(form.FTopBarFilters)) << "filters";
  EXPECT_TRUE(inOrder(form.FTopBarAppTypes)) << "app types";
  EXPECT_EQ(form.FTopBarSort[tsName1]->Caption(), u"Name (A to Z)");
  // The last shown button ends at the bar's right, the first follows the others leftwards.
  ASSERT_TRUE(form.btnClose->Visible());
  const int32_t barWidth = form.pnlBottomButtons->Width();
  const int32_t closeRight = form.hlistButtons->Left() + form.btnClose->Left() + form.btnClose->Width();
  EXPECT_GT(closeRight, barWidth - 30) << closeRight << " of " << barWidth;
  EXPECT_GT(form.hlistButtons->Left() + form.btnUninstall->Left(), barWidth / 2);
  EXPECT_LT(form.btnUninstall->Left(), form.btnClose->Left());
}

TEST_F(MainFormTest, KeysActOnceAndShiftEscapeEndsTheProgram) {
  TMainForm& form = Create();
  Apply(asFix);
  uint16_t key = vk::Home;
  form.FormKeyDown(key, 0);
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_EQ(key, 0) << "a key that acted goes no further";

  form.edtFilterInclude->SetText(u"abc");
  key = vk::Escape;
  form.FormKeyDown(key, 0);
  EXPECT_TRUE(form.edtFilterInclude->GetText().empty());
  // A second Escape at once does nothing more; the first was stamped.
  form.edtFilterInclude->SetText(u"x");
  key = vk::Escape;
  form.FormKeyDown(key, 0);
  EXPECT_EQ(form.edtFilterInclude->GetText(), u"x");

  key = vk::Escape;
  FMachine.time.Advance(500);
  form.FormKeyDown(key, ui::ssShift);
  EXPECT_TRUE(form.FAppClosing);
  EXPECT_TRUE(FHost.Ended);
}

TEST_F(MainFormTest, AltOpensTheMenuOnItsReleaseSoThatAltF4ReachesTheSystem) {
  TMainForm& form = Create();
  Apply(asMain);
  int opened = 0;
  form.btnMainMenu->OpenMenu = [&](ui::Point) { ++opened; };
  uint16_t key = vk::Alt;
  form.KeyDown(key, ui::ssAlt);
  EXPECT_EQ(opened, 0) << "not while Alt is down";
  key = vk::Alt;
  form.KeyUp(key, 0);
  EXPECT_EQ(opened, 1);
  // Another key between: Alt+F4 goes on to the system, and the release opens nothing.
  key = vk::Alt;
  form.KeyDown(key, ui::ssAlt);
  key = vk::F4;
  form.KeyDown(key, ui::ssAlt);
  EXPECT_EQ(key, vk::F4);
  key = vk::Alt;
  form.KeyUp(key, 0);
  EXPECT_EQ(opened, 1);
}

TEST_F(MainFormTest, AKeyThatIsAlsoAMenuShortcutActsOnce) {
  TMainForm& form = Create();
  Apply(asMain);
  int menuClicks = 0;
  form.mnuSelectAll->SetShortCut(ui::ShortCut('A', ui::ssCtrl));
  form.mnuSelectAll->OnClick = [&](ui::MenuItem&) { ++menuClicks; };
  form.SetPopupMenu(form.PopupMenuMain);
  uint16_t key = 'A';
  ui::DispatchKeyDown(form, form.edtFilterInclude, key, ui::ssCtrl);
  EXPECT_EQ(menuClicks, 1);
  // Without the shortcut the table acts through the window's own handler, and
  // the focused box no longer sees the key.
  form.mnuSelectAll->SetShortCut(0);
  int boxKeys = 0;
  form.edtFilterInclude->OnKeyDown = [&](ui::Control&, uint16_t&, ui::ShiftState) { ++boxKeys; };
  key = 'A';
  ui::DispatchKeyDown(form, form.edtFilterInclude, key, ui::ssCtrl);
  EXPECT_EQ(menuClicks, 1);
  EXPECT_EQ(boxKeys, 0);
  form.SetPopupMenu(nullptr);
}

// A closing path ended the program and its hide saved the window's place;
// answers the settings file.
std::string ExpectClosedAndSaved(const TMainForm& form, const formstest::FakeHost& host,
                                 platform::FakeMachine& machine) {
  EXPECT_TRUE(form.FAppClosing);
  EXPECT_TRUE(host.Ended);
  EXPECT_FALSE(form.Visible());
  std::string saved;
  EXPECT_EQ(machine.fs.ReadFileBytes(Text(kProgramFolder) + u"Sweepnova.dat", saved), platform::Status::Ok);
  EXPECT_NE(saved.find("WindowWidth=1229"), std::string::npos) << saved;
  return saved;
}

TEST_F(MainFormTest, ClosingPathsEndTheProgramAndSaveTheSettings) {
  TMainForm& form = Create();
  form.Show();
  form.btnWinMaxClick();
  EXPECT_TRUE(FHost.Maximized);
  EXPECT_EQ(form.btnWinMax->ButtonType(), btRestore);
  form.btnWinMaxClick();
  EXPECT_FALSE(FHost.Maximized);
  EXPECT_EQ(form.btnWinMax->ButtonType(), btMaximize);
  form.btnWinMinClick();
  EXPECT_EQ(FHost.Minimized, 1);

  form.btnCloseClick();
  ExpectClosedAndSaved(form, FHost, FMachine);
  FMain.reset();
  EXPECT_EQ(FHost.RestoredMode, 0x8001u);
}

// Every way of closing the window, each on a fresh window during a scan.
struct ClosingPath {
  const char* Name;
  std::function<void(TMainForm&)> Close;
};

TEST_F(MainFormTest, EveryClosingPathLetsARunningScanSkipTheRestOfItsAnalysis) {
  const ClosingPath paths[] = {
      {"title bar's close button", [](TMainForm& form) { form.btnWinClose->Click(); }},
      {"bottom Close button", [](TMainForm& form) { form.btnClose->Click(); }},
      {"menu's Exit", [](TMainForm& form) { form.mnuExit->Click(); }},
      {"Shift+Escape",
       [](TMainForm& form) {
         uint16_t key = vk::Escape;
         form.FormKeyDown(key, ui::ssShift);
       }},
      {"the system's close request", [](TMainForm& form) { form.Close(); }},
  };
  const TScanMode before = GLOB_ScanMode;
  for (const ClosingPath& path : paths) {
    SCOPED_TRACE(path.Name);
    Settings("ScanMode=1\r\n");
    TMainForm& form = Create();
    form.Show();
    FHost.Ended = false;
    GLOB_ScanMode = TScanMode::smNormal;
    path.Close(form);
    EXPECT_EQ(GLOB_ScanMode, TScanMode::smInstant);
    // The chosen depth of the next scan stays as it was.
    const std::string saved = ExpectClosedAndSaved(form, FHost, FMachine);
    EXPECT_NE(saved.find("ScanMode=1"), std::string::npos) << saved;
  }
  GLOB_ScanMode = before;
}

TEST_F(MainFormTest, TheLogoAndTheFooterShowTheHandPointer) {
  TMainForm& form = Create();
  // The footer shows while the scan runs, the logo with the list.
  ASSERT_TRUE(form.lblFooter->Visible());
  const ui::Rect footer = form.lblFooter->BoundsRect();
  ASSERT_GT(footer.Width(), 0);
  const ui::Point onFooter{footer.Left + footer.Width() / 2, footer.Top + footer.Height() / 2};
  EXPECT_EQ(ui::InputRouter(*form.pnlMainParent).CursorAt(onFooter), ui::crHandPoint);
  Apply(asMain);
  // Without the program's pictures the logo has no size of its own.
  form.imgLogo->SetBounds(0, 0, 40, 40);
  form.pnlLogo->SetWidth(40);
  EXPECT_EQ(ui::InputRouter(*form.pnlLogo).CursorAt(ui::Point{20, 20}), ui::crHandPoint);
  // The rest of the header is the window's own.
  EXPECT_EQ(ui::InputRouter(*form.pnlFormDesc).CursorAt(ui::Point{5, 5}), ui::crDefault);
}

TEST_F(MainFormTest, APressWithAnyButtonOnTheTitleBarItsLogoCaptionOrTheSummaryMovesTheWindow) {
  using ui::MouseButton;
  using Start = formstest::FakeHost::MoveStart;
  TMainForm& form = Create();
  form.Show();
  // While the scan runs the title bar shows its logo and caption.
  ASSERT_TRUE(form.imgLogoSmall->Visible() && form.lblWindowBar->Visible());
  auto centre = [](const ui::Control& c) { return ui::Point{c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; };
  const ui::Point empty{form.pnlWindowTitle->Width() / 2, form.pnlWindowTitle->Height() / 2};
  const MouseButton buttons[] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  std::vector<Start> expected;
  for (MouseButton button : buttons) {
    for (ui::Control* source : std::initializer_list<ui::Control*>{form.pnlWindowTitle, form.imgLogoSmall,
                                                                    form.lblWindowBar}) {
      form.pnlAppTypes->Show();
      const ui::Point at = source == form.pnlWindowTitle ? empty : centre(*source);
      ASSERT_EQ(form.pnlWindowTitle->ControlAtPos(at), source);
      ASSERT_TRUE(ui::InputRouter(*form.pnlWindowTitle).MouseDown(button, {}, at, false));
      expected.push_back({source, button});
      EXPECT_FALSE(form.pnlAppTypes->Visible()) << "the press closes the top bar's panels";
    }
  }
  Apply(asMain);
  form.UI_Responsive();
  ASSERT_TRUE(form.lblFormDesc->Visible());
  for (MouseButton button : buttons) {
    ASSERT_TRUE(ui::InputRouter(*form.pnlFormDesc).MouseDown(button, {}, centre(*form.lblFormDesc), false));
    expected.push_back({form.lblFormDesc, button});
  }
  // The header's large logo keeps to its click.
  form.imgLogo->SetBounds(0, 0, 40, 40);
  form.pnlLogo->SetWidth(40);
  ASSERT_TRUE(ui::InputRouter(*form.pnlLogo).MouseDown(MouseButton::Left, {}, ui::Point{20, 20}, false));
  // A double click's second press maximises, and the window stays where that put it.
  ASSERT_TRUE(ui::InputRouter(*form.pnlWindowTitle).MouseDown(MouseButton::Left, {}, empty, true));
  EXPECT_TRUE(FHost.Maximized);
  EXPECT_EQ(FHost.Moves, expected);
}

TEST_F(MainFormTest, AColourModeChangeAsksForARestart) {
  TMainForm& form = Create();
  form.UI_Init_AfterSettingsChange(true);
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_EQ(FHost.Messages[0], u"Please restart the program to apply the changes.");
  EXPECT_TRUE(form.AlphaBlend());
  EXPECT_TRUE(FHost.Ended);
}

}  // namespace
