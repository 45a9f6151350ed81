// The glyph button on a (virtual) display: the mouse's hover, press and
// leave drive its colour transitions on a real window, in the command
// buttons' light and dark colours, and keys leave its look alone.
#include <gtest/gtest.h>

#include <set>

#include "Win32WindowLayerFixture.h"
#include "ui/controls/BlendColor.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/formkit/ButtonLook.h"
#include "ui/formkit/ColorScheme.h"

namespace {

using ui::win32::Win32ControlView;
using uitest::ExpectPixels;
using uitest::Win32WindowLayer;

// The colours of one button in one scheme. Focus and FocusBorder are those under the mouse, Click
// the face while pressed.
struct ButtonScheme {
  const char* Name;
  TColor Face, Focus, Click, Border, FocusBorder, Text;
};

// The large command buttons' colours, from the main window's palettes; the
// hover face is the face lightened by 10.
ButtonScheme SchemeOf(const char* name, const TUIPalette& p) {
  // The values fill ButtonScheme by position, so this order must follow the order of its fields.
  return {name, p.Button, Color_Lighten(p.Button, 10), p.ButtonClick, p.ButtonBorder, p.ButtonFocusBorder, p.Text};
}
// Tests pick from this array by index: 0 is light and 1 is dark.
const ButtonScheme kButtonSchemes[] = {SchemeOf("light", UI_Palette(false)), SchemeOf("dark", UI_Palette(true))};

// Builds the button that the fade, double click and key tests share. Its 160 by 38 size and its
// step counts are repeated as numbers in those tests and in ExpectLook, so they have to change
// together.
TKRVGlyphButton* CommandButton(ui::Control* parent, const ButtonScheme& scheme) {
  auto* button = new TKRVGlyphButton(parent);
  button->SetParent(parent);
  button->BeginUpdate();
  button->SetBounds(20, 20, 160, 38);
  button->SetColor(scheme.Face);
  button->SetFocusColor(scheme.Focus);
  button->SetClickColor(scheme.Click);
  button->SetBorderColor(scheme.Border);
  button->SetFocusBorderColor(scheme.FocusBorder);
  // Pressed and hovered share a border colour, which is why the tests expect FocusBorder for both.
  button->SetClickBorderColor(scheme.FocusBorder);
  button->SetBorderWidth(1);
  button->SetAlignment(taCenter);
  button->FadeInSteps = 5;
  button->FadeInStepDelay = 10;
  button->FadeOutSteps = 5;
  button->FadeOutStepDelay = 20;
  button->ClickSteps = 3;
  button->ClickStepDelay = 10;
  ui::Font font = button->GetFont();
  font.Color = scheme.Text;
  button->SetFont(font);
  button->SetCaption(u"Close");
  button->EndUpdate();
  return button;
}

// Face and border at rest: the border's one pixel, and the face beside the caption.
void ExpectLook(ui::Canvas& shot, TColor face, TColor border, const char* what) {
  // On a 160 by 38 button these are the middle of the left edge, the bottom right corner, and a
  // point inside the border but left of the centred caption.
  ExpectPixels(shot, {{{0, 19}, border, 0, what}, {{159, 37}, border, 0, what}, {{4, 19}, face, 0, what}});
}

// Follows one button through a whole visit of the mouse. Each stage waits for its own direction
// and for the transition to end before a snapshot, as a picture taken earlier would show a blended
// colour.
TEST_F(Win32WindowLayer, GlyphButtonFadesThroughHoverPressAndLeaveInBothSchemes) {
  for (const ButtonScheme& scheme : kButtonSchemes) {
    SCOPED_TRACE(scheme.Name);
    TKRVGlyphButton* button = CommandButton(form, scheme);
    int clicks = 0;
    button->OnClick = [&](ui::Control&) { ++clicks; };
    ExpectLook(*Snapshot(*button), scheme.Face, scheme.Border, "at rest");

    HWND window = Win32ControlView::HandleOf(*button);
    POINT screen{80, 19};
    ClientToScreen(window, &screen);
    SetCursorPos(screen.x, screen.y);
    PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(80, 19));
    // Every face shown on the way is one of the fade's steps.
    std::set<TColor> steps;
    // Both ends are included, which gives six colours for five steps: step 0 is the resting face,
    // seen until the first tick, and step 5 the full hover face.
    for (int s = 0; s <= 5; ++s) steps.insert(BlendColor(scheme.Face, scheme.Focus, s, 5));
    std::set<TColor> seen;
    ASSERT_TRUE(PumpUntil([&] {
      // The face is sampled each time the condition is tested, so quick steps may be missed. The
      // check after the wait therefore asks that every colour seen is a step, not that every step
      // was seen.
      seen.insert(button->FaceColor());
      // Transitioning is also false before the posted move is handled, so the direction and the
      // step have to be right as well.
      return button->Direction() == gdHoverIn && button->FadeStep() == 5 && !button->Transitioning();
    }));
    for (TColor c : seen) EXPECT_TRUE(steps.count(c) == 1) << std::hex << c;
    ExpectLook(*Snapshot(*button), scheme.Focus, scheme.FocusBorder, "hovered");

    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 19));
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdPress && !button->Transitioning(); }));
    ExpectLook(*Snapshot(*button), scheme.Click, scheme.FocusBorder, "pressed");
    // The cursor is still over the button, so the release leads back to the hover face and not to
    // the resting one.
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(80, 19));
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdRelease && !button->Transitioning(); }));
    EXPECT_EQ(clicks, 1);
    ExpectLook(*Snapshot(*button), scheme.Focus, scheme.FocusBorder, "released under the mouse");

    // The cursor really moves away before the leave message is posted, so the two agree. It also
    // keeps the next scheme's button, made at the same place, from starting under the mouse.
    SetCursorPos(0, 0);
    PostMessageW(window, WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdHoverOut && !button->Transitioning(); }));
    // Steps count up in this direction too: 5 is FadeOutSteps, reached at the resting face.
    EXPECT_EQ(button->FadeStep(), 5);
    ExpectLook(*Snapshot(*button), scheme.Face, scheme.Border, "left");
    delete button;
  }
}

