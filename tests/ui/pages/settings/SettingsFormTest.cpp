// The settings page on the main window: what it shows from the settings,
// what a save writes and what it sets off, and what acts before a save.
#include "ui/pages/settings/SettingsForm.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/mainwindow/MainFormFixture.h"
#include "support/LayoutFaults.h"
#include "ui/mainwindow/MainForm.h"

namespace {

using formstest::kProgramFolder;
using formstest::MainFormTest;

// Adds the steps these tests share to the main window fixture: opening the window, reading the
// settings file back, and handing keys and mouse releases straight to the handlers. A test that
// needs stored settings calls Settings before Shown, so that they are in place when the window is
// created.
class SettingsFormTest : public MainFormTest {
 protected:
  // The window shown on its list; the page loads its settings when it first opens, if not before.
  TMainForm& Shown() {
    TMainForm& form = Create();
    form.Show();
    Apply(asMain);
    return form;
  }
  // Reads the bytes from the fake file system and not through a settings store, so the tests see
  // the keys and line ends exactly as they were written.
  std::string File() {
    std::string bytes;
    (void)FMachine.fs.ReadFileBytes(Text(kProgramFolder) + u"Sweepnova.dat", bytes);
    return bytes;
  }
  // The line end is part of the search, so "ScanMode=1" is not found in "ScanMode=12". The start
  // is not anchored, so pass the whole key: "AutoKill=1" would match inside "NoAutoKill=1".
  bool Stored(const std::string& line) { return File().find(line + "\r\n") != std::string::npos; }
  // Calls the handler itself with a left release at 1,1; no press comes before it.
  static void MouseUp(ui::Control& c) { c.OnMouseUp(c, ui::MouseButton::Left, 0, 1, 1); }
  void Key(TMainForm& form, uint16_t key, ui::ShiftState shift = 0) {
    // Moves the fake clock on first, so that no key arrives at the same moment as the step before
    // it.
    FMachine.time.Advance(1000);
    form.KeyDown(key, shift);
  }
};

TEST_F(SettingsFormTest, ThePageShowsTheStoredSettingsAndTheWindowFollowsThem) {
  Settings("ScanMode=2\r\nLeftoversMode=3\r\nNormalFrame=1\r\nShowAppPaths=1\r\nShowAppTypes=0\r\nAutoReboot=0\r\n"
           "DarkMode=2\r\n");
  TMainForm& form = Shown();
  Apply(asSettings);
  TSettingsForm& page = *FSettings;
  // Stops here if nothing was loaded, since the checks below would then read the controls' initial
  // states.
  ASSERT_TRUE(page.SettingsLoaded());
  // The stored numbers do not follow the speed names in order: 2 is "Faster" and 3 is "Fast".
  EXPECT_TRUE(page.rdScanInstant->Checked());  // "Faster"
  EXPECT_FALSE(page.rdScanFast->Checked());
  EXPECT_TRUE(page.rdLeftoversNone->Checked());
  EXPECT_TRUE(page.rdDarkModeAlways->Checked());
  EXPECT_FALSE(page.chkAutoReboot->Checked());
  // Neither this box's key nor the next one's is in the stored text, so both show their defaults.
  EXPECT_TRUE(page.chkAutoKill->Checked());
  EXPECT_TRUE(page.chkSaveWindowPos->Checked());
  EXPECT_FALSE(page.lblPortable->Visible());
  EXPECT_EQ(page.edtSettingsFile->GetText(), Text(kProgramFolder) + u"Sweepnova.dat");
  // The standard frame, the path column and the removal's leftover depth.
  EXPECT_EQ(form.BorderStyle(), ui::FormBorderStyle::Sizeable);
  // A sizeable frame brings its own title bar, so the drawn title panel is hidden, and the left
  // margin, which is above zero with the window's own frame, drops to zero.
  EXPECT_FALSE(form.pnlWindowTitle->Visible());
  EXPECT_EQ(form.pnlMainParent->GetMargins().Left, 0);
  EXPECT_TRUE(form.AppsList->Model().ShowPaths);
  EXPECT_FALSE(form.AppsList->Model().ShowAppTypes);
  EXPECT_EQ(form.FLeftoverMode, lomNone);
}

TEST_F(SettingsFormTest, SavingUntouchedWritesEveryKeyButTheColourModeAndReturnsToTheList) {
  TMainForm& form = Shown();
  Apply(asSettings);
  EXPECT_EQ(FSettings->btnSave->Caption(), u"Save Settings");
  EXPECT_EQ(FSettings->lblDarkMode->Caption(), u"User interface color mode:");
  FSettings->btnSaveClick();
  // Nothing was stored or changed, so these are the defaults written out. The box chkAutoKill is
  // stored as NoAutoKill without being inverted: checked is written as 1.
  for (const char* line : {"SaveSettings=1", "Translation=English", "AutoReboot=1", "NoAutoKill=1", "SaveWinPos=1",
                           "SaveFilters=0", "RestorePoint=1", "NormalFrame=0", "ShowAppTypes=1", "ShowAppPaths=0",
                           "LeftoversMode=1", "ScanMode=1"}) {
    EXPECT_TRUE(Stored(line)) << line << " in\n" << File();
  }
  // The colour mode still equals the default that a missing key stands for, so the save leaves the
  // key out, and with it the restart message and the end of the program checked below.
  EXPECT_EQ(File().find("DarkMode"), std::string::npos);
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_FALSE(FSettings->Visible());
  EXPECT_TRUE(FHost.Messages.empty());
  EXPECT_FALSE(FHost.Ended);
}

TEST_F(SettingsFormTest, EnterSavesOnceAndANewColourModeEndsTheProgramAfterItsMessage) {
  TMainForm& form = Shown();
  Apply(asSettings);
  FSettings->rdDarkModeNever->SetChecked(true);
  FSettings->rdScanFast->SetChecked(true);
  FSettings->rdLeftoversMinimal->SetChecked(true);
  // The key goes in through the window and not the page, so this also covers the window passing
  // Enter on as a save.
  Key(form, vk::Enter);
  EXPECT_TRUE(Stored("DarkMode=3"));
  EXPECT_TRUE(Stored("ScanMode=3"));  // "Fast"
  EXPECT_TRUE(Stored("LeftoversMode=2"));
  // The count is what proves a single save: the page goes back to the mode in force, so another
  // save would find the mode changed again and add a second message.
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_EQ(FHost.Messages[0], u"Please restart the program to apply the changes.");
  EXPECT_TRUE(FHost.Ended);
  // The running program keeps its mode, and the page says so.
  EXPECT_TRUE(FSettings->rdDarkModeSystem->Checked());
  // Unlike the colour mode, the leftover depth takes effect in the running program as soon as it
  // is saved.
  EXPECT_EQ(form.FLeftoverMode, lomMinimal);
}

// Follows unsaved choices through three stages: they act while the page is open, they outlast
// closing it with Escape although the file has no such key, and they can be taken back when the
// page is opened again.
TEST_F(SettingsFormTest, UnsavedBoxesActAtOnceAndStayInEffectAfterClosing) {
  TMainForm& form = Shown();
  Apply(asSettings);
  TSettingsForm& page = *FSettings;
  EXPECT_FALSE(page.lblWarning1->Visible());
  EXPECT_FALSE(page.trackFontSize->Visible());
  page.chkShowAppPaths->SetChecked(true);
  page.chkUseNormalWindow->SetChecked(true);
  page.chkUseCustomFontSize->SetChecked(true);
  // The track bar's position is the font size itself: 12 here gives a font of size 12 below.
  page.trackFontSize->SetPosition(12);
  page.chkAutoReboot->SetChecked(false);
  // Switched off first, so that finding the timer enabled below can only come from the steps after
  // this line.
  form.tmrRebuildAppsList->SetEnabled(false);
  MouseUp(*page.chkAutoReboot);
  EXPECT_TRUE(page.lblWarning1->Visible());
  EXPECT_FALSE(page.lblWarning2->Visible());
  EXPECT_TRUE(page.trackFontSize->Visible());
  EXPECT_TRUE(form.AppsList->Model().ShowPaths);
  EXPECT_TRUE(form.tmrRebuildAppsList->Enabled());
  EXPECT_EQ(form.BorderStyle(), ui::FormBorderStyle::Sizeable);
  EXPECT_EQ(form.GetFont().Size, 12);
  EXPECT_EQ(form.lblStatusBar->GetFont().Size, 12);

  Key(form, vk::Escape);
  EXPECT_EQ(form.FAppState, asMain);
  // The path column is on in the window, yet its key is missing from the file: Escape closed the
  // page without a save.
  EXPECT_EQ(File().find("ShowAppPaths"), std::string::npos) << File();
  // Runs the window's layout pass again, which must not fall back to the stored frame, font or
  // path column.
  form.UI_Responsive();
  EXPECT_TRUE(form.AppsList->Model().ShowPaths);
  EXPECT_EQ(form.BorderStyle(), ui::FormBorderStyle::Sizeable);
  EXPECT_EQ(form.GetFont().Size, 12);
  Apply(asSettings);
  // The box is still checked although the file holds no NormalFrame, whose default is unchecked,
  // so opening the page again keeps the unsaved choice.
  EXPECT_TRUE(page.chkUseNormalWindow->Checked());
  // Unchecked again, the window gets its own frame back.
  page.chkUseNormalWindow->SetChecked(false);
  page.chkUseCustomFontSize->SetChecked(false);
  MouseUp(*page.chkUseNormalWindow);
  EXPECT_EQ(form.BorderStyle(), ui::FormBorderStyle::None);
  EXPECT_TRUE(form.pnlWindowTitle->Visible());
  EXPECT_GT(form.pnlMainParent->GetMargins().Left, 0);
  // Without the custom size the font returns to 9, not to the last position of the track bar.
  EXPECT_EQ(form.GetFont().Size, 9);
}

TEST_F(SettingsFormTest, APickedLanguageIsPreviewedAtOnceButStoredOnlyBySaving) {
  TMainForm& form = Shown();
  Apply(asSettings);
  TSettingsForm& page = *FSettings;
  page.lbTranslations->ItemPickedInView(9);  // German - Deutsch, as a click or a key picks it
  // The preview reaches both the page and the main window behind it.
  EXPECT_EQ(page.btnSave->Caption(), u"Einstellungen speichern");
  EXPECT_EQ(form.btnClose->Caption(), u"Schließen");
  EXPECT_EQ(page.FCurTranslatePreview, u"German");
  page.btnCloseClick();
  EXPECT_EQ(File().find("Translation"), std::string::npos);
  // Closing without a save leaves the previewed language in effect; just the file stays as it was.
  EXPECT_EQ(form.btnClose->Caption(), u"Schließen");
  Apply(asSettings);
  // Nothing is picked again here: the choice outlived the closed page, so this save stores it.
  page.btnSaveClick();
  EXPECT_TRUE(Stored("Translation=German"));
}

TEST_F(SettingsFormTest, ThePageIsLaidOutAndTheWheelScrollsIt) {
  TMainForm& form = Shown();
  // A fixed size makes the layout repeatable and leaves the page's column taller than its view,
  // which the scrolling checks need.
  form.SetBounds(0, 0, 820, 461);
  Apply(asSettings);
  TSettingsForm& page = *FSettings;
  // Colour modes and switches side by side, each depth on a row of its own.
  EXPECT_EQ(page.vlistDarkMode->Top(), page.vlistSettings2->Top());
  EXPECT_LT(page.vlistDarkMode->Left(), page.vlistSettings2->Left());
  // Comparing with top plus height proves that the lists do not overlap, which comparing the tops
  // alone would not.
  EXPECT_GE(page.vlistScanMode->Top(), page.vlistSettings2->Top() + page.vlistSettings2->Height());
  EXPECT_GE(page.vlistLeftovers->Top(), page.vlistScanMode->Top() + page.vlistScanMode->Height());
  // The flow panel ends exactly where its last list ends, with no part cut off and no gap below.
  EXPECT_EQ(page.flowMain->Height(), page.vlistLeftovers->Top() + page.vlistLeftovers->Height());
  EXPECT_EQ(page.rdScanNormal->Height(), page.rdScanInstant->Height());
  EXPECT_LT(page.vlistTrans->Top(), page.flowMain->Top());
  EXPECT_LT(page.flowMain->Top(), page.vlistSettings3->Top());
  EXPECT_LT(page.vlistSettings3->Top(), page.vlistLast->Top());
  EXPECT_EQ(page.pnlBottom->Height(), form.pnlBottomButtons->Height());
  // The lambda names a control by its type and caption. That name ends up in the fault's text,
  // which is how the loop can pick out the one expected fault below.
  for (const std::string& fault : uitest::LayoutFaults(page, [](const ui::Control& c) {
         return typeid(c).name() + std::string(" \"") + TextToUtf8(c.Caption()) + "\"";
       })) {
    // The column is taller than its view: that is what the scroll bar is for.
    if (fault.find("TGUIPanelVList \"\"") != std::string::npos && fault.find("ScrollBox") != std::string::npos) continue;
    ADD_FAILURE() << fault;
  }

  // Without a scroll bar there would be no range to move in, and the wheel checks below would fail
  // for the wrong reason.
  ASSERT_TRUE(page.scrollMain->VertScrollBarShowing());
  bool handled = false;
  // Over the page, one notch of 120 moves the column by 120, and a negative delta moves it down.
  page.OnMouseWheel(page, 0, -120, ui::Point{5, 5}, handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(page.scrollMain->VertPosition(), 120);
  page.OnMouseWheel(page, 0, 120, ui::Point{5, 5}, handled);
  EXPECT_EQ(page.scrollMain->VertPosition(), 0);
  // The window's wheel moves a page at a time, only on the settings page.
  EXPECT_TRUE(form.FormMouseWheel(-120));
  // A page step is the height of the view, but it stops at the end of the range: a view of 300
  // over a range of 200 would move by 200.
  EXPECT_EQ(page.scrollMain->VertPosition(),
            std::min(page.scrollMain->ClientRect().Height(), page.scrollMain->VertRange()));
  EXPECT_TRUE(form.FormMouseWheel(120));
  EXPECT_EQ(page.scrollMain->VertPosition(), 0);
  Apply(asMain);
  EXPECT_FALSE(form.FormMouseWheel(-120));
}

TEST_F(SettingsFormTest, TheSavedLeftoverDepthReachesTheRemoval) {
  Settings("LeftoversMode=2\r\n");
  // The settings page is not opened here, so the stored 2 must reach the window by itself for a
  // removal to use it.
  EXPECT_EQ(Shown().FLeftoverMode, lomMinimal);
}

TEST_F(SettingsFormTest, TheSearchPictureFocusesTheIncludeBoxAndClosesTheDropDowns) {
  TMainForm& form = Shown();
  form.edtFilterInclude->SetText(u"abc");
  // Puts the caret at the start, so that finding it at 3 below can only be the picture's doing.
  form.edtFilterInclude->SetSelStart(0);
  form.btnTopSortClick();
  // The list has to be open first, or finding it hidden after the click would prove nothing.
  ASSERT_TRUE(form.vlistSort->Visible());
  form.imgSearch->OnClick(*form.imgSearch);
  EXPECT_FALSE(form.vlistSort->Visible());
  EXPECT_EQ(form.edtFilterInclude->SelStart(), 3);  // the caret after the text
  // Right of the sort button, before the search panels.
  EXPECT_GT(form.imgSearch->Left(), form.btnTopSort->Left());
  EXPECT_LT(form.imgSearch->Left(), form.pnlTopSearchPos->Left());
}

}  // namespace

namespace {

TEST_F(SettingsFormTest, ThePageTakesTheWindowsColoursInTheDarkScheme) {
  Settings("DarkMode=2\r\n");
  TMainForm& form = Shown();
  Apply(asSettings);
  TSettingsForm& page = *FSettings;
  // The expected colour is taken from the window and not written as a constant, so the test holds
  // if the scheme's shades change.
  const TColor panel = form.pnlMain->Color();
  for (ui::Control* c : std::initializer_list<ui::Control*>{&page, page.flowMain, page.chkAutoKill, page.rdScanFast,
                                                            page.lbTranslations, page.edtSettingsFile})
    EXPECT_EQ(c->Color(), panel) << typeid(*c).name();
  EXPECT_EQ(page.GetFont().Color, form.GetFont().Color);
  EXPECT_EQ(page.lblDarkMode->GetFont().Color, form.GetFont().Color);
  EXPECT_EQ(page.pnlBottom->Color(), form.pnlBottomButtons->Color());
}

}  // namespace
