// The main window's keys pressed for real (SendInput), page by page, and
// after a message box: the window keeps the keyboard when the box closes.
#include <gtest/gtest.h>

#include <algorithm>

#include "MainWindowOnDisplay.h"
#include "OwnMessageBox.h"
#include "RealInput.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "platform/Network.h"
#include "ui/pages/fixer/FixInfoForm.h"
#include "ui/pages/monitor/NewAppForm.h"
#include "ui/pages/datareview/ShowDataForm.h"
#include "ui/window/input/FocusOrder.h"

namespace {

using uitest::CentreOf;
using uitest::ClickAt;
using uitest::PressKeys;
using uitest::ScreenRectOf;
using uitest::ShownMainWindow;
using uitest::WindowOf;

// No transport reaches anything, at once.
class NoNetwork : public platform::Network {
 public:
  bool SecureGet(std::u16string_view, std::u16string_view, std::u16string_view, const platform::ChunkSink&) override {
    return false;
  }
  bool OpenUrl(std::u16string_view, std::u16string_view, platform::ProxyMode, uint32_t,
               const platform::ChunkSink&) override {
    return false;
  }
  bool UrlDownloadToFile(std::u16string_view, std::u16string_view) override { return false; }
  bool HttpClientGet(std::u16string_view, std::string&) override { return false; }
  void OpenInBrowser(std::u16string_view) override {}
};

// Answers the next message box with Enter, typed as a user would, from a
// thread timer: the box's own loop runs inside the handler that showed it.
struct BoxAnswer {
  bool Seen = false;
  Text Owner;  // "main" when the box belongs to the main window
};
BoxAnswer* g_answer = nullptr;
HWND g_mainWindow = nullptr;

void CALLBACK AnswerBoxTick(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = uitest::OwnMessageBox();
  if (box == nullptr || g_answer == nullptr || g_answer->Seen || GetForegroundWindow() != box) return;
  g_answer->Seen = true;
  g_answer->Owner = GetWindow(box, GW_OWNER) == g_mainWindow ? u"main" : u"other";
  PressKeys({VK_RETURN});
}

class MainWindowKeys : public uitest::MainWindowOnDisplay {
 protected:
  void SetUp() override { uitest::ListNumberedPrograms(12, 2); }
  TMainForm& Show() {
    shown = std::make_unique<ShownMainWindow>();
    shown->ShowList();
    shown->BringToTop();
    PumpUntil([] { return false; }, 300);
    return *shown->form;
  }
  void Click(ui::Control& control) {
    ClickAt(CentreOf(ScreenRectOf(control)));
    PumpUntil([] { return false; }, 300);
  }
};

TEST_F(MainWindowKeys, TheWindowKeepsTheKeyboardAfterAMessageBox) {
  TMainForm& window = Show();
  NoNetwork none;
  platform::Network* previous = platform::SetCurrentNetwork(&none);
  BoxAnswer answer;
  g_answer = &answer;
  g_mainWindow = WindowOf(window);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerBoxTick);
  // The update check, from the footer of the scan's wait, fails and says so in a message box.
  window.FAppState = asInit;
  window.UI_UpdateAppState();
  PumpUntil([] { return false; }, 200);
  Click(*window.lblFooter);
  PumpUntil([&] { return answer.Seen && uitest::OwnMessageBox() == nullptr; }, 10000);
  KillTimer(nullptr, timer);
  g_answer = nullptr;
  platform::SetCurrentNetwork(previous);
  ASSERT_TRUE(answer.Seen);
  EXPECT_EQ(answer.Owner, u"main");
  EXPECT_EQ(GetForegroundWindow(), WindowOf(window));

  window.FAppState = asMain;
  window.UI_UpdateAppState();
  PumpUntil([] { return false; }, 200);

  PressKeys({VK_F10});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asSettings; })) << "F10 opens the settings";
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asMain; })) << "Esc leaves them";
}

// The data review from the list: Tab walks its controls in reading order to
// its Close button, and Enter presses the focused button. Esc leaves the
// monitor's and the fixer's pages.
TEST_F(MainWindowKeys, TabWalksTheReviewAndEscLeavesEveryPage) {
  TMainForm& window = Show();
  window.AppsList->Model().SelectAll();
  window.btnShowData->Click();
  ASSERT_TRUE(PumpUntil([&] { return window.FAppState == asInfo && shown->showData.Showing(); }, 5000));

  TShowDataForm& review = shown->showData;
  EXPECT_FALSE(review.imgSearch->Picture().Pixels.empty()) << "the search bar's magnifier";
  const std::vector<ui::Control*> order = ui::FocusOrder(review);
  std::vector<ui::Control*> reached;
  for (int i = 0; i < 12 && !review.btnClose->Focused(); ++i) {
    PressKeys({VK_TAB});
    PumpUntil([] { return false; }, 100);
    for (ui::Control* c : order)
      if (c->Focused() && std::find(reached.begin(), reached.end(), c) == reached.end()) reached.push_back(c);
  }
  ASSERT_TRUE(review.btnClose->Focused()) << reached.size() << " control(s) reached";
  EXPECT_GE(reached.size(), 3u);
  EXPECT_TRUE(std::is_sorted(reached.begin(), reached.end(), [&](ui::Control* a, ui::Control* b) {
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
  })) << "in reading order";
  PressKeys({VK_RETURN});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asMain; })) << "Enter pressed the focused Close";

  window.btnInstallnew->Click();
  ASSERT_TRUE(PumpUntil([&] { return window.FAppState == asInstall && shown->newApps.Showing(); }));
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asMain; })) << "Esc leaves the monitor";

  window.FAppState = asFix;
  window.UI_UpdateAppState();
  ASSERT_TRUE(PumpUntil([&] { return shown->fix.Showing(); }));
  PumpUntil([] { return false; }, 400);  // past the Escape before
  PressKeys({VK_ESCAPE});
  EXPECT_TRUE(PumpUntil([&] { return window.FAppState == asMain && !shown->fix.Showing(); })) << "Esc leaves the fixer";
}

}  // namespace
