// The glyph button on a (virtual) display: the mouse's hover, press and
// leave drive its colour transitions on a real window, in the command
// buttons' light and dark colours, and keys leave its look alone.
#include <gtest/gtest.h>

#include <set>

#include "Win32WindowLayerFixture.h"
#include "ui/controls/BlendColor.h"
#include "ui/controls/KRVGlyphButton.h"

namespace {

using ui::win32::Win32ControlView;
using uitest::ExpectPixels;
using uitest::Win32WindowLayer;

struct ButtonScheme {
  const char* Name;
  TColor Face, Focus, Click, Border, FocusBorder, Text;
};

// The large command buttons' colours; the hover face is the face lightened by 10.
const ButtonScheme kButtonSchemes[] = {
    {"light", ui::Rgb(0xE1, 0xE1, 0xE1), ui::Rgb(0xEB, 0xEB, 0xEB), ui::Rgb(0xF5, 0xF5, 0xF5),
     ui::Rgb(0xC3, 0xC3, 0xC3), ui::Rgb(0x28, 0xA0, 0xFF), ui::Rgb(0x1D, 0x1D, 0x1D)},
    {"dark", ui::Rgb(0x33, 0x33, 0x33), ui::Rgb(0x3D, 0x3D, 0x3D), ui::Rgb(0xE2, 0xE2, 0xE2),
     ui::Rgb(0xF5, 0x66, 0x40), ui::Rgb(0xFF, 0x7A, 0x54), ui::Rgb(0xFA, 0xFA, 0xFA)},
};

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
  ExpectPixels(shot, {{{0, 19}, border, 0, what}, {{159, 37}, border, 0, what}, {{4, 19}, face, 0, what}});
}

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
    for (int s = 0; s <= 5; ++s) steps.insert(BlendColor(scheme.Face, scheme.Focus, s, 5));
    std::set<TColor> seen;
    ASSERT_TRUE(PumpUntil([&] {
      seen.insert(button->FaceColor());
      return button->Direction() == gdHoverIn && button->FadeStep() == 5 && !button->Transitioning();
    }));
    for (TColor c : seen) EXPECT_TRUE(steps.count(c) == 1) << std::hex << c;
    ExpectLook(*Snapshot(*button), scheme.Focus, scheme.FocusBorder, "hovered");

    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 19));
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdPress && !button->Transitioning(); }));
    ExpectLook(*Snapshot(*button), scheme.Click, scheme.FocusBorder, "pressed");
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(80, 19));
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdRelease && !button->Transitioning(); }));
    EXPECT_EQ(clicks, 1);
    ExpectLook(*Snapshot(*button), scheme.Focus, scheme.FocusBorder, "released under the mouse");

    SetCursorPos(0, 0);
    PostMessageW(window, WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdHoverOut && !button->Transitioning(); }));
    EXPECT_EQ(button->FadeStep(), 5);
    ExpectLook(*Snapshot(*button), scheme.Face, scheme.Border, "left");
    delete button;
  }
}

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
  for (int i = 0; i < 4; ++i) {
    inputs[i].type = INPUT_MOUSE;
    inputs[i].mi.dwFlags = i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  }
  ASSERT_EQ(SendInput(4, inputs, sizeof(INPUT)), 4u);
  ASSERT_TRUE(PumpUntil([&] { return releases == 2 && !button->Transitioning(); }, 1000)) << releases << " release(s)";
  EXPECT_EQ(presses, 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubleClicks, 1);
  EXPECT_EQ(button->Direction(), gdRelease);
}

TEST_F(Win32WindowLayer, KeysOnAFocusedGlyphButtonReachItsHandlerAndLeaveItsLook) {
  TKRVGlyphButton* button = CommandButton(form, kButtonSchemes[1]);
  int clicks = 0;
  std::vector<uint16_t> keys;
  button->OnClick = [&](ui::Control&) { ++clicks; };
  button->OnKeyDown = [&](ui::Control&, uint16_t& key, ui::ShiftState) { keys.push_back(key); };
  button->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return button->Focused(); }));

  HWND window = Win32ControlView::HandleOf(*button);
  for (WPARAM key : {WPARAM{VK_SPACE}, WPARAM{VK_RETURN}}) {
    PostMessageW(window, WM_KEYDOWN, key, 1);
    PostMessageW(window, WM_KEYUP, key, 0xC0000001);
  }
  ASSERT_TRUE(PumpUntil([&] { return keys.size() == 2; }));
  EXPECT_EQ(keys, (std::vector<uint16_t>{VK_SPACE, VK_RETURN}));
  // The button has no keyboard press of its own: the form's key handling decides.
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->Transitioning());
  ExpectLook(*Snapshot(*button), kButtonSchemes[1].Face, kButtonSchemes[1].Border, "after the keys");
}

}  // namespace
