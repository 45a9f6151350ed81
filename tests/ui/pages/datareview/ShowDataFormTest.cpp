// The data review dialog hosted in the main window: its modes on the
// controls, the logo rule's program count and the dialog's keys.
#include "ui/mainwindow/MainFormFixture.h"
#include "engine/model/record/App.h"
#include "support/EngineStart.h"
#include "ui/window/input/InputRouter.h"

namespace {

using formstest::MainFormTest;

class ShowDataFormTest : public MainFormTest {
 protected:
  // Runs once for the whole suite, so the tests here share one started engine.
  static void SetUpTestSuite() { StartEngineAsTheProgramDoes(); }

  // Shown with its list, as after a scan; without a scan hook it stays scanless.
  TMainForm& Shown() {
    TMainForm& form = Create();
    form.Show();
    Apply(asMain);
    return form;
  }

  // The main window's "Show all data" or uninstall command for one program.
  TShowDataForm& Review(TMainForm& form, bool info) {
    // A further call adds another program and hands the newest one to the dialog. The mode is set
    // before the data is added, PrepareShow() follows the data, and the main window changes state
    // last.
    FApps.push_back(TApp::Create(u"Zentrivo"));
    TShowDataForm& dialog = form.ShowDataForm();
    if (info) {
      dialog.InitAsInfo();
    } else {
      dialog.InitAsUninstall();
    }
    dialog.AddAppData(*FApps.back(), lomNormal);
    dialog.PrepareShow();
    Apply(info ? asInfo : asPreUninstall);
    return dialog;
  }

