// The main window driven by real input (SendInput), as a user meets it: a
// click on a sort choice or a filter box acts at once, Alt+F4 closes the
// window, Tab steps through it, keys move through the list, and rows write
// dates with the system's separator. Handlers that throw, called from the
// system's window and timer procedures, end neither the program nor the
// window's answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "MainWindowOnDisplay.h"
#include "MenuCapture.h"
#include "ListInput.h"
#include "RealInput.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "support/EngineStart.h"
#include "ui/window/core/CallbackErrors.h"
#include "platform/Machine.h"
#include "ui/window/core/Timer.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/mainwindow/MainMenus.h"
#include "ui/window/menus/PopupMenu.h"

namespace {

using uitest::CentreOf;
using uitest::ClickAt;
using uitest::PressKeys;
using uitest::FirstShownName;
using uitest::ScreenRectOf;
using uitest::ShownMainWindow;
using uitest::Win32WindowLayer;

class MainWindowInput : public uitest::MainWindowOnDisplay {
 protected:
  void SetUp() override {
    uitest::ListNumberedPrograms(60, 2);
  }
  // The window on its list's face, filled as after a scan, in front.
  TMainForm& Show() {
    shown = std::make_unique<ShownMainWindow>();
    TMainForm& window = *shown->form;
    window.FAppState = asMain;
    window.UI_UpdateAppState();
    window.UI_Init_AfterSettingsChange(false);
    SetForegroundWindow(uitest::WindowOf(window));
    PumpUntil([] { return false; }, 500);
    return window;
  }
  // Clicks `control` where it shows and waits for the input to be handled.
  void Click(ui::Control& control) {
    ClickAt(CentreOf(ScreenRectOf(control)));
    PumpUntil([] { return false; }, 300);
  }

  std::unique_ptr<ShownMainWindow> shown;
};

TEST_F(MainWindowInput, EachClickOnASortChoiceOrFilterBoxActsAtOnce) {
  TMainForm& window = Show();
  const TAppListModel& model = window.AppsList->Model();
  ASSERT_EQ(model.CountVisible(), 54);

  Click(*window.btnTopSort);
  ASSERT_TRUE(window.vlistSort->Showing());
  Click(*window.FTopBarSort[tsName2]);
  EXPECT_TRUE(window.FTopBarSort[tsName2]->Checked());
  EXPECT_EQ(FirstShownName(model), u"Program 59") << "sorted on this click, not the next";
  EXPECT_NE(window.btnTopSort->Caption().find(u"Name (Z to A)"), Text::npos) << TextToUtf8(window.btnTopSort->Caption());

  if (!window.vlistSort->Showing()) Click(*window.btnTopSort);
  Click(*window.FTopBarSort[tsName1]);
  EXPECT_EQ(FirstShownName(model), u"Program 01");
  EXPECT_NE(window.btnTopSort->Caption().find(u"Name (A to Z)"), Text::npos) << TextToUtf8(window.btnTopSort->Caption());

  // Unticking "Don't list anything from Microsoft" shows its programs at once.
  Click(*window.btnTopFilters);
  ASSERT_TRUE(window.vlistFilters->Showing());
  Click(*window.FTopBarFilters[tfNoMicrosoft]);
  EXPECT_FALSE(window.FTopBarFilters[tfNoMicrosoft]->Checked());
  EXPECT_EQ(model.CountVisible(), 60);
  EXPECT_TRUE(PumpUntil([&] { return window.lblStatusBar->Caption() == u"0 selected out of 60"; }))
      << TextToUtf8(window.lblStatusBar->Caption());
  // Past the double-click time, so that the next click is a click of its own.
  PumpUntil([] { return false; }, GetDoubleClickTime() + 100);
  if (!window.vlistFilters->Showing()) Click(*window.btnTopFilters);
  ASSERT_TRUE(window.vlistFilters->Showing());
  Click(*window.FTopBarFilters[tfNoMicrosoft]);
  EXPECT_TRUE(window.FTopBarFilters[tfNoMicrosoft]->Checked());
  EXPECT_EQ(model.CountVisible(), 54);
  EXPECT_NE(window.btnTopFilters->Caption().find(u"1 / 3"), Text::npos) << TextToUtf8(window.btnTopFilters->Caption());
}

TEST_F(MainWindowInput, KeysMoveThroughTheListAndTabThroughTheWindow) {
  TMainForm& window = Show();
  const TAppListModel& model = window.AppsList->Model();
  Click(*window.AppsList);
  PressKeys({VK_NEXT});
  EXPECT_TRUE(PumpUntil([&] { return model.ScrollPos() >= model.ViewHeight() / 2; })) << model.ScrollPos();
  PressKeys({VK_END});
  EXPECT_TRUE(PumpUntil([&] { return model.ScrollPos() == model.ScrollRange(); })) << model.ScrollPos();
  PressKeys({VK_SHIFT, VK_PRIOR});
  EXPECT_TRUE(PumpUntil([&] { return model.ScrollPos() == 0; })) << model.ScrollPos();

  // Tab leaves the search box for the top bar, and reaches the bottom buttons.
  window.edtFilterInclude->SetFocus();
  PumpUntil([] { return false; }, 100);
  PressKeys({VK_TAB});
  EXPECT_TRUE(PumpUntil([&] { return !window.edtFilterInclude->Focused(); }));
  bool reachedClose = false;
  for (int i = 0; i < 12 && !reachedClose; ++i) {
    PressKeys({VK_TAB});
    PumpUntil([] { return false; }, 100);
    reachedClose = window.btnClose->Focused();
  }
  EXPECT_TRUE(reachedClose);
}

// Whether the window's thread takes and answers a message within a few seconds.
bool Answers(ui::Control& window) {
  DWORD_PTR result = 0;
  return SendMessageTimeoutW(uitest::WindowOf(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result) != 0;
}

TEST_F(MainWindowInput, AClickOrTimerHandlerThatThrowsIsRecordedAndTheWindowStillAnswers) {
  TMainForm& window = Show();
  ui::ClearRecordedCallbackErrors();
  int clicks = 0;
  window.btnTopSort->OnClick = [&](ui::Control&) {
    ++clicks;
    throw std::runtime_error("sort failed");
  };
  Click(*window.btnTopSort);
  PumpUntil([] { return false; }, GetDoubleClickTime() + 100);
  Click(*window.btnTopSort);
  EXPECT_EQ(clicks, 2) << "the window took the second click too";
  int ticks = 0;
  {
    ui::Timer failing(&window, 20, true);
    failing.OnTimer = [&](ui::Timer&) {
      ++ticks;
      throw std::runtime_error("tick failed");
    };
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 2; })) << "a failing tick stops nothing";
  }
  const std::vector<std::u16string>& errors = ui::RecordedCallbackErrors();
  EXPECT_EQ(std::count(errors.begin(), errors.end(), u"click: sort failed"), 2);
  EXPECT_GE(std::count(errors.begin(), errors.end(), u"timer: tick failed"), 2);
  EXPECT_TRUE(Answers(window));
  const TAppListModel& model = window.AppsList->Model();
  Click(*window.AppsList);
  PressKeys({VK_END});
  EXPECT_TRUE(PumpUntil([&] { return model.ScrollPos() == model.ScrollRange(); })) << "keys still reach the list";
}