// Two quick clicks give two presses and two releases, but the second press counts as a double
// click and not as another click.
TEST_F(Win32WindowLayer, AQuickSecondClickPressesAGlyphButtonAgainAsADoubleClick) {
  TKRVGlyphButton* button = CommandButton(form, kButtonSchemes[0]);
  int clicks = 0, doubleClicks = 0, presses = 0, releases = 0;
  button->OnClick = [&](ui::Control&) { ++clicks; };
  button->OnDblClick = [&](ui::Control&) { ++doubleClicks; };
  button->OnMouseDown = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { ++presses; };
  button->OnMouseUp = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { ++releases; };
  POINT screen{80, 19};
  ClientToScreen(Win32ControlView::HandleOf(*button), &screen);
  SetCursorPos(screen.x, screen.y);
  // Real input, so that the system turns the second press into a double click.
  INPUT inputs[4] = {};
  // Even entries press and odd ones release, giving down, up, down, up. No movement is set, so all
  // four happen where SetCursorPos left the cursor.
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  }
  // SendInput returns how many events it inserted. With fewer than four, the counts below would
  // mean nothing.
  ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
  ASSERT_TRUE(PumpUntil([&] { return releases == 2 && !button->Transitioning(); }, 1000)) << releases << " release(s)";
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(button->Direction(), gdRelease);
}

// Space and Enter must reach OnKeyDown in order without causing a click, a transition or a change
// of colours.
TEST_F(Win32WindowLayer, KeysOnAFocusedGlyphButtonReachItsHandlerAndLeaveItsLook) {
  TKRVGlyphButton* button = CommandButton(form, kButtonSchemes[1]);
  int clicks = 0;
  std::vector<uint16_t> keys;
  button->OnClick = [&](ui::Control&) { ++clicks; };
  button->OnKeyDown = [&](ui::Control&, uint16_t& key, ui::ShiftState) { keys.push_back(key); };
  button->SetFocus();
  // The keys are posted only once the button reports that it has the focus.
  ASSERT_TRUE(PumpUntil([&] { return button->Focused(); }));

  HWND window = Win32ControlView::HandleOf(*button);
  for (WPARAM key : {WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    // A key release as Windows reports it: a repeat count of 1, with the two top bits saying that
    // the key was down and is now going up.
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  }
  ASSERT_TRUE(PumpUntil([&] { return keys.size() == 2; }));
  EXPECT_EQ(keys, (std::vector<uint16_t>{VK_SPACE, VK_RETURN}));
  // The button has no keyboard press of its own: the form's key handling decides.
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->Transitioning());
  ExpectLook(*Snapshot(*button), kButtonSchemes[1].Face, kButtonSchemes[1].Border, "after the keys");
}

// The caption's ink: pixels that stand out from the face, their bounding box
// and the strongest contrast among them.
struct CaptionInk {
  // Starts inside out, so the first ink pixel sets all four sides. If there is none, Right stays
  // below Left, which is how the caller tells that no caption was drawn.
  ui::Rect Box{1 << 30, 1 << 30, -1, -1};
  double Contrast = 1;
};