  // Keeps the programs alive until the fixture goes, as the dialog is handed a reference to the
  // object and not the shared pointer.
  std::vector<std::shared_ptr<TApp>> FApps;
};

TEST_F(ShowDataFormTest, ModesShowTheirButtonsAndMemo) {
  TMainForm& form = Shown();
  EXPECT_EQ(form.ShowDataForm().ProgramCount(), 0);
  TShowDataForm& info = Review(form, true);
  EXPECT_EQ(info.ProgramCount(), 1);
  EXPECT_TRUE(info.Showing());
  EXPECT_EQ(info.Parent(), form.pnlSubForm);
  EXPECT_TRUE(info.memData->ReadOnly());
  EXPECT_TRUE(info.btnSave->Visible());
  EXPECT_FALSE(info.btnUninstall->Visible() || info.chkAutoKill->Visible() || info.lblTip->Visible());
  EXPECT_EQ(info.memData->Line(0), u"Software: Zentrivo");
  const std::vector<Text> lines = info.memData->Lines();
  // An ASSERT, because the index arithmetic below would wrap around on a shorter list; the test
  // stops here instead.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_TRUE(lines[lines.size() - 1].empty() && lines[lines.size() - 2].empty()) << "two empty lines after the block";
  EXPECT_FALSE(lines[lines.size() - 3].empty());
  EXPECT_EQ(form.lblFormDesc->Caption().substr(0, 8), u"Zentrivo");
  // The search bar: the list's magnifier, and its frame clear of the right edge.
  EXPECT_EQ(info.imgSearch->Picture().Dimensions, form.imgSearch->Picture().Dimensions);
  EXPECT_EQ(info.pnlResultsSearch->Left() + info.pnlResultsSearch->Width(),
            info.hlistTopFilters->Width() - info.hlistTopFilters->MarginHorizontal());

  Apply(asMain);
  // The second review goes through the form's dialog again, so the read-only memo and the Save
  // button of the information mode have to be switched back.
  TShowDataForm& removal = Review(form, false);
  EXPECT_TRUE(removal.Showing());
  EXPECT_FALSE(removal.memData->ReadOnly());
  EXPECT_FALSE(removal.btnSave->Visible());
  EXPECT_TRUE(removal.btnUninstall->Visible() && removal.chkAutoKill->Visible() && removal.chkAutoReboot->Visible());
  EXPECT_EQ(removal.btnUninstall->Caption(), u"Start Uninstallation");
}

TEST_F(ShowDataFormTest, KillAllEmptiesTheListAndClosesEveryRunningProgram) {
  TMainForm& form = Shown();
  TShowDataForm& removal = Review(form, false);
  int32_t closings = 0;
  // Replaces the step with a counter, so no process is closed and the test can tell that the
  // button ran it exactly once.
  removal.Run().Steps().KillAllRunningProcesses = [&closings] { ++closings; };
  removal.btnKillAllClick();
  EXPECT_TRUE(removal.memData->GetText().empty());
  EXPECT_EQ(closings, 1);
}

TEST_F(ShowDataFormTest, DataReviewKeysActOnce) {
  TMainForm& form = Shown();
  TShowDataForm& dialog = Review(form, true);

  uint16_t key = 'Q';
  // FormKeyDown() takes the key by reference and sets it to 0 once it is used, which keeps it from
  // being handled a second time. The letter reaches the search box although it was sent to the
  // main window.
  form.FormKeyDown(key, 0);
  EXPECT_EQ(dialog.edtFilterInclude->GetText(), u"Q");
  EXPECT_EQ(key, 0);
  key = vk::Escape;
  form.FormKeyDown(key, 0);
  EXPECT_TRUE(dialog.edtFilterInclude->GetText().empty()) << "Escape empties the box first";
  EXPECT_TRUE(dialog.Showing());
  // The fake clock moves on between the two Escapes, so they do not fall at the same moment.
  FMachine.time.Advance(500);
  key = vk::Escape;
  form.FormKeyDown(key, 0);
  // With the box already empty, the second Escape closes the review and brings the main window
  // back to asMain.
  EXPECT_FALSE(dialog.Showing());
  EXPECT_EQ(form.FAppState, asMain);
}

TEST_F(ShowDataFormTest, TypingInTheSearchBoxNarrowsTheMemoOnTheTimersTick) {
  // A timer service that fires only on FireAll(). It is installed before the form is created, so
  // the test decides when the search runs.
  ui::ManualTimerService timers;
  ui::TimerService* previous = ui::SetTimerService(&timers);
  TMainForm& form = Shown();
  // The uninstall mode, because its memo can be edited: only there can the test see editing go
  // away with a search and come back without one.
  TShowDataForm& dialog = Review(form, false);
  const Text full = dialog.memData->GetText();
  // The lower-case text still finds "Software: Zentrivo", so the search ignores case. The result
  // holds the matching line alone, without the block's other lines.
  dialog.edtFilterInclude->TextEditedInView(u"software:");
  EXPECT_TRUE(timers.Running(*dialog.tmrSearch));
  EXPECT_EQ(dialog.memData->GetText(), full) << "nothing before the tick";
  timers.FireAll();
  EXPECT_FALSE(timers.Running(*dialog.tmrSearch));
  EXPECT_EQ(dialog.memData->Lines(), (std::vector<Text>{u"Software: Zentrivo"}));
  EXPECT_TRUE(dialog.memData->ReadOnly()) << "a search result takes no edits";
  dialog.edtFilterInclude->TextEditedInView(u"");
  timers.FireAll();
  EXPECT_EQ(dialog.memData->GetText(), full);
  EXPECT_FALSE(dialog.memData->ReadOnly());
  // The service is a local object, so the previous one has to be put back before the test returns,
  // or the global pointer would refer to a destroyed object.
  ui::SetTimerService(previous);
}

TEST_F(ShowDataFormTest, CtrlSSavesOnceThroughTheDialog) {
  TMainForm& form = Shown();
  TShowDataForm& dialog = Review(form, true);
  // Stands in for the system's save dialog: it accepts at once with a name that has no extension
  // and counts how often it was asked.
  struct Dialogs : ui::FileDialogs {
    bool ExecuteSave(ui::SaveDialog& d) override {
      ++shown;
      d.SetFileName(u"C:\\list");
      return true;
    }
    int shown = 0;
  } dialogs;
  ui::FileDialogs* previous = ui::SetFileDialogs(&dialogs);
  uint16_t key = 'S';
  // Sent as if the memo had the focus, so the shortcut passes through the router. A count of 1
  // shows that it was not handled twice on its way.
  ui::DispatchKeyDown(form, dialog.memData, key, ui::ssCtrl);
  ui::SetFileDialogs(previous);
  EXPECT_EQ(dialogs.shown, 1);
  std::string bytes;
  // The file is found under list.txt although the dialog returned only C:\list, so saving adds the
  // extension.
  EXPECT_EQ(FMachine.fs.ReadFileBytes(u"C:\\list.txt", bytes), platform::Status::Ok);
  // The three bytes are the UTF-8 byte order mark at the start of the file.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(ShowDataFormTest, EdgeBandsSizeTheFormAndTheRestMovesIt) {
  TShowDataForm dialog(nullptr);
  dialog.SetBounds(100, 100, 400, 300);  // right 500, bottom 400
  // Points are screen coordinates. The left and top bands take offsets 0 to 6, so 106 is inside
  // and 107 is not; the right and bottom bands begin 6 pixels before the edge, at 494 and 394.
  // Where two bands meet, the corner wins. A point beyond the edge, such as x = 90, still counts
  // as that edge.
  struct Case {
    ui::Point at;
    THitArea area;
  } cases[] = {
      {{200, 200}, haNone},      {{100, 100}, haTopLeft},   {{106, 106}, haTopLeft}, {{107, 107}, haNone},
      {{494, 100}, haTopRight},  {{100, 394}, haBottomLeft}, {{499, 399}, haBottomRight},
      {{300, 103}, haTop},       {{90, 200}, haLeft},       {{300, 394}, haBottom},  {{493, 200}, haNone},
      {{494, 200}, haRight},
  };
  for (const Case& c : cases) {
    bool caption = false;
    EXPECT_EQ(dialog.WMNCHitTest(c.at, caption), c.area) << c.at.X << "," << c.at.Y;
    // The flag is set on the edges as well, so a caller has to look at the returned area first and
    // at the flag only for haNone.
    EXPECT_TRUE(caption);
  }
}

TEST_F(ShowDataFormTest, TheListAndItsChoicesTakeTheSchemesFieldColours) {
  for (const char* mode : {"DarkMode=2\r\n", "DarkMode=3\r\n"}) {
    SCOPED_TRACE(mode);
    // The settings are written before Shown() creates the form, and the expected palette is then
    // taken from the scheme the form really chose.
    Settings(mode);
    TMainForm& form = Shown();
    const TUIPalette& palette = UI_Palette(form.FUI_DarkMode);
    TShowDataForm& review = Review(form, false);
    for (ui::Control* field : std::initializer_list<ui::Control*>{review.memData, review.edtFilterInclude,
                                                                  review.cbSoftware, review.chkAutoKill,
                                                                  review.chkAutoReboot}) {
      EXPECT_EQ(field->Color(), palette.Background) << typeid(*field).name();
      EXPECT_EQ(field->GetFont().Color, palette.Text) << typeid(*field).name();
    }
  }
}

}  // namespace
