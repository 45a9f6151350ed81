// The main window dragged by its title bar with real input (SendInput): the
// left and the right button move it from the bare bar, the small logo, the
// caption and the header's summary by the pointer's way; a press that does
// not move keeps the logo's and the summary's own clicks, and a double click
// on the bar still maximises and restores.
#include <gtest/gtest.h>

#include "MainWindowOnDisplay.h"
#include "ScreenPixels.h"
#include "ShownMainWindow.h"
#include "RecordingMenuTracker.h"

namespace {

using uitest::CentreOf;
using uitest::RecordingTracker;
using uitest::ScreenRectOf;
using uitest::ShownMainWindow;

struct DragButton {
  const char* Name;
  DWORD Down, Up;
};
constexpr DragButton kLeftButton{"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
constexpr DragButton kRightButton{"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP};

void SendMouseInput(DWORD flags, POINT to = {}) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // The smallest normalised place that lands on the pixel.
    const LONG width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    input.mi.dx = (to.x * 65536 + width - 1) / width;
    input.mi.dy = (to.y * 65536 + height - 1) / height;
  }
  SendInput(1, &input, sizeof(INPUT));
}

POINT CursorNow() {
  POINT at{};
  GetCursorPos(&at);
  return at;
}

class TitleBarDrag : public uitest::MainWindowOnDisplay {
 protected:
  // The window in `state`, in front, at its test place.
  TMainForm& Show(TAppState state) {
    if (!shown) {
      uitest::ListNumberedPrograms(20, 2);
      shown = std::make_unique<ShownMainWindow>();
      shown->form->UI_Init_AfterSettingsChange(false);
    }
    TMainForm& window = *shown->form;
    window.FAppState = state;
    window.UI_UpdateAppState();
    window.SetBounds(60, 40, 1000, 600);
    shown->BringToTop();
    PumpUntil([] { return false; }, 300);
    return window;
  }
  // Presses at `from`, moves the pointer by `by` in steps, releases; answers
  // the pointer's whole way.
  POINT Drag(POINT from, POINT by, const DragButton& button) {
    SetCursorPos(from.x, from.y);
    PumpUntil([] { return false; }, 100);
    const POINT start = CursorNow();
    SendMouseInput(button.Down);
    PumpUntil([] { return false; }, 100);
    for (int step = 1; step <= 4; ++step) {
      SendMouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, POINT{from.x + by.x * step / 4, from.y + by.y * step / 4});
      PumpUntil([] { return false; }, 60);
    }
    const POINT end = CursorNow();
    SendMouseInput(button.Up);
    PumpUntil([] { return false; }, 200);
    return POINT{end.x - start.x, end.y - start.y};
  }
  // A press and release where the pointer is, then time enough that the next is no double click.
  void ClickAt(POINT at, const DragButton& button) {
    SetCursorPos(at.x, at.y);
    PumpUntil([] { return false; }, 100);
    SendMouseInput(button.Down);
    SendMouseInput(button.Up);
    PumpUntil([] { return false; }, 300);
    PumpUntil([] { return false; }, GetDoubleClickTime());
  }
  static RECT Placed(TMainForm& window) {
    RECT r{};
    GetWindowRect(uitest::WindowOf(window), &r);
    return r;
  }
  // The bar's middle, where no control covers it.
  static POINT BareBar(TMainForm& window) {
    const RECT bar = ScreenRectOf(*window.pnlWindowTitle);
    return POINT{(bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2};
  }
};

TEST_F(TitleBarDrag, TheLeftAndTheRightButtonMoveTheWindowByThePointersWayFromEachPartOfTheBar) {
  RecordingTracker menus;
  struct Source {
    TAppState State;
    const char* Name;
    ui::Control* (*Control)(TMainForm&);  // nullptr: the bar itself
  };
  const Source sources[] = {
      {asInit, "bare bar", nullptr},
      {asInit, "small logo", [](TMainForm& f) -> ui::Control* { return f.imgLogoSmall; }},
      {asInit, "caption", [](TMainForm& f) -> ui::Control* { return f.lblWindowBar; }},
      {asMain, "summary", [](TMainForm& f) -> ui::Control* { return f.lblFormDesc; }},
  };
  for (const Source& source : sources) {
    for (const DragButton& button : {kLeftButton, kRightButton}) {
      SCOPED_TRACE(std::string(source.Name) + ", " + button.Name);
      TMainForm& window = Show(source.State);
      ui::Control* control = source.Control != nullptr ? source.Control(window) : nullptr;
      const POINT from = control != nullptr ? CentreOf(ScreenRectOf(*control)) : BareBar(window);
      if (control == nullptr) {
        const RECT bar = ScreenRectOf(*window.pnlWindowTitle);
        ASSERT_EQ(window.pnlWindowTitle->ControlAtPos(ui::Point{from.x - bar.left, from.y - bar.top}),
                  window.pnlWindowTitle);
      }
      const RECT before = Placed(window);
      const POINT way = Drag(from, POINT{37, 23}, button);
      ASSERT_GT(way.x, 30);
      ASSERT_GT(way.y, 15);
      const RECT after = Placed(window);
      EXPECT_EQ(after.left - before.left, way.x);
      EXPECT_EQ(after.top - before.top, way.y);
      EXPECT_EQ(after.right - after.left, before.right - before.left) << "moved, not sized";
      EXPECT_EQ(window.Left(), after.left) << "the form knows its new place";
      EXPECT_EQ(shown->host.WebsiteOpenings, 0) << "a drag is no click";
      EXPECT_EQ(menus.Tracked, 0) << "a drag opens no menu";
      EXPECT_EQ(GetCapture(), nullptr);
      // The next press starts anew: a small way back stays short of a drag.
      const RECT again = Placed(window);
      Drag(CursorNow(), POINT{-1, 1}, button);
      EXPECT_EQ(Placed(window).left, again.left);
      menus.Tracked = 0;
      shown->host.WebsiteOpenings = 0;
      PumpUntil([] { return false; }, GetDoubleClickTime());
    }
  }
}

TEST_F(TitleBarDrag, APressThatDoesNotMoveKeepsTheLogosAndTheSummarysClicksAndADoubleClickStillMaximises) {
  RecordingTracker menus;
  TMainForm& window = Show(asInit);
  const RECT before = Placed(window);
  ClickAt(CentreOf(ScreenRectOf(*window.imgLogoSmall)), kLeftButton);
  EXPECT_EQ(shown->host.WebsiteOpenings, 1) << "the logo opens the site";
  EXPECT_EQ(Placed(window).left, before.left);

  Show(asMain);
  ClickAt(CentreOf(ScreenRectOf(*window.lblFormDesc)), kRightButton);
  EXPECT_EQ(menus.Tracked, 1) << "the summary's context menu";
  EXPECT_EQ(menus.Component, window.lblFormDesc);
  EXPECT_EQ(GetCapture(), nullptr);

  // Two quick presses on the bare bar: maximised, then back.
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximise" : "restore");
    const POINT bar = BareBar(window);
    SetCursorPos(bar.x, bar.y);
    PumpUntil([] { return false; }, 100);
    for (int i = 0; i < 2; ++i) {
      SendMouseInput(MOUSEEVENTF_LEFTDOWN);
      SendMouseInput(MOUSEEVENTF_LEFTUP);
    }
    EXPECT_TRUE(PumpUntil([&] { return (IsZoomed(uitest::WindowOf(window)) != FALSE) == maximised; }));
    PumpUntil([] { return false; }, GetDoubleClickTime() + 100);
  }
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
