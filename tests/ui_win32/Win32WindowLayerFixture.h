#pragma once
// The suite every on-display test of the window layer shares: one shown
// form (showing a top-level window costs Wine seconds), a pump that waits
// for a condition, snapshots of what a control's window paints, and pixel
// checks with a per-channel tolerance. Test files name it with TEST_F, so
// all of them run in one suite with one form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

#include "ListInput.h"

#include "ui/window/core/Form.h"
#include "ui/window/win32/Win32Application.h"
#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32ControlView.h"

namespace uitest {

class Win32WindowLayer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app = new ui::win32::Application();
    form = new ui::Form(nullptr);
    form->SetBounds(0, 0, 640, 400);
    form->SetColor(ui::Rgb(30, 30, 30));
    form->Show();
  }
  static void TearDownTestSuite() {
    delete form;
    delete app;
    app = nullptr;
  }
  void TearDown() override {
    while (form->ControlCount() > 0) delete form->Controls(0);
    form->OnKeyDown = nullptr;
    form->SetKeyPreview(false);
  }

  // Pumps until `done` holds or `ms` pass.
  static bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000) { return PumpMessagesUntil(*app, done, ms); }

  // What the window of `control` shows, painted through its window procedure.
  static std::unique_ptr<ui::win32::Win32Canvas> Snapshot(ui::Control& control) {
    auto canvas = std::make_unique<ui::win32::Win32Canvas>(control.Width(), control.Height());
    SendMessageW(ui::win32::Win32ControlView::HandleOf(control), WM_PRINTCLIENT,
                 reinterpret_cast<WPARAM>(canvas->DC()), PRF_CLIENT);
    return canvas;
  }

  static ui::Rect WindowBounds(ui::Control& control) {
    HWND window = ui::win32::Win32ControlView::HandleOf(control);
    RECT r{};
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return ui::Rect{r.left, r.top, r.right, r.bottom};
  }

  inline static ui::win32::Application* app = nullptr;
  inline static ui::Form* form = nullptr;
};

struct PixelCase {
  ui::Point At;
  TColor Expected;
  int Tolerance;  // per channel
  const char* What;
};

inline void ExpectPixels(ui::Canvas& canvas, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    const TColor actual = canvas.Pixel(c.At);
    const int dr = std::abs(ui::RedOf(actual) - ui::RedOf(c.Expected));
    const int dg = std::abs(ui::GreenOf(actual) - ui::GreenOf(c.Expected));
    const int db = std::abs(ui::BlueOf(actual) - ui::BlueOf(c.Expected));
    EXPECT_LE(std::max({dr, dg, db}), c.Tolerance)
        << c.What << " at " << c.At.X << "," << c.At.Y << ": actual " << std::hex << actual << ", expected " << c.Expected;
  }
}

}  // namespace uitest