CaptionInk InkOf(ui::Canvas& shot, const ui::Rect& inside, TColor face) {
  CaptionInk ink;
  for (int32_t y = inside.Top; y < inside.Bottom; ++y) {
    for (int32_t x = inside.Left; x < inside.Right; ++x) {
      const double contrast = ContrastRatio(shot.Pixel({x, y}), face);
      // Leaves out pixels close to the face colour, such as the faintest edges of smoothed text,
      // which would widen the box.
      if (contrast < 1.5) continue;
      // Right and Bottom are one past the last ink pixel: ink in columns 40 to 99 gives Left 40
      // and Right 100.
      ink.Box = ui::Rect{std::min(ink.Box.Left, x), std::min(ink.Box.Top, y), std::max(ink.Box.Right, x + 1),
                         std::max(ink.Box.Bottom, y + 1)};
      ink.Contrast = std::max(ink.Contrast, contrast);
    }
  }
  return ink;
}

// Runs light and dark, each with a plain and a default button, through rest, hover and press, with
// the same caption check in each state.
TEST_F(Win32WindowLayer, CommandButtonCaptionsStayReadableAndCentredInEveryState) {
  for (bool dark : {false, true}) {
    for (bool isDefault : {false, true}) {
      SCOPED_TRACE(testing::Message() << (dark ? "dark" : "light") << (isDefault ? " default" : ""));
      // As the main window sets its buttons up on a 1920-pixel screen, with the click transition on.
      auto* button = new TKRVGlyphButton(form);
      button->SetParent(form);
      button->SetLeft(20);
      button->SetTop(20);
      button->SetDefaultButton(isDefault);
      UI_Helper_Setup_Button(*button, u"Uninstall ...", UI_ButtonMetrics(1920, 1, isDefault), UI_Palette(dark), 12);
      // Three steps, the number that the wait for the pressed state looks for below.
      button->ClickSteps = 3;
      button->ClickStepDelay = 10;
      const TUIPalette& p = UI_Palette(dark);
      const int32_t border = isDefault ? 3 : 0;
      // Stays two pixels inside the border, 3 wide on a default button, so that the outline is not
      // measured as part of the caption.
      const ui::Rect inside{border + 2, border + 2, button->Width() - border - 2, button->Height() - border - 2};
      HWND window = Win32ControlView::HandleOf(*button);
      const LPARAM middle = MAKELPARAM(button->Width() / 2, button->Height() / 2);
      auto expectCaption = [&](TColor face, const char* state) {
        SCOPED_TRACE(state);
        std::unique_ptr<ui::win32::Win32Canvas> shot = Snapshot(*button);
        ExpectPixels(*shot, {{{border + 3, button->Height() / 2}, face, 2, "face"}});
        const CaptionInk ink = InkOf(*shot, inside, face);
        // A failed assertion leaves only this lambda. The test itself goes on to the next state.
        ASSERT_GT(ink.Box.Right, ink.Box.Left) << "no caption drawn";
        // 4.5 to 1 is the WCAG minimum contrast for normal text. It is asked of the strongest
        // pixel, as smoothed edges are paler.
        EXPECT_GE(ink.Contrast, 4.5);
        // Centred: the ink's middle within 3 pixels of the button's.
        EXPECT_LE(std::abs(ink.Box.Left + ink.Box.Right - button->Width()), 6) << ink.Box.Left << "-" << ink.Box.Right;
        EXPECT_LE(std::abs(ink.Box.Top + ink.Box.Bottom - button->Height()), 6) << ink.Box.Top << "-" << ink.Box.Bottom;
      };
      expectCaption(p.Button, "at rest");

      POINT screen{button->Width() / 2, button->Height() / 2};
      ClientToScreen(window, &screen);
      SetCursorPos(screen.x, screen.y);
      PostMessageW(window, WM_MOUSEMOVE, 0, middle);
      ASSERT_TRUE(PumpUntil([&] {
        return button->Direction() == gdHoverIn && button->FadeStep() == 5 && !button->Transitioning();
      }));
      expectCaption(Color_Lighten(p.Button, 10), "hovered");

      PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, middle);
      ASSERT_TRUE(PumpUntil([&] {
        return button->Direction() == gdPress && button->FadeStep() == 3 && !button->Transitioning();
      }));
      expectCaption(p.ButtonClick, "pressed");
      PostMessageW(window, WM_LBUTTONUP, 0, middle);
      ASSERT_TRUE(PumpUntil([&] { return !button->Transitioning(); }));
      // The next button appears at the same place and is first checked at rest, so the cursor must
      // not be waiting there.
      SetCursorPos(0, 0);
      delete button;
    }
  }
}

}  // namespace
