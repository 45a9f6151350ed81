/*
 * Drives the input router as a window's view would and checks who hears an event, in which order,
 * and what happens when a handler destroys the control, its parent or the whole form. RoutingViews
 * gives each windowed control a view with its own router; Scene builds a form, a parent and a
 * target; Drive sends one full round of input through the router of the hosting window. The
 * router's methods return whether the router still exists, and life tokens taken beforehand
 * confirm that answer. Further tests cover clicks, thrown errors, the wheel, context menus,
 * cursors and the in-house controls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/InputHandlers.h"
#include "ui/controls/ColorPanel.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/controls/KRVMenuButton.h"
#include "ui/controls/KRVWinControlButton.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "support/UiTestControls.h"
#include "ui/window/core/CallbackErrors.h"
#include "ui/window/core/ControlView.h"
#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/GraphicControl.h"
#include "ui/window/input/InputRouter.h"
#include "ui/window/input/MouseTracker.h"
#include "ui/window/input/ShortCut.h"
#include "ui/window/menus/PopupMenu.h"

namespace input_router_test {

// D is the letter of the menu item's shortcut with Ctrl. A has no shortcut and serves as an
// ordinary key.
constexpr uint16_t kKeyD = 'D';
constexpr uint16_t kKeyA = 'A';

// Views that own a router each, as the Windows views do: destroying a
// windowed control destroys its router with it.
class RoutingViews : public ui::ViewFactory {
 public:
  // Installs itself and keeps the factory it replaced, which the destructor puts back. It has to
  // be declared before the forms of a test, so that their views come from here and are gone before
  // the old factory returns.
  RoutingViews() : FPrevious(ui::SetViewFactory(this)) {}
  ~RoutingViews() override { ui::SetViewFactory(FPrevious); }

  std::unique_ptr<ui::ControlView> CreateView(ui::Control& control) override {
    return std::make_unique<View>(control);
  }
  // The cast is not checked: the control must be windowed and must already have a view made by
  // this factory.
  static ui::InputRouter& Router(ui::Control& control) { return static_cast<View*>(control.View())->Router; }

 private:
  // Ignores what the control tells it and carries just the router, so the tests play the part of
  // the system. The router lives inside the view, and so its life ends with the view's.
  struct View : ui::ControlView {
    explicit View(ui::Control& control) : Router(control) {}
    void BoundsChanged() override {}
    void VisibleChanged() override {}
    void EnabledChanged() override {}
    void TextChanged() override {}
    void ParentChanged() override {}
    void ZOrderChanged() override {}
    void Invalidate(const ui::Rect*) override {}
    void Update() override {}
    void SetFocus() override {}
    bool Focused() const override { return false; }
    void FormStyleChanged() override {}
    int32_t PixelsPerInch() override { return 96; }
    ui::InputRouter Router;
  };
  ui::ViewFactory* FPrevious;
};

class Graphic : public ui::GraphicControl {
 public:
  Graphic(ui::Control* parent, ui::Rect bounds) : ui::GraphicControl(parent) {
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }
};

using uitest::TargetKind;
using uitest::Victim;

// A form holding `parent` holding `target`, all at (10, 10) in their
// parent; the mouse works at (5, 5) inside `target`, whose window (its own
// when it is windowed, else the form's) routes it.
struct Scene {
  // A windowless target gets a windowless parent, so the form's window has to find both by
  // position. A windowed target is its own host and is addressed in its own coordinates.
  explicit Scene(TargetKind kind) {
    const bool windowedTarget = kind != TargetKind::Windowless;
    form = new ui::Form(nullptr);
    form->SetBounds(0, 0, 300, 200);
    if (windowedTarget) {
      parent = new uitest::Button(form, 100, 100);
    } else {
      parent = new Graphic(form, ui::BoundsRect(0, 0, 100, 100));
    }
    target = uitest::MakeTarget(kind, parent);
    parent->SetBounds(10, 10, 100, 100);
    host = windowedTarget ? target : form;
    // The form's point for (5, 5) inside the target is 10 for the parent, 10 for the target and 5,
    // which makes 25.
    at = windowedTarget ? ui::Point{5, 5} : ui::Point{25, 25};
    menu = new ui::PopupMenu(form);
    item = new ui::MenuItem(*menu, u"Item");
    item->SetShortCut(ui::ShortCut(kKeyD, ui::ssCtrl));
    target->SetPopupMenu(menu);
    // Views are made after the tree is complete; Router needs them.
    form->HandleNeeded();
    formLife = form->Life();
  }
  ~Scene() {
    // A handler may already have destroyed the form, and deleting it again would be an error. The
    // token can still be asked when the pointer can no longer be used.
    if (formLife.Alive()) delete form;
  }

  ui::Form* form;
  ui::LifeToken formLife;
  ui::Control* parent;
  ui::Control* target;
  ui::Control* host;
  ui::Point at;
  ui::PopupMenu* menu;
  ui::MenuItem* item;
};

using uitest::Handler;

// A handler of one step: whose it is, and whether only keys reach it.
struct StepCase {
  const char* Step;
  Handler Which;
  enum Holder { Target, Parent, Form } On;
  bool Key;  // windowless controls see no keys
};

// Each row is armed alone in a fresh scene, while Drive still runs through all its input. A row
// thus checks its own handler and also that the later steps cope with what that handler destroyed.
const StepCase kSteps[] = {
    {"mouse enter", Handler::MouseEnter, StepCase::Target, false},
    {"mouse down", Handler::MouseDown, StepCase::Target, false},
    {"mouse up", Handler::MouseUp, StepCase::Target, false},
    {"click", Handler::Click, StepCase::Target, false},
    {"double click", Handler::DblClick, StepCase::Target, false},
    {"wheel", Handler::Wheel, StepCase::Target, false},
    {"wheel offered to the parent", Handler::Wheel, StepCase::Parent, false},
    {"context menu's popup", Handler::Popup, StepCase::Target, false},
    {"context menu's item", Handler::MenuItem, StepCase::Target, false},
    {"form's key preview", Handler::KeyDown, StepCase::Form, true},
    {"key down", Handler::KeyDown, StepCase::Target, true},
    {"key up", Handler::KeyUp, StepCase::Target, true},
    {"mouse leave", Handler::MouseLeave, StepCase::Target, false},
};

// Everything the user does to the target, in order, through the host's
// router as the view calls it; stops once the router is gone, asserting
// that it says so exactly when the host went.
void Drive(Scene& scene, bool withKeys) {
  const ui::LifeToken host = scene.host->Life();
  const ui::Point at = scene.at;
  ui::Control* const hostControl = scene.host;
  auto step = [&](const std::function<bool(ui::InputRouter&)>& action) {
    // Asked before Router is, because Router reads the host's view and a destroyed host has none.
    if (!host.Alive()) return false;
    const bool alive = action(RoutingViews::Router(*hostControl));
    // The returned value has to be exact in both directions: a false while the host lives would
    // stop a view from working, and a true after its end would let it use a destroyed router.
    EXPECT_EQ(alive, host.Alive());
    return alive;
  };
  const auto left = ui::MouseButton::Left;
  bool handled = false;
  auto screen = [](ui::Control&) { return ui::Point{}; };
  // The chain of && keeps the steps in order and ends it at the first one that reports the host
  // gone. The second press is passed as a double click, which reaches the double click handler.
  step([&](ui::InputRouter& r) { return r.MouseMove(0, at); }) &&
      step([&](ui::InputRouter& r) { return r.MouseDown(left, 0, at, false); }) &&
      step([&](ui::InputRouter& r) { return r.MouseUp(left, 0, at); }) &&
      step([&](ui::InputRouter& r) { return r.MouseDown(left, 0, at, true); }) &&
      step([&](ui::InputRouter& r) { return r.MouseUp(left, 0, at); }) &&
      step([&](ui::InputRouter& r) { return r.MouseWheel(0, 120, at, true, screen, handled); }) &&
      step([&](ui::InputRouter& r) { return r.ContextMenu(&at, ui::Point{}); }) &&
      (!withKeys || step([&](ui::InputRouter& r) {
        uint16_t key = kKeyA;
        // The preview runs in the message pump; the window sees the key only when it lets it through.
        if (!ui::PreviewKeyDown(*hostControl, key, 0)) return host.Alive();
        return r.KeyDown(key, 0);
      })) &&
      (!withKeys || step([&](ui::InputRouter&) {
        uint16_t key = kKeyD;
        // The result is not needed: whether the shortcut was found shows in the item's handler,
        // and the token tells whether the host is still there.
        ui::PreviewKeyDown(*hostControl, key, ui::ssCtrl);  // the context menu's shortcut
        return host.Alive();
      })) &&
      (!withKeys || step([&](ui::InputRouter& r) {
        uint16_t key = kKeyA;
        return r.KeyUp(key, 0);
      })) &&
      step([&](ui::InputRouter& r) { return r.MouseLeave(); });
}

TEST(InputRouter, AHandlerMayDestroyItsControlItsParentOrTheFormAtEveryStep) {
  RoutingViews views;
  uitest::FirstItemTracker tracker;
  for (const auto& [kind, kindName] : uitest::kTargetKinds) {
    const bool windowed = kind != TargetKind::Windowless;
    for (const StepCase& c : kSteps) {
      for (const auto& [victim, victimName] : uitest::kVictims) {
        SCOPED_TRACE(std::string(c.Step) + " of a " + kindName + ", destroying the " + victimName);
        // Built anew for each combination, since the one before may have lost any part of its
        // tree.
        Scene scene(kind);
        ui::Control* doomed = uitest::VictimOf(victim, scene);
        // The token has to be taken while the control lives; afterwards the pointer must not be
        // followed.
        const ui::LifeToken doomedLife = doomed->Life();
        bool fired = false;
        ui::Control& holder = c.On == StepCase::Target ? *scene.target
                              : c.On == StepCase::Parent ? *scene.parent
                                                         : *scene.form;
        scene.form->SetKeyPreview(c.On == StepCase::Form);
        uitest::ArmHandler(c.Which, holder, [&] {
          if (fired) return;
          // Set before the delete, for two reasons: a second call must not delete again, and the
          // delete may destroy the control that holds this very handler, along with what it
          // captured.
          fired = true;
          delete doomed;
        });
        Drive(scene, windowed);
        // A windowless target sees no keys, so for the key steps nothing is expected to fire
        // there, and its scene is cleaned up as usual. For the others the flag proves that Drive
        // really reached the step.
        if (windowed || !c.Key) {
          EXPECT_TRUE(fired);
          EXPECT_FALSE(doomedLife.Alive());
        }
      }
    }
  }
}

TEST(InputRouter, ClicksOnlyWhatWasPressedAndReleasedAliveAndDoubleClicksInstead) {
  RoutingViews views;
  Scene scene(TargetKind::Windowless);
  std::vector<std::string> seen;
  // Lies at (200, 10) in the form, so the release at (205, 15) arrives as (5, 5) in its own
  // coordinates.
  auto* other = new Graphic(scene.form, ui::BoundsRect(200, 10, 20, 20));
  scene.target->OnClick = [&](ui::Control&) { seen.push_back("click"); };
  scene.target->OnDblClick = [&](ui::Control&) { seen.push_back("double"); };
  scene.target->OnMouseDown = [&](ui::Control&, ui::MouseButton, ui::ShiftState shift, int32_t x, int32_t y) {
    seen.push_back("down " + std::to_string(x) + "," + std::to_string(y) + ((shift & ui::ssDouble) ? " double" : ""));
  };
  other->OnMouseUp = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t x, int32_t y) {
    seen.push_back("up elsewhere " + std::to_string(x) + "," + std::to_string(y));
  };
  other->OnClick = [&](ui::Control&) { seen.push_back("click elsewhere"); };
  ui::InputRouter& router = RoutingViews::Router(*scene.form);
  const auto left = ui::MouseButton::Left;
  ASSERT_TRUE(router.MouseDown(left, 0, scene.at, false));
  ASSERT_TRUE(router.MouseUp(left, 0, scene.at));
  ASSERT_TRUE(router.MouseDown(left, 0, scene.at, true));
  ASSERT_TRUE(router.MouseUp(left, 0, scene.at));
  // Released over another control: that one hears the release, nobody clicks.
  ASSERT_TRUE(router.MouseDown(left, 0, scene.at, false));
  ASSERT_TRUE(router.MouseUp(left, 0, ui::Point{205, 15}));
  // A release without a press (it went down in another window) is nobody's.
  ASSERT_TRUE(router.MouseUp(left, 0, scene.at));
  ASSERT_TRUE(router.MouseDown(ui::MouseButton::Right, 0, scene.at, false));
  ASSERT_TRUE(router.MouseUp(ui::MouseButton::Right, 0, scene.at));
  // The double click comes before its own press, and its release adds no second click. Releasing
  // over the other control gives it the release but clicks neither, and the right button presses
  // without clicking.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 5,5", "click", "double", "down 5,5 double", "down 5,5",
                                            "up elsewhere 5,5", "down 5,5"}));
}

// A box's release handler applies the box's new state, so the click that
// toggles it must have run by then.
TEST(InputRouter, ClicksBeforeItTellsTheRelease) {
  RoutingViews views;
  // Both kinds are tried because the windowless target is routed by the form's window and the
  // windowed one by its own.
  for (TargetKind kind : {TargetKind::Windowless, TargetKind::Windowed}) {
    Scene scene(kind);
    std::vector<std::string> seen;
    scene.target->OnClick = [&](ui::Control&) { seen.push_back("click"); };
    scene.target->OnMouseUp = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) {
      seen.push_back("up");
    };
    ui::InputRouter& router = RoutingViews::Router(*scene.host);
    ASSERT_TRUE(router.MouseDown(ui::MouseButton::Left, 0, scene.at, false));
    ASSERT_TRUE(router.MouseUp(ui::MouseButton::Left, 0, scene.at));
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "up"}));
  }
}

// An error of a handler must not leave the router: under the system it would
// cross its frames and end the program. It is recorded, and routing goes on.
TEST(InputRouter, AHandlerThatThrowsIsRecordedAndTheRouterGoesOn) {
  RoutingViews views;
  Scene scene(TargetKind::Windowless);
  int clicks = 0;
  scene.target->OnMouseDown = [](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) {
    throw std::runtime_error("down failed");
  };
  scene.target->OnClick = [&](ui::Control&) {
    ++clicks;
    throw std::runtime_error("click failed");
  };
  // The record is kept outside the test, so errors left by earlier tests would otherwise show up
  // in the comparison.
  ui::ClearRecordedCallbackErrors();
  ui::InputRouter& router = RoutingViews::Router(*scene.form);
  const auto left = ui::MouseButton::Left;
  for (int round = 0; round < 2; ++round) {
    // True although the handler threw: the answer is about the router's life and not about the
    // handler's success. The second round shows that the error left no state behind that blocks
    // the next press.
    EXPECT_TRUE(router.MouseDown(left, 0, scene.at, false));
    EXPECT_TRUE(router.MouseUp(left, 0, scene.at));
  }
  EXPECT_EQ(clicks, 2) << "the press that threw still leads to its click";
  EXPECT_EQ(ui::RecordedCallbackErrors(), (std::vector<std::u16string>{u"mouse down: down failed", u"click: click failed",
                                                                      u"mouse down: down failed", u"click: click failed"}));
}

TEST(InputRouter, TheWheelGoesUpTheParentsUntilOneTakesIt) {
  RoutingViews views;
  Scene scene(TargetKind::Windowless);
  std::vector<std::string> seen;
  auto offer = [&](const char* name, bool take) {
    // The name and the answer are captured by value because they are parameters of the outer
    // lambda and end when it returns; the list outlives the handlers' use and is captured by
    // reference.
    return [&seen, name, take](ui::Control&, ui::ShiftState, int32_t delta, ui::Point, bool& handled) {
      seen.push_back(name + std::to_string(delta));
      handled = take;
    };
  };
  scene.target->OnMouseWheel = offer("target ", false);
  scene.parent->OnMouseWheel = offer("parent ", true);
  // Would take the wheel too, but is not reached while bubbling, since the parent already took it.
  scene.form->OnMouseWheel = offer("form ", true);
  bool handled = false;
  auto screen = [](ui::Control&) { return ui::Point{}; };
  ASSERT_TRUE(RoutingViews::Router(*scene.form).MouseWheel(0, -120, scene.at, true, screen, handled));
  EXPECT_TRUE(handled);
  EXPECT_EQ(seen, (std::vector<std::string>{"target -120", "parent -120"}));
  // Without bubbling only the host is asked.
  seen.clear();
  ASSERT_TRUE(RoutingViews::Router(*scene.form).MouseWheel(0, 120, ui::Point{250, 150}, false, screen, handled));
  EXPECT_EQ(seen, (std::vector<std::string>{"form 120"}));
}

TEST(InputRouter, TheContextMenuIsTheOneUnderTheMouseOrTheHostsFromTheKeyboard) {
  RoutingViews views;
  Scene scene(TargetKind::Windowless);
  ui::PopupMenu formMenu(nullptr);
  new ui::MenuItem(formMenu, u"Form item");
  scene.form->SetPopupMenu(&formMenu);
  std::vector<std::string> seen;
  scene.menu->OnPopup = [&](ui::PopupMenu& menu) { seen.push_back(menu.PopupComponent() == scene.target ? "target" : "?"); };
  formMenu.OnPopup = [&](ui::PopupMenu& menu) { seen.push_back(menu.PopupComponent() == scene.form ? "form" : "?"); };
  ui::InputRouter& router = RoutingViews::Router(*scene.form);
  ASSERT_TRUE(router.ContextMenu(&scene.at, ui::Point{}));
  // No point means the menu was asked for from the keyboard, so the form's own menu opens although
  // the target has one as well.
  ASSERT_TRUE(router.ContextMenu(nullptr, ui::Point{}));
  EXPECT_EQ(seen, (std::vector<std::string>{"target", "form"}));
  // The menu is declared after the scene and is destroyed before it, so the form must let go of it
  // first.
  scene.form->SetPopupMenu(nullptr);
}

// What asks for a pointer in a form holding a panel holding two overlapping
// controls, `top` over `below`; the mouse is over both.
struct PointerCase {
  const char* Name;
  ui::TCursor Form, Panel, Below, Top;
  // The rows switch the panel or the upper control off, or hide the upper one, to see where the
  // search goes next. A disabled panel hides its children from the search too, so the form's arrow
  // wins although the three below ask for the hand.
  bool PanelEnabled, TopEnabled, TopVisible;
  ui::TCursor Expected;
};

constexpr ui::TCursor D = ui::crDefault, A = ui::crArrow, H = ui::crHandPoint;

const PointerCase kPointers[] = {
    {"nobody asks", D, D, D, D, true, true, true, D},
    {"the control under the mouse", D, D, D, H, true, true, true, H},
    {"its holder's when it asks for none", A, H, D, D, true, true, true, H},
    {"the host's when none below asks", H, D, D, D, true, true, true, H},
    {"the deepest wins", H, H, D, A, true, true, true, A},
    {"a disabled control leaves it to the one beneath", D, D, A, H, true, false, true, A},
    {"a hidden one too", D, D, A, H, true, true, false, A},
    {"a disabled holder passes over what it holds", A, H, H, H, false, true, true, A},
    {"the same with nothing above it asking", D, H, H, H, false, true, true, D},
};

TEST(InputRouter, ThePointerIsTheDeepestEnabledControlsThatAsksForOne) {
  for (const PointerCase& c : kPointers) {
    SCOPED_TRACE(c.Name);
    ui::Form form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    auto* panel = new Graphic(&form, ui::BoundsRect(10, 10, 100, 100));
    auto* below = new Graphic(panel, ui::BoundsRect(10, 10, 50, 50));
    // Has the same bounds as the control below and is created after it, so it lies on top. In the
    // form both cover (20, 20) to (70, 70), which holds the point (25, 25).
    auto* top = new Graphic(panel, ui::BoundsRect(10, 10, 50, 50));
    form.SetCursor(c.Form);
    panel->SetCursor(c.Panel);
    below->SetCursor(c.Below);
    top->SetCursor(c.Top);
    panel->SetEnabled(c.PanelEnabled);
    top->SetEnabled(c.TopEnabled);
    top->SetVisible(c.TopVisible);
    // Made directly on the form: looking up a cursor needs no view, so this test installs no
    // factory.
    const ui::InputRouter router(form);
    EXPECT_EQ(router.CursorAt(ui::Point{25, 25}), c.Expected);
    // Outside the panel only the form asks.
    EXPECT_EQ(router.CursorAt(ui::Point{250, 150}), c.Form);
  }
}

TEST(InputRouter, AWindowedChildsPointerIsItsOwnWindows) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.SetCursor(ui::crArrow);
  auto* panel = new ui::CustomPanel(&form);
  panel->SetBounds(10, 10, 100, 100);
  panel->SetParent(&form);
  auto* logo = new Graphic(panel, ui::BoundsRect(10, 10, 50, 50));
  logo->SetCursor(ui::crHandPoint);
  // The form's window is not asked over its windowed child, nor the child beyond itself.
  EXPECT_EQ(ui::InputRouter(form).CursorAt(ui::Point{25, 25}), ui::crArrow);
  // The panel's router works in the panel's coordinates: (15, 15) is over the logo and (80, 80) is
  // beside it. There the panel asks for nothing, and the answer is the default instead of the
  // form's arrow.
  const ui::InputRouter router(*panel);
  EXPECT_EQ(router.CursorAt(ui::Point{15, 15}), ui::crHandPoint);
  EXPECT_EQ(router.CursorAt(ui::Point{80, 80}), ui::crDefault);
}

// The controls that add to an input handler of the base do nothing of their
// own once the handler destroyed them.
TEST(InputRouter, InHouseControlsStopWhenTheirOwnHandlerDestroyedThem) {
  using Make = ui::Control* (*)(ui::Form& form);
  // Each lambda captures nothing and names its return type, so that all of them fit one plain
  // function pointer although they create different classes.
  const std::pair<const char*, Make> makers[] = {
      {"glyph button", [](ui::Form& f) -> ui::Control* { return new TKRVGlyphButton(&f); }},
      {"caption button", [](ui::Form& f) -> ui::Control* { return new TKRVWinControlButton(&f); }},
      {"check box", [](ui::Form& f) -> ui::Control* { return new TKRVCheckBox(&f); }},
      {"menu button", [](ui::Form& f) -> ui::Control* { return new TKRVMenuButton(&f); }},
      {"colour panel", [](ui::Form& f) -> ui::Control* { return new TColorPanel(&f); }},
      {"message dialog",
       [](ui::Form&) -> ui::Control* { return new ui::MessageDialogForm(u"?", ui::mtConfirmation, ui::mbYesNoCancel, {}); }},
  };
  // These call the control's methods directly, without a router. The code that runs after the
  // handler returns is then the control's own, and it may no longer touch its members.
  const std::pair<Handler, void (*)(ui::Control&)> steps[] = {
      {Handler::MouseEnter, [](ui::Control& c) { c.MouseEnter(); }},
      {Handler::MouseLeave, [](ui::Control& c) { c.MouseLeave(); }},
      {Handler::MouseDown, [](ui::Control& c) { c.MouseDown(ui::MouseButton::Left, 0, 5, 5); }},
      {Handler::MouseUp, [](ui::Control& c) { c.MouseUp(ui::MouseButton::Left, 0, 5, 5); }},
      {Handler::Click, [](ui::Control& c) { c.Click(); }},
      {Handler::KeyDown, [](ui::Control& c) {
         uint16_t key = ' ';
         c.KeyDown(key, 0);
       }},
  };
  for (const auto& [name, make] : makers) {
    for (const auto& [handler, call] : steps) {
      SCOPED_TRACE(std::string(name) + ", handler " + std::to_string(static_cast<int>(handler)));
      ui::Form form(nullptr);
      ui::Control* control = make(form);
      // The message dialog is a form itself and stays without a parent; the other controls go onto
      // the test's form.
      control->SetParent(control == &form || dynamic_cast<ui::Form*>(control) != nullptr ? nullptr : &form);
      const ui::LifeToken life = control->Life();
      uitest::ArmHandler(handler, *control, [control] { delete control; });
      call(*control);
      EXPECT_FALSE(life.Alive());
    }
  }
}

// Handlers that are no input steps but run inside them: an edit's change and
// a form's close query.
TEST(InputRouter, ChangeAndCloseHandlersMayDestroyTheirControl) {
  RoutingViews views;
  for (const auto& [victim, victimName] : uitest::kVictims) {
    SCOPED_TRACE(victimName);
    Scene scene(TargetKind::Edit);
    ui::Control* doomed = uitest::VictimOf(victim, scene);
    const ui::LifeToken life = doomed->Life();
    // The cast holds because the scene was built with the edit kind. The handler destroys the
    // control while the call on the next line is still running inside it.
    static_cast<ui::Edit*>(scene.target)->OnChange = [doomed](ui::Control&) { delete doomed; };
    static_cast<ui::Edit*>(scene.target)->TextEditedInView(u"typed");
    EXPECT_FALSE(life.Alive());
  }
  Scene scene(TargetKind::Windowless);
  scene.form->Show();
  // Close has to notice that the form went away during its own question and must not go on to
  // close it. The scene's destructor then finds the token dead and deletes nothing.
  scene.form->OnCloseQuery = [&](ui::Form& form, bool&) { delete &form; };
  scene.form->Close();
  EXPECT_FALSE(scene.formLife.Alive());
}

}  // namespace input_router_test