void ThrowingContextStep() { throw std::runtime_error("context step failed"); }

// The scan runs from the window's after-show timer, as at start-up; its
// failure ends in the main view with the failure said.
TEST_F(MainWindowInput, AScanThatThrowsFromTheStartUpTimerEndsInTheMainView) {
  static const TScanRow kFailing[] = {
      {u"ThrowingContextStep", TOwnGate::ogNone, TDriverGate::dgNone, 0, false, &ThrowingContextStep}};
  ui::ClearRecordedCallbackErrors();
  shown = std::make_unique<ShownMainWindow>();
  TMainForm& window = *shown->form;
  const std::span<const TScanRow> previous = SetScanRows(kFailing);
  window.Scan_Init();
  const bool ended = PumpUntil([&] { return window.FAppState == asMain && !GLOB_ScanRunning; }, 60000);
  SetScanRows(previous);
  ASSERT_TRUE(ended);
  EXPECT_EQ(window.lblFormDesc->Caption(), u"The scan did not complete. The list may be incomplete.");
  EXPECT_TRUE(window.AppsList->Visible());
  const std::vector<std::u16string>& errors = ui::RecordedCallbackErrors();
  EXPECT_NE(std::find(errors.begin(), errors.end(), u"scan: context step failed"), errors.end());
  EXPECT_TRUE(Answers(window));
}

// What an open menu showed: a thread timer finds the system's menu window,
// records the menu's shown captions and closes it.
struct OpenedMenu {
  ui::PopupMenu* Menu = nullptr;
  bool Opened = false;
  std::vector<Text> Captions;
  int Ticks = 0;
};
OpenedMenu* g_openedMenu = nullptr;

