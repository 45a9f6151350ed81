// Controls destroyed by their own handlers, through real window messages: a
// handler at every step of the mouse and the keys destroys its control, the
// panel holding it or the whole form, for windowless controls, our own
// windows and the platform's edits, lists and combo boxes; the windows go and
// nothing touches them afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Win32WindowLayerFixture.h"
#include "support/InputHandlers.h"
#include "support/UiTestControls.h"
#include "ui/window/core/Form.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/win32/Win32ControlView.h"

namespace input_destruction_test {

using ui::win32::Win32ControlView;

using uitest::TargetKind;
using uitest::Victim;

// A form of its own (never shown, so that it costs no top-level window
// animation) with a panel holding the target.
struct Scene {
  explicit Scene(TargetKind kind) {
    form = new ui::Form(nullptr);
    form->SetBounds(0, 0, 300, 200);
    form->HandleNeeded();
    formLife = form->Life();
    parent = new uitest::Button(form, 200, 100);
    parent->SetBounds(10, 10, 200, 100);
    target = uitest::MakeTarget(kind, parent);
    window = Win32ControlView::HandleOf(kind == TargetKind::Windowless ? *parent : *target);
    at = kind == TargetKind::Windowless ? POINT{15, 15} : POINT{5, 5};
    menu = new ui::PopupMenu(form);
    new ui::MenuItem(*menu, u"Item");
    target->SetPopupMenu(menu);
  }
  ~Scene() {
    if (formLife.Alive()) delete form;
  }

  ui::Form* form;
  ui::LifeToken formLife;
  ui::Control* parent;
  ui::Control* target;
  ui::PopupMenu* menu;
  HWND window;  // where the messages go
  POINT at;     // in its client area
};

using uitest::Handler;

struct StepCase {
  const char* Step;
  Handler Which;
  bool OursOnly;  // the platform's controls keep these messages to themselves
  bool Key;       // windowless controls see no keys
  std::vector<UINT> Messages;
};

const StepCase kSteps[] = {
    {"mouse enter", Handler::MouseEnter, false, false, {WM_MOUSEMOVE}},
    {"mouse down", Handler::MouseDown, false, false, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"mouse up", Handler::MouseUp, false, false, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"right mouse up", Handler::MouseUp, false, false, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
    {"click", Handler::Click, false, false, {WM_LBUTTONDOWN, WM_LBUTTONUP}},
    {"double click", Handler::DblClick, true, false, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
    {"wheel", Handler::Wheel, false, false, {WM_MOUSEWHEEL}},
    {"context menu's popup", Handler::Popup, true, false, {WM_CONTEXTMENU}},
    {"context menu's item", Handler::MenuItem, true, false, {WM_RBUTTONDOWN, WM_RBUTTONUP}},
    {"key down", Handler::KeyDown, false, true, {WM_KEYDOWN, WM_KEYUP}},
    {"key up", Handler::KeyUp, false, true, {WM_KEYDOWN, WM_KEYUP}},
    {"mouse leave", Handler::MouseLeave, false, false, {WM_MOUSEMOVE, WM_MOUSELEAVE}},
};

// Sends `message` as the system would, while the window lasts.
void Send(Scene& scene, UINT message) {
  if (!IsWindow(scene.window)) return;
  POINT screen = scene.at;
  ClientToScreen(scene.window, &screen);
  const LPARAM client = MAKELPARAM(scene.at.x, scene.at.y);
  switch (message) {
    case WM_MOUSEWHEEL:
      SendMessageW(scene.window, message, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
      break;
    case WM_CONTEXTMENU:
      SendMessageW(scene.window, message, reinterpret_cast<WPARAM>(scene.window), MAKELPARAM(screen.x, screen.y));
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      SendMessageW(scene.window, message, 'A', message == WM_KEYUP ? 0xC0000001 : 1);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SendMessageW(scene.window, message, MK_LBUTTON, client);
      break;
    case WM_RBUTTONDOWN:
      SendMessageW(scene.window, message, MK_RBUTTON, client);
      break;
    default:
      SendMessageW(scene.window, message, 0, client);
      break;
  }
}

TEST_F(Win32WindowLayer, AHandlerMayDestroyItsControlItsParentOrTheFormAtEveryStep) {
  uitest::FirstItemTracker tracker;
  for (const auto& [kind, kindName] : uitest::kTargetKinds) {
    const bool native = uitest::IsPlatformControl(kind);
    for (const StepCase& c : kSteps) {
      if ((native && c.OursOnly) || (kind == TargetKind::Windowless && c.Key)) continue;
      for (const auto& [victim, victimName] : uitest::kVictims) {
        SCOPED_TRACE(std::string(c.Step) + " of a " + kindName + ", destroying the " + victimName);
        Scene scene(kind);
        ui::Control* doomed = uitest::VictimOf(victim, scene);
        const ui::LifeToken doomedLife = doomed->Life();
        HWND doomedWindow = Win32ControlView::HandleOf(victim == Victim::Target && kind == TargetKind::Windowless
                                                           ? *scene.parent
                                                           : *doomed);
        bool fired = false;
        uitest::ArmHandler(c.Which, *scene.target, [&] {
          if (fired) return;
          fired = true;
          delete doomed;
        });
        for (UINT message : c.Messages) Send(scene, message);
        app->ProcessMessages();
        EXPECT_TRUE(fired);
        EXPECT_FALSE(doomedLife.Alive());
        // A windowless control leaves its panel's window in place.
        EXPECT_EQ(IsWindow(doomedWindow) != FALSE, victim == Victim::Target && kind == TargetKind::Windowless);
      }
    }
  }
}

TEST_F(Win32WindowLayer, AFormPreviewThatDestroysTheFocusedControlEndsTheKey) {
  for (const auto& [victim, victimName] : uitest::kVictims) {
    SCOPED_TRACE(victimName);
    Scene scene(TargetKind::Edit);
    ui::Control* doomed = uitest::VictimOf(victim, scene);
    const ui::LifeToken doomedLife = doomed->Life();
    scene.form->SetKeyPreview(true);
    scene.form->OnKeyDown = [&](ui::Control&, uint16_t&, ui::ShiftState) {
      scene.form->OnKeyDown = nullptr;
      delete doomed;
    };
    bool reachedControl = false;
    if (victim != Victim::Target) scene.target->OnKeyDown = [&](ui::Control&, uint16_t&, ui::ShiftState) { reachedControl = true; };
    // Through the message pump, where the preview runs.
    PostMessageW(scene.window, WM_KEYDOWN, 'A', 1);
    app->ProcessMessages();
    EXPECT_FALSE(doomedLife.Alive());
    EXPECT_FALSE(reachedControl);
    EXPECT_FALSE(IsWindow(scene.window));
  }
}

}  // namespace input_destruction_test
