// The main window's commands over a scanned fake machine: the bottom buttons
// by the selection, uninstall with its questions, the context menu by state,
// the export to a file and the clipboard, the top-bar menus and the
// removal's progress display with its watchdog.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ui/mainwindow/MainFormScanFixture.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/dialogs/ModalLoop.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/input/InputRouter.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/shell/Clipboard.h"

namespace {

using formstest::MainFormScanTest;

// Answers every dialog with `Answer` and records its type and text.
class AnsweringModalLoop : public ui::ModalLoop {
 public:
  // SetModalLoop hands back the loop it replaces, and the destructor puts that one in again.
  // Instances must therefore end in the reverse order of their making, as locals of a test do.
  AnsweringModalLoop() : FPrevious(ui::SetModalLoop(this)) {}
  ~AnsweringModalLoop() override { ui::SetModalLoop(FPrevious); }
  ui::Rect WorkArea() override { return ui::Rect{0, 0, 1000, 800}; }
  int32_t PixelsPerInch() override { return 96; }
  // Returns at once with the answer set, so no test waits for a user. The cast is unchecked: only
  // message dialogs may be run while this loop is installed. The lines are joined with spaces, so
  // a phrase that the layout wraps between two words can still be found.
  void Run(ui::Form& form, ui::Size, const ui::Rect&, const std::function<bool()>&) override {
    auto& dialog = static_cast<ui::MessageDialogForm&>(form);
    Text text;
    for (const Text& line : dialog.Layout().Lines) text += line + u" ";
    Shown.push_back({dialog.DialogType(), text});
    dialog.SetModalResult(Answer);
  }
  ui::TModalResult Answer = ui::mrYes;
  // Grows over the whole life of the loop; a test that wants to count afresh clears it itself.
  std::vector<std::pair<ui::TMsgDlgType, Text>> Shown;

 private:
  ui::ModalLoop* FPrevious;
};

// A save dialog that picks `Choice`, or cancels when it is empty.
class PickingFileDialogs : public ui::FileDialogs {
 public:
  PickingFileDialogs() : FPrevious(ui::SetFileDialogs(this)) {}
  ~PickingFileDialogs() override { ui::SetFileDialogs(FPrevious); }
  // Counts and notes the folder before it looks at Choice, so a cancelled dialog is recorded too.
  bool ExecuteSave(ui::SaveDialog& dialog) override {
    ++Shown;
    InitialDir = dialog.InitialDir();
    if (Choice.empty()) return false;
    dialog.SetFileName(Choice);
    return true;
  }
  Text Choice;
  Text InitialDir;
  int Shown = 0;