void CALLBACK OpenedMenuTick(HWND, UINT, UINT_PTR, DWORD) {
  OpenedMenu& seen = *g_openedMenu;
  ++seen.Ticks;
  HWND menu = uitest::OpenMenuWindow();
  if (menu == nullptr) return;
  if (!seen.Opened) {
    seen.Opened = true;
    for (ui::MenuItem* item : seen.Menu->ShownItems()) seen.Captions.push_back(item->Caption());
  }
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
}

// Right-clicks the window at `control` and answers what its context menu showed.
using Pump = std::function<bool(const std::function<bool()>&, DWORD)>;
OpenedMenu RightClickMenu(const Pump& pump, ui::PopupMenu& menu, ui::Control& control) {
  OpenedMenu seen;
  seen.Menu = &menu;
  g_openedMenu = &seen;
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, OpenedMenuTick);
  ClickAt(CentreOf(ScreenRectOf(control)), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  pump([&] { return seen.Ticks >= 8; }, 3000);
  KillTimer(nullptr, timer);
  g_openedMenu = nullptr;
  return seen;
}

TEST_F(MainWindowInput, TheContextMenuOpensWithTheItemsOfEachState) {
  TMainForm& window = Show();
  const Pump pump = [](const std::function<bool()>& done, DWORD ms) { return PumpUntil(done, ms); };
  const OpenedMenu main = RightClickMenu(pump, *window.PopupMenuMain, *window.AppsList);
  ASSERT_TRUE(main.Opened);
  EXPECT_EQ(main.Captions.front(), window.mnuShowalldata->Caption());
  EXPECT_EQ(main.Captions.back(), u"Exit");
  EXPECT_NE(std::find(main.Captions.begin(), main.Captions.end(), u"Save as ..."), main.Captions.end());

  const OpenedMenu summary = RightClickMenu(pump, *window.PopupMenuMain, *window.lblFormDesc);
  ASSERT_TRUE(summary.Opened);
  EXPECT_NE(std::find(summary.Captions.begin(), summary.Captions.end(), u"Copy summary to clipboard"),
            summary.Captions.end());

  // On an app-type box: "Only show" with the box's type.
  Click(*window.btnTopAppTypes);
  ASSERT_TRUE(window.pnlAppTypes->Showing());
  TKRVCheckBox& box = *window.FTopBarAppTypes[1];
  const OpenedMenu types = RightClickMenu(pump, *window.PopupMenuAppTypes, box);
  ASSERT_TRUE(types.Opened);
  EXPECT_EQ(types.Captions.back(), u"Only show: " + OnlyShowTypeName(box.Caption()));
  window.UI_HideTopPanels();

  window.FAppState = asSettings;
  window.UI_UpdateAppState();
  PumpUntil([] { return false; }, 200);
  const OpenedMenu settings = RightClickMenu(pump, *window.PopupMenuMain, *window.pnlMainParent);
  ASSERT_TRUE(settings.Opened);
  EXPECT_EQ(settings.Captions, (std::vector<Text>{u"Show installed software", u"Exit"}));

  window.FAppState = asInit;
  window.UI_UpdateAppState();
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(RightClickMenu(pump, *window.PopupMenuMain, *window.pnlMainParent).Opened) << "no menu during a scan";
}

TEST_F(MainWindowInput, RowsSelectedByMouseAndKeysShowShowData) {
  TMainForm& window = Show();
  // Wider than the virtual screen: the button needs the room of a large display.
  window.SetBounds(0, 0, 1700, 760);
  PumpUntil([] { return false; }, 300);
  EXPECT_FALSE(window.btnShowData->Visible());
  EXPECT_TRUE(window.btnFixInfo->Visible());
  const TAppListRow& first = *uitest::ShownRows(window.AppsList->Model()).front();
  uitest::PostClick(*window.AppsList, POINT{60, first.Top + first.Height / 2});
  EXPECT_TRUE(PumpUntil([&] { return window.btnShowData->Visible(); }));
  EXPECT_FALSE(window.btnFixInfo->Visible());
  uitest::PostClick(*window.AppsList, POINT{60, first.Top + first.Height / 2});
  EXPECT_TRUE(PumpUntil([&] { return !window.btnShowData->Visible(); }));
  PumpUntil([] { return false; }, GetDoubleClickTime() + 100);
  // Keys: Down focuses a row, Space selects it.
  Click(*window.AppsList);
  PressKeys({VK_DOWN});
  PumpUntil([] { return false; }, 200);
  PressKeys({VK_SPACE});
  EXPECT_TRUE(PumpUntil([&] { return window.AppsList->Model().CountSelected() > 0 && window.btnShowData->Visible(); }));
}

// Reads the system clipboard's text.
Text ClipboardText() {
  Text text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Picks a file in place of the system's save dialog.
class PickingFileDialogs : public ui::FileDialogs {
 public:
  explicit PickingFileDialogs(Text choice) : FChoice(std::move(choice)), FPrevious(ui::SetFileDialogs(this)) {}
  ~PickingFileDialogs() override { ui::SetFileDialogs(FPrevious); }
  bool ExecuteSave(ui::SaveDialog& dialog) override {
    dialog.SetFileName(FChoice);
    return true;
  }

 private:
  Text FChoice;
  ui::FileDialogs* FPrevious;
};

TEST_F(MainWindowInput, TheListGoesToAFileAndTheClipboardByItsKeys) {
  TMainForm& window = Show();
  // The first-time messages are said already.
  window.FFeatureUsed_Save = window.FFeatureUsed_Copy = true;
  // The click selects a row; Ctrl+N takes the selection away again, so all shown rows go.
  Click(*window.AppsList);
  ASSERT_TRUE(PumpUntil([&] { return window.AppsList->Model().CountSelected() == 1; }));
  PressKeys({VK_CONTROL, 'N'});
  ASSERT_TRUE(PumpUntil([&] { return window.AppsList->Model().CountSelected() == 0; }));
  PressKeys({VK_CONTROL, 'C'});
  EXPECT_TRUE(PumpUntil([] { return ClipboardText().find(u"\"Program 01\"\r\n") != Text::npos; }))
      << TextToUtf8(ClipboardText().substr(0, 200));
  const Text copied = ClipboardText();
  EXPECT_EQ(std::count(copied.begin(), copied.end(), u'\n'), 54) << "the shown rows";

  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  const Text file = Text(reinterpret_cast<const char16_t*>(temp)) + u"sweepnova-list";
  DeleteFileW(reinterpret_cast<const wchar_t*>((file + u".csv").c_str()));
  PickingFileDialogs dialogs(file);
  PressKeys({VK_CONTROL, 'S'});
  std::string bytes;
  EXPECT_TRUE(PumpUntil([&] {
    return platform::Current().files().ReadFileBytes(file + u".csv", bytes) == platform::Status::Ok;
  }));
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("\"Program 01\"\r\n"), std::string::npos) << bytes.substr(0, 200);
  DeleteFileW(reinterpret_cast<const wchar_t*>((file + u".csv").c_str()));
}

TEST_F(MainWindowInput, TheWatchdogsHostTellsTheDesktopFromAWindowInTheCorner) {
  TMainForm& window = Show();
  TMainWindowHost& host = shown->host;
  window.SetBounds(0, 0, 800, 600);
  PumpUntil([] { return false; }, 300);
  EXPECT_FALSE(host.IsDesktopAt(ui::Point{5, 5})) << "the window lies there";
  const POINT inside = CentreOf(ScreenRectOf(*window.AppsList));
  EXPECT_FALSE(host.IsDesktopAt(ui::Point{inside.x, inside.y}));
  // With the suite's own form moved out of the corner too, the desktop lies there.
  window.SetBounds(200, 200, 800, 500);
  form->SetBounds(300, 300, 640, 400);
  PumpUntil([] { return false; }, 300);
  EXPECT_TRUE(host.IsDesktopAt(ui::Point{5, 5}));
  form->SetBounds(0, 0, 640, 400);
  host.SetCursorPos(ui::Point{7, 9});
  EXPECT_EQ(host.CursorPos(), (std::optional<ui::Point>{ui::Point{7, 9}}));
}

// Last of the suite's window tests: the closed window ends the pumping.
TEST_F(MainWindowInput, AltF4ClosesTheWindow) {
  TMainForm& window = Show();
  Click(*window.AppsList);
  PressKeys({VK_MENU, VK_F4});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppClosing; }));
  EXPECT_TRUE(shown->host.Terminated());
  // The pump keeps the quit for the loop it expects, which would leave later
  // suites without timers and paint: it goes with this test.
  MSG quit;
  while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

TEST_F(MainWindowInput, RowsWriteDatesWithTheSystemsSeparator) {
  wchar_t saved[8] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, saved, 8);
  ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, L"."));
  GLOB_AppList->begin()->second->SetInstallDate(u"20260601", u"test");
  const Text id = GLOB_AppList->begin()->second->AppID();
  TMainForm& window = Show();
  const TAppListItem row = window.AppsList->Model().FindListItemByAppId(id);
  SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, saved);
  EXPECT_NE(row.AppDesc.find(u"01.06.2026"), Text::npos) << TextToUtf8(row.AppDesc);
}

}  // namespace