 private:
  ui::FileDialogs* FPrevious;
};

// Adds two programs to the base fixture's machine. Quillpad Tools has the same vendor as Quillpad
// Editor, which brings up the similarity question, while Zorbit comes from another vendor and has
// an ampersand in its name to test the escaping.
class MainFormCommandsTest : public MainFormScanTest {
 protected:
  void SetUp() override {
    MainFormScanTest::SetUp();
    // Large enough for the 1800 by 1000 window that Scanned() sets.
    FHost.ScreenInfo = formstest::ScreenOf(1920, 1080);
    AddProgram(u"QuillTools", u"Quillpad Tools", u"Brightloom Software", u"2.0", 1024 * 1024);
    AddProgram(u"Zorbit", u"Zorbit Mail & Chat", u"Corvane Labs", u"5.1", 2 * 1024 * 1024);
  }
  // Scanned and laid out wide enough for every bottom button.
  TMainForm& Scanned() {
    // Programs must be added before this call, because the list holds what the scan found. The
    // check for asMain stops a test from quietly going on with an unfinished scan.
    TMainForm& form = CreateAndShow();
    Tick();
    form.SetBounds(0, 0, 1800, 1000);
    EXPECT_EQ(form.FAppState, asMain);
    return form;
  }
  // Looks the row up by the name the list holds, in which an ampersand is doubled: "Zorbit Mail &&
  // Chat". A missing name fails the test but still returns the first row, so the list must not be
  // empty.
  const TAppListRow& Row(TextView name) {
    for (const TAppListRow& row : FMain->AppsList->Model().Rows())
      if (row.RefData.AppName == name) return row;
    ADD_FAILURE() << "no row " << TextToUtf8(name);
    return FMain->AppsList->Model().Rows().front();
  }
  // Presses and releases 5 pixels below the row's top edge. A click toggles the row and leaves the
  // other selected rows alone, so two clicks on one row cancel out and clicks on two rows select
  // both. The Tick lets the form follow the new selection before the test looks at it.
  void Click(TextView name) {
    const TAppListRow& row = Row(name);
    FMain->AppsList->MouseDown(ui::MouseButton::Left, 0, 40, row.Top + 5);
    FMain->AppsList->MouseUp(ui::MouseButton::Left, 0, 40, row.Top + 5);
    Tick();
  }
  // Sends the key through the input router and not straight to a handler, so shortcuts and the
  // form's own key routing both take part.
  void Key(uint16_t key, ui::ShiftState shift = 0) {
    ui::DispatchKeyDown(*FMain, nullptr, key, shift);
    Tick();
  }
  // The menu as a context click on `on` opens it (the form's own without one).
  std::vector<Text> ShownItems(ui::PopupMenu& menu, ui::Control* on = nullptr) {
    // The captions are read from `menu`, so `on` must be a control whose context menu is that one.
    // They are read after the opening, since the control clicked on influences which items show.
    if (on != nullptr) {
      EXPECT_TRUE(ui::ShowContextMenu(*on, ui::Point{0, 0}));
    } else {
      menu.Popup(0, 0);
    }
    std::vector<Text> captions;
    for (ui::MenuItem* item : menu.ShownItems()) captions.push_back(item->Caption());
    return captions;
  }
};

TEST_F(MainFormCommandsTest, RowsSelectedByMouseOrKeysShowShowDataAndHideTheOtherButtons) {
  TMainForm& form = Scanned();
  // Nothing is selected yet, which is the state that offers the other two buttons.
  EXPECT_FALSE(form.btnShowData->Visible());
  EXPECT_TRUE(form.btnFixInfo->Visible());
  EXPECT_TRUE(form.btnInstallnew->Visible());
  Click(u"Quillpad Editor");
  EXPECT_TRUE(form.btnShowData->Visible());
  EXPECT_FALSE(form.btnFixInfo->Visible());
  EXPECT_FALSE(form.btnInstallnew->Visible());
  Click(u"Quillpad Editor");
  EXPECT_FALSE(form.btnShowData->Visible());
  // The keys: a row focused with Down, selected with Space.
  Key(vk::Down);
  Key(vk::Space);
  EXPECT_EQ(form.AppsList->Model().CountSelected(), 1);
  EXPECT_TRUE(form.btnShowData->Visible());
  EXPECT_FALSE(form.btnFixInfo->Visible());
}

TEST_F(MainFormCommandsTest, UninstallAsksAboutASameVendorProgramAndOnlyYesGoesOn) {
  AnsweringModalLoop loop;
  TMainForm& form = Scanned();
  Click(u"Quillpad Editor");
  // Saying No has to keep both the page and the selection, and the second half of the test relies
  // on that: it uninstalls again without another click on the row.
  loop.Answer = ui::mrNo;
  Key(vk::Delete);
  ASSERT_EQ(loop.Shown.size(), 1u);
  EXPECT_EQ(loop.Shown[0].first, ui::mtConfirmation);
  EXPECT_NE(loop.Shown[0].second.find(u"\"Quillpad Tools\""), Text::npos) << TextToUtf8(loop.Shown[0].second);
  EXPECT_EQ(form.FAppState, asMain);
  EXPECT_EQ(form.AppsList->Model().CountSelected(), 1) << "the list is left as it was";

  loop.Answer = ui::mrYes;
  form.btnUninstall->Click();
  // One question from the refused try and one from this try make 2; a third entry would mean that
  // a further question came up.
  EXPECT_EQ(loop.Shown.size(), 2u) << "no antivirus or system question for these";
  EXPECT_EQ(form.FAppState, asPreUninstall);
  EXPECT_TRUE(form.ShowDataForm().Visible());
  EXPECT_EQ(form.ShowDataForm().ProgramCount(), 1);
}

TEST_F(MainFormCommandsTest, AfterYesToTheSimilarityQuestionTheSystemQuestionStillComes) {
  AddProgram(u"QuillDriver", u"Quillpad Audio Driver", u"Brightloom Software", u"1.0", 1024);
  AnsweringModalLoop loop;
  TMainForm& form = Scanned();
  Click(u"Quillpad Audio Driver");
  form.mnuUninstall->Click();
  // The order matters as well: the similarity question is entry 0 and the system question is entry
  // 1.
  ASSERT_EQ(loop.Shown.size(), 2u);
  EXPECT_NE(loop.Shown[0].second.find(u"not to uninstall"), Text::npos) << TextToUtf8(loop.Shown[0].second);
  EXPECT_NE(loop.Shown[1].second.find(u"operating system"), Text::npos) << TextToUtf8(loop.Shown[1].second);
  EXPECT_EQ(form.FAppState, asPreUninstall);
  // No to the last question leaves everything as it was.
  Apply(asMain);
  loop.Shown.clear();
  // Cancel is used here and No in the test before, so that both count as a refusal. Had the
  // command gone on, the count would be 2.
  loop.Answer = ui::mrCancel;
  form.mnuUninstall->Click();
  EXPECT_EQ(loop.Shown.size(), 1u) << "the first answer but Yes ends the command";
  EXPECT_EQ(form.FAppState, asMain);
}

TEST_F(MainFormCommandsTest, NothingChosenIsSaidAndShowDataOpensTheReviewReadOnly) {
  AnsweringModalLoop loop;
  TMainForm& form = Scanned();
  // Called directly because the button is hidden while nothing is selected. The notice goes
  // through the host and not through a modal dialog, so it is found in FHost.Messages.
  form.btnShowDataClick(false);
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_EQ(FHost.Messages[0], u"Please select at least one software.");
  EXPECT_EQ(form.FAppState, asMain);
  Click(u"Zorbit Mail && Chat");
  Click(u"Quillpad Tools");
  form.btnShowData->Click();
  EXPECT_TRUE(loop.Shown.empty()) << "show data asks nothing";
  EXPECT_EQ(form.FAppState, asInfo);
  EXPECT_EQ(form.ShowDataForm().ProgramCount(), 2);
}

TEST_F(MainFormCommandsTest, TheContextMenuShowsItsItemsByState) {
  TMainForm& form = Scanned();
  const std::vector<Text> main = ShownItems(*form.PopupMenuMain);
  EXPECT_EQ(main.front(), form.mnuShowalldata->Caption());
  EXPECT_EQ(main.back(), u"Exit");
  EXPECT_EQ(std::count(main.begin(), main.end(), u"Save as ..."), 1);
  EXPECT_EQ(std::count(main.begin(), main.end(), u"Select None"), 0) << "nothing selected";
  // The summary item is looked for with the menu opened on the description label, whose caption
  // the command then copies.
  const std::vector<Text> summary = ShownItems(*form.PopupMenuMain, form.lblFormDesc);
  EXPECT_EQ(std::count(summary.begin(), summary.end(), u"Copy summary to clipboard"), 1);
  form.mnuCopySummary->Click();
  EXPECT_EQ(ui::CurrentClipboard().AsText(), form.lblFormDesc->Caption());

  Apply(asInit);
  EXPECT_TRUE(ShownItems(*form.PopupMenuMain).empty()) << "during a scan";
  Apply(asSettings);
  // Compares the whole list, so an additional item on the settings page would fail too.
  EXPECT_EQ(ShownItems(*form.PopupMenuMain), (std::vector<Text>{u"Show installed software", u"Exit"}));
}

TEST_F(MainFormCommandsTest, SaveAsWritesTheShownRowsAsCsvAndSaysSoOnce) {
  AnsweringModalLoop loop;
  PickingFileDialogs dialogs;
  // The dialog's first folder is built from this value: the profile folder plus Desktop, with a
  // closing backslash.
  FMachine.env.Set(u"UserProfile", u"C:\\Users\\Ann");
  FMachine.fs.AddFolder(u"C:\\Out\\");
  TMainForm& form = Scanned();
  // Given without an extension; the file must then turn up as list.csv.
  dialogs.Choice = u"C:\\Out\\list";
  Key('S', ui::ssCtrl);
  EXPECT_EQ(dialogs.Shown, 1);
  EXPECT_EQ(dialogs.InitialDir, u"C:\\Users\\Ann\\Desktop\\");
  std::string bytes;
  ASSERT_EQ(FMachine.fs.ReadFileBytes(u"C:\\Out\\list.csv", bytes), platform::Status::Ok);
  // The UTF-8 byte order mark comes first. The lines after it hold vendor and name in quotes, end
  // in CR LF and have the ampersand single again.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("\"Brightloom Software\", \"Quillpad Editor\"\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\"Corvane Labs\", \"Zorbit Mail & Chat\"\r\n"), std::string::npos) << bytes;
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_NE(FHost.Messages[0].find(u"Tip:"), Text::npos);
  EXPECT_EQ(form.FLastSaveDir, u"C:\\Out\\");

  // Again with a selection, over the old file: asked first, then only the selected row, no message.
  Click(u"Quillpad Tools");
  form.mnuSaveToFile->Click();
  ASSERT_EQ(loop.Shown.size(), 1u);
  EXPECT_NE(loop.Shown[0].second.find(u"list.csv"), Text::npos);
  ASSERT_EQ(FMachine.fs.ReadFileBytes(u"C:\\Out\\list.csv", bytes), platform::Status::Ok);
  // An exact comparison, as it also shows that the old rows are gone and nothing was appended.
  EXPECT_EQ(bytes, "\xEF\xBB\xBF\"Brightloom Software\", \"Quillpad Tools\"\r\n");
  EXPECT_EQ(FHost.Messages.size(), 1u);

  // A write that fails is said, and the file stays as it was.
  FMachine.fs.DenyAccess(u"C:\\Out\\");
  form.mnuSaveToFile->Click();
  // At least 2, because this leaves open whether the overwrite question is put again before the
  // error; the error only has to be the last dialog.
  ASSERT_GE(loop.Shown.size(), 2u);
  EXPECT_EQ(loop.Shown.back().first, ui::mtError);
  EXPECT_NE(loop.Shown.back().second.find(u"could not be written"), Text::npos);
  EXPECT_EQ(FHost.Messages.size(), 1u) << "no success said";
}

TEST_F(MainFormCommandsTest, CopyToClipboardTakesTheSameLinesAndSaysSoOnce) {
  TMainForm& form = Scanned();
  Click(u"Zorbit Mail && Chat");
  Key('C', ui::ssCtrl);
  // The same line format as in the file, but without the byte order mark.
  EXPECT_EQ(ui::CurrentClipboard().AsText(), Text(u"\"Corvane Labs\", \"Zorbit Mail & Chat\"\r\n"));
  ASSERT_EQ(FHost.Messages.size(), 1u);
  EXPECT_EQ(FHost.Messages[0], u"Data has been copied to the clipboard.");
  form.mnuCopyToClipboard->Click();
  // The second copy comes from the menu and not from the key, and still adds no message: both ways
  // share the one notice.
  EXPECT_EQ(FHost.Messages.size(), 1u);
}

TEST_F(MainFormCommandsTest, AShortcutActsOnceEvenWhenTheTableRoutesItToo) {
  TMainForm& form = Scanned();
  Click(u"Quillpad Tools");
  // Inverting twice would give the first selection back.
  Key('I', ui::ssCtrl);
  // With 3 visible rows, one inversion turns 1 selected row into 2, and a second would lead back
  // to 1. With only 2 rows both results would be 1 and the check would prove nothing.
  EXPECT_EQ(form.AppsList->Model().CountSelected(), form.AppsList->Model().CountVisible() - 1);
  // Select None and Select All give the same result when run twice, so they check only that the
  // key arrives; the inversion above is what shows a double run.
  Key('N', ui::ssCtrl);
  EXPECT_EQ(form.AppsList->Model().CountSelected(), 0);
  Key('A', ui::ssCtrl);
  EXPECT_EQ(form.AppsList->Model().CountSelected(), form.AppsList->Model().CountVisible());
}

TEST_F(MainFormCommandsTest, OnlyShowLeavesTheBoxOfItsTypeChecked) {
  TMainForm& form = Scanned();
  TKRVCheckBox* normal = form.FTopBarAppTypes[1];
  // The count in brackets must not reach the menu item, which is expected to name the type alone.
  normal->SetCaption(u"Normal software (3)");
  const std::vector<Text> items = ShownItems(*form.PopupMenuAppTypes, normal);
  EXPECT_EQ(items.back(), u"Only show: Normal software");
  form.mnuOnlyShowFilters->Click();
  for (TKRVCheckBox* box : form.FTopBarAppTypes) EXPECT_EQ(box->Checked(), box == normal);
  // Opened elsewhere, the item is hidden.
  EXPECT_EQ(ShownItems(*form.PopupMenuAppTypes, form.pnlAppTypes).size(), 3u);
  form.mnuSelectAllAppTypes->Click();
  for (TKRVCheckBox* box : form.FTopBarAppTypes) EXPECT_TRUE(box->Checked());
  form.mnuSelectInverseFilters->Click();
  form.mnuSelectInverseFilters->Click();
}

TEST_F(MainFormCommandsTest, TheProgressShowsOnlyWhileUninstallingAndTheWatchdogClicksOnlyTheDesktop) {
  TMainForm& form = Scanned();
  // A report that comes before the start must leave the fields empty.
  form.UI_UninstallProgress_Report(u"media player", u"C:\\x", 40);
  EXPECT_TRUE(form.edtSoftware->GetText().empty()) << "outside a removal";
  form.UI_UninstallProgress_Start();
  EXPECT_EQ(form.FAppState, asUninstalling);
  form.UI_UninstallProgress_Report(u"media player", u"C:\\x", 40);
  // The name arrives in small letters and is shown with each word capitalised.
  EXPECT_EQ(form.edtSoftware->GetText(), u"Media Player");
  EXPECT_EQ(form.ProgressBar->Value(), 40);
  EXPECT_TRUE(form.tmrUninstallTimeout->Enabled());

  // The watchdog: not in the first seconds, then once, and only onto the desktop.
  FMachine.time.Advance(5000);
  // The handler is called by hand and the fake clock is moved instead of waiting. 5 seconds after
  // the start it must do nothing.
  form.tmrUninstallTimeoutTimer();
  EXPECT_TRUE(FHost.CursorMoves.empty());
  // Now 66 seconds have passed since the start, more than the minute the watchdog waits.
  FMachine.time.Advance(61000);
  FHost.DesktopInCorner = false;
  form.tmrUninstallTimeoutTimer();
  // One move into the corner and one back to 500, 400, where the fake cursor began. The cursor
  // returns even though no click was made.
  ASSERT_EQ(FHost.CursorMoves.size(), 2u) << "there and back";
  EXPECT_LT(FHost.CursorMoves[0].X, 10);
  EXPECT_LT(FHost.CursorMoves[0].Y, 10);
  EXPECT_EQ(FHost.Cursor, (ui::Point{500, 400}));
  EXPECT_TRUE(FHost.Clicks.empty()) << "a window lies in the corner";
  form.tmrUninstallTimeoutTimer();
  EXPECT_EQ(FHost.CursorMoves.size(), 2u) << "at most once a minute";
  FMachine.time.Advance(61000);
  FHost.DesktopInCorner = true;
  form.tmrUninstallTimeoutTimer();
  ASSERT_EQ(FHost.Clicks.size(), 1u);
  // The fake host records a click at the cursor's place of that moment, so a small X proves that
  // the click came before the cursor was moved back.
  EXPECT_LT(FHost.Clicks[0].X, 10);
  EXPECT_EQ(FHost.Cursor, (ui::Point{500, 400}));
  // Out of the removal, the timer stops itself.
  Apply(asMain);
  // Switched on by hand, so that the check below shows the handler itself turning the timer off
  // outside a removal.
  form.tmrUninstallTimeout->SetEnabled(true);
  form.tmrUninstallTimeoutTimer();
  EXPECT_FALSE(form.tmrUninstallTimeout->Enabled());
}

}  // namespace
