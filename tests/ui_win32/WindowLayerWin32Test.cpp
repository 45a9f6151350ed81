// The Windows half of the window layer on a (virtual) display: real child
// windows follow the layout, controls paint through GDI and GDI+ into
// bitmaps that the tests read back, and timers and nested pumps run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include <dwmapi.h>

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "platform/win32/Win32MessagePump.h"
#include "Win32WindowLayerFixture.h"
#include "support/UiTestControls.h"
#include "ui/controls/GUIPanelHVList.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/controls/KRVPanel.h"
#include "ui/controls/KRVProgressBar.h"
#include "ui/controls/KRVWinControlButton.h"
#include "ui/controls/RoundedCorners.h"
#include "ui/controls/win32/RoundedCornersWin32.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/Timer.h"
#include "ui/window/widgets/Label.h"
#include "ui/window/win32/Win32Application.h"
#include "ui/window/win32/Win32Gdi.h"
#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32ControlView.h"

namespace {

using ui::win32::Win32ControlView;
using uitest::ExpectPixels;
using uitest::Win32WindowLayer;
using Box = uitest::Button;

// The boxes are created in tag order 3, 1, 2, so the expected positions hold only if the list
// sorts by tag and not by creation. Box takes its parent in the constructor; the lists and the bar
// need SetParent.
TEST_F(Win32WindowLayer, NestedListsPlaceTheirChildWindows) {
  auto* column = new TGUIPanelVList(form);
  column->SetParent(form);
  column->SetSortByTags(true);
  column->SetAutoSizeH(true);
  column->SetBounds(10, 10, 600, 10);
  auto* row = new TGUIPanelHList(column);
  row->SetTag(1);
  row->SetParent(column);
  row->SetMarginLeft(0);
  row->SetSortByTags(true);
  row->SetAutoSizeW(true);
  row->SetAutoSizeH(true);
  auto* b3 = new Box(row, 122, 25, 3);
  auto* b1 = new Box(row, 122, 25, 1);
  auto* b2 = new Box(row, 122, 25, 2);
  auto* bar = new TKRVProgressBar(column);
  bar->SetTag(2);
  bar->SetBounds(0, 0, 400, 20);
  bar->SetParent(column);

  // Three boxes and two gaps of 5 give 376. With the left margin at 0 the first box starts at 0,
  // the second at 122 + 5 = 127 and the third at 127 + 122 + 5 = 254.
  EXPECT_EQ(row->Width(), 3 * 122 + 2 * 5);
  EXPECT_EQ(b1->Left(), 0);
  EXPECT_EQ(b2->Left(), 127);
  EXPECT_EQ(b3->Left(), 254);
  // The row is 35 high: a box of 25 with 5 above and below. The bar therefore starts at 45, and
  // the column ends at 45 + 20 + 5 + 6 = 76, not at the 10 it was given.
  EXPECT_EQ(bar->Top(), 5 + 35 + 5);
  EXPECT_EQ(column->Height(), 5 + 35 + 5 + 20 + 5 + 6);
  // The layout numbers alone would pass even if no window moved, so each control must also have a
  // handle whose window sits at the control's bounds.
  for (ui::Control* c : std::initializer_list<ui::Control*>{column, row, b1, b2, b3, bar}) {
    ASSERT_NE(Win32ControlView::HandleOf(*c), nullptr);
    EXPECT_EQ(WindowBounds(*c), c->BoundsRect());
  }
  EXPECT_EQ(GetParent(Win32ControlView::HandleOf(*b1)), Win32ControlView::HandleOf(*row));

  // Hiding a box takes it out of the layout as well as off the screen: the second box moves from
  // 127 to 0, the place of the first.
  b1->Hide();
  EXPECT_FALSE(IsWindowVisible(Win32ControlView::HandleOf(*b1)));
  EXPECT_EQ(WindowBounds(*b2), ui::BoundsRect(0, 5, 122, 25));
}

// The gradient is stretched over the filled part, not over the whole bar: its middle colour is at
// x = 100 for 50 % and at x = 200 for 100 %.
TEST_F(Win32WindowLayer, ProgressBarPaintsItsGradientByPercentage) {
  auto* bar = new TKRVProgressBar(form);
  bar->SetBounds(0, 0, 400, 20);
  bar->SetBackgroundColor(ui::Rgb(10, 20, 30));
  bar->SetParent(form);

  const TColor background = ui::Rgb(10, 20, 30);
  // At 0 % the first and last columns both show the plain background, so no sliver of the gradient
  // may remain.
  ExpectPixels(*Snapshot(*bar), {{{0, 10}, background, 0, "0 %"}, {{399, 10}, background, 0, "0 %"}});

  // Half of 400 pixels is 200, so x = 198 still shows the end colour and x = 202 is background
  // again. The probes keep 2 pixels away from the edge itself.
  bar->SetValue(50);
  ExpectPixels(*Snapshot(*bar), {{{0, 10}, ui::Rgb(16, 75, 160), 6, "50 %, start"},
                                 {{100, 10}, ui::Rgb(255, 20, 100), 8, "50 %, middle"},
                                 {{198, 10}, ui::Rgb(255, 200, 0), 10, "50 %, end"},
                                 {{202, 10}, background, 0, "50 %, beyond"}});

  bar->SetValue(100);
  ExpectPixels(*Snapshot(*bar), {{{200, 10}, ui::Rgb(255, 20, 100), 8, "100 %, middle"},
                                 {{399, 10}, ui::Rgb(255, 200, 0), 8, "100 %, end"}});
}

TEST_F(Win32WindowLayer, RoundedPanelPaintsBorderFillAndOutside) {
  auto* panel = new TKRVPanel(form);
  panel->SetBounds(0, 0, 200, 100);
  panel->SetParent(form);
  panel->OutsideColor = ui::Rgb(200, 0, 0);
  panel->SetColor(ui::Rgb(255, 255, 255));
  panel->SetBorderColor(ui::Rgb(0, 0, 255));
  panel->SetBorderWidth(2);
  panel->SetCornerRadius(30);

  const TColor outside = ui::Rgb(200, 0, 0), fill = ui::Rgb(255, 255, 255), border = ui::Rgb(0, 0, 255);
  // The fill comes after the outline and covers its inner half; the outer
  // half shows at the right and bottom edges.
  ExpectPixels(*Snapshot(*panel), {{{0, 0}, outside, 0, "outside the corner"},
                                   {{100, 50}, fill, 0, "fill"},
                                   {{199, 50}, border, 40, "right border"},
                                   {{100, 99}, border, 40, "bottom border"},
                                   {{198, 50}, fill, 0, "fill inside the border"}});

  // Without a radius the panel draws an outline and no fill: the middle shows OutsideColor
  // although the panel's colour is white.
  panel->SetCornerRadius(0);
  panel->SetBorderWidth(1);
  ExpectPixels(*Snapshot(*panel), {{{100, 50}, outside, 0, "inside an outline"}, {{0, 50}, border, 60, "outline"}});

  // With neither radius nor border nothing is drawn over OutsideColor, not even at the edge.
  panel->SetBorderWidth(0);
  ExpectPixels(*Snapshot(*panel), {{{0, 0}, outside, 0, "no border"}, {{100, 50}, outside, 0, "no border"}});
}

// The button has no window of its own here: it is painted in the bar's snapshot and reached
// through mouse messages sent to the bar's window, in the bar's coordinates.
TEST_F(Win32WindowLayer, CaptionButtonFadesToItsFocusColourOnHover) {
  auto* bar = new Box(form, 200, 30);
  bar->SetColor(ui::Rgb(0, 0, 0));
  auto* close = new TKRVWinControlButton(bar);
  close->SetParent(bar);
  close->SetBounds(100, 0, 30, 30);
  close->SetColor(ui::Rgb(0, 0, 0));
  close->SetButtonType(btClose);
  close->SetShapeSize(12);

  // Takes the brightest red value in a 4 by 4 square around the button's centre at (115, 15), so
  // the result does not hang on which single pixel the shape's strokes hit. Red is enough because
  // the colours involved are greys.
  auto brightest = [&](ui::win32::Win32Canvas& c) {
    int best = 0;
    for (int y = 13; y <= 16; ++y)
      for (int x = 113; x <= 116; ++x) best = std::max<int>(best, ui::RedOf(c.Pixel({x, y})));
    return best;
  };
  auto idle = Snapshot(*bar);
  // The idle shape is a mid grey, 168 give or take 12. The pixel at x = 101 lies inside the button
  // but outside the 12 pixel shape around x = 115, so it keeps the black face.
  EXPECT_NEAR(brightest(*idle), 0xA8, 12);
  EXPECT_EQ(idle->Pixel({101, 15}), ui::Rgb(0, 0, 0));

  HWND window = Win32ControlView::HandleOf(*bar);
  // SetCursorPos wants screen coordinates. The real cursor goes to the same spot as the posted
  // message, so code that asks the system for the cursor position agrees with the message.
  POINT screen{115, 15};
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);
  PostMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(115, 15));
  // The fade runs in phases while messages are pumped, so the colour is checked after the last
  // phase awaited here. The test sets no focus colour; white comes from the button itself.
  ASSERT_TRUE(PumpUntil([&] { return close->FadePhase() == 3; }));
  EXPECT_EQ(close->ActualDrawColor(), 0xFFFFFFu);
  auto hover = Snapshot(*bar);
  EXPECT_GE(brightest(*hover), 0xF0);
}

TEST_F(Win32WindowLayer, TimerFiresInsideANestedPumpOfAClickHandler) {
  auto* button = new Box(form, 100, 30);
  // The timer starts disabled with an interval of 10, so it cannot fire before the click handler
  // enables it.
  ui::Timer timer(nullptr, 10, false);
  bool fired = false;
  bool firedInsideClick = false;
  bool clicked = false;
  timer.OnTimer = [&](ui::Timer& t) {
    fired = true;
    // Switching itself off makes this a single shot, so the timer does not keep firing during the
    // rest of the test.
    t.SetEnabled(false);
  };
  button->OnClick = [&](ui::Control&) {
    clicked = true;
    timer.SetEnabled(true);
    // The limit of 2000 ms ends the loop if the timer never fires, so the test fails instead of
    // hanging. The unsigned subtraction stays right when the tick count wraps around.
    const DWORD start = GetTickCount();
    while (!fired && GetTickCount() - start < 2000) {
      ProcessMessagesThrottled(u"click", true);
      Sleep(5);
    }
    // Recorded before the handler returns: a timer that fired later, in the outer pump, would set
    // fired too but could not change this value.
    firedInsideClick = fired;
  };
  HWND window = Win32ControlView::HandleOf(*button);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  ASSERT_TRUE(PumpUntil([&] { return clicked; }));
  EXPECT_TRUE(firedInsideClick);
}

// A panel that counts the times its window paints it.
class PaintCountingPanel : public ui::CustomPanel {
 public:
  explicit PaintCountingPanel(ui::Control* parent) : ui::CustomPanel(parent) {
    SetBounds(0, 0, 100, 30);
    SetParent(parent);
  }
  // Counts the call before the base class draws, so paints goes up once per paint request whatever
  // the base does with it.
  void Paint(ui::Canvas& canvas) override {
    ++paints;
    ui::CustomPanel::Paint(canvas);
  }
  int paints = 0;
};

TEST_F(Win32WindowLayer, RepaintOfTheMainFormPaintsWhatWaitsAtOnceAndNothingElse) {
  auto* panel = new PaintCountingPanel(form);
  platform::Win32MessagePump pump(Win32ControlView::HandleOf(*form));
  // The first paint comes through the ordinary pump. ProcessMessages then drains what is still
  // queued, so that shown is a settled baseline for the exact counts below.
  ASSERT_TRUE(PumpUntil([&] { return panel->paints > 0; }));
  app->ProcessMessages();
  const int shown = panel->paints;

  // The pump holds the form's handle, yet the count is taken on a child: a repaint that
  // invalidated everything first would raise it here.
  pump.RepaintMainForm();
  EXPECT_EQ(panel->paints, shown) << "an up-to-date window is not painted again";

  // No messages are pumped between Invalidate and the check, so the extra paint can come only from
  // RepaintMainForm itself, and it must be exactly one.
  panel->Invalidate();
  pump.RepaintMainForm();
  EXPECT_EQ(panel->paints, shown + 1) << "an invalidated window is painted without a pump";
}

// A press may destroy the control it went to. The release that follows must then not reach the
// dead control, and the parent must go on taking clicks as usual.
TEST_F(Win32WindowLayer, AControlDestroyedWhilePressedGetsNoClick) {
  auto* panel = new Box(form, 100, 30);
  auto* glyph = new TKRVWinControlButton(panel);
  glyph->SetParent(panel);
  int clicks = 0;
  bool released = false;
  // The sender no longer exists after this statement, so nothing may follow it in the handler.
  glyph->OnMouseDown = [&](ui::Control& sender, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { delete &sender; };
  glyph->OnClick = [&](ui::Control&) { ++clicks; };
  // Both click handlers raise the same counter, so a click on either control would show up in the
  // one total.
  panel->OnClick = [&](ui::Control&) { ++clicks; };
  panel->OnMouseUp = [&](ui::Control&, ui::MouseButton, ui::ShiftState, int32_t, int32_t) { released = true; };
  HWND window = Win32ControlView::HandleOf(*panel);
  // Two full clicks at the same point: the first press lands on the glyph and deletes it, and the
  // second finds the bare panel there.
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  ASSERT_TRUE(PumpUntil([&] { return clicks > 0; }));
  // The first press went to the glyph, which is gone; the second one clicks the panel.
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(released);
  // Deleting the glyph also took it out of its parent's list, so the panel keeps no pointer to it.
  EXPECT_EQ(panel->ControlCount(), 0);
}

// The keys are posted to the focused control's window, not to the form's; key preview is what
// makes the form see them first.
TEST_F(Win32WindowLayer, FormPreviewsKeysBeforeTheFocusedControl) {
  auto* focused = new Box(form, 100, 30);
  std::vector<uint16_t> formKeys, controlKeys;
  form->SetKeyPreview(true);
  form->OnKeyDown = [&](ui::Control&, uint16_t& key, ui::ShiftState) {
    formKeys.push_back(key);
    // The key is passed by reference, and setting it to 0 swallows it. It is recorded before that,
    // so the form's list still holds Escape.
    if (key == VK_ESCAPE) key = 0;
  };
  focused->OnKeyDown = [&](ui::Control&, uint16_t& key, ui::ShiftState) { controlKeys.push_back(key); };
  HWND window = Win32ControlView::HandleOf(*focused);
  PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessageW(window, WM_KEYDOWN, 'A', 1);
  // Escape is posted before 'A', so once the control has seen a key, Escape has been dealt with
  // and its absence from the control's list means something.
  ASSERT_TRUE(PumpUntil([&] { return controlKeys.size() == 1; }));
  EXPECT_EQ(formKeys, (std::vector<uint16_t>{VK_ESCAPE, 'A'}));
  EXPECT_EQ(controlKeys, (std::vector<uint16_t>{'A'}));
}

TEST_F(Win32WindowLayer, AFormHostedInAPanelBecomesItsChildWindow) {
  auto* host = new Box(form, 300, 200);
  // The page has no owner and lives on the stack, so the test's scope destroys it, not the form.
  ui::Form page(nullptr);
  page.SetAlign(ui::alClient);
  // Creates the window while the page is still top level. The same handle is checked to the end,
  // so changing the parent must convert this window and not replace it.
  page.HandleNeeded();
  HWND pageWindow = Win32ControlView::HandleOf(page);
  EXPECT_EQ(GetWindowLongPtrW(pageWindow, GWL_STYLE) & WS_CHILD, 0);

  page.SetParent(host);
  page.Show();
  // Windows reports a child as visible only when its ancestors are visible too, so this also
  // covers the host and the form.
  EXPECT_TRUE(IsWindowVisible(pageWindow));
  EXPECT_EQ(GetParent(pageWindow), Win32ControlView::HandleOf(*host));
  EXPECT_NE(GetWindowLongPtrW(pageWindow, GWL_STYLE) & WS_CHILD, 0);
  // alClient stretches the page over the whole 300 by 200 host, in the host's coordinates.
  EXPECT_EQ(WindowBounds(page), ui::BoundsRect(0, 0, 300, 200));

  page.Hide();
  // Going back to no parent must clear WS_CHILD again, which leaves the page a top-level window
  // before it is destroyed.
  page.SetParent(nullptr);
  EXPECT_EQ(GetWindowLongPtrW(pageWindow, GWL_STYLE) & WS_CHILD, 0);
}

TEST_F(Win32WindowLayer, AlphaBlendingMakesTheFormLayered) {
  HWND window = Win32ControlView::HandleOf(*form);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  // The value is set before blending is switched on, so the form does not show with another alpha
  // in between.
  form->SetAlphaBlendValue(0);
  form->SetAlphaBlend(true);
  EXPECT_NE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  // Starting at 255 makes a value that was never written differ from the expected 0. The query may
  // fail on some systems, and then the style check alone has to do.
  BYTE alpha = 255;
  DWORD flags = 0;
  if (GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) {
    EXPECT_EQ(alpha, 0);
  }
  form->SetAlphaBlend(false);
  EXPECT_EQ(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
  EXPECT_GE(form->PixelsPerInch(), 96);
}

// The label is given neither bounds nor position: it sizes itself to the caption at the panel's
// origin, which is why the scan below starts at (0, 0). The limits are loose because glyph sizes
// depend on the installed fonts.
TEST_F(Win32WindowLayer, LabelsMeasureAndDrawWithTheScreensFonts) {
  auto* panel = new Box(form, 300, 40);
  panel->SetColor(ui::Rgb(255, 255, 255));
  auto* label = new ui::Label(panel);
  label->SetParent(panel);
  ui::Font font;
  font.Size = 12;
  font.Color = ui::Rgb(0, 0, 0);
  label->SetFont(font);
  label->SetCaption(u"WWWW");
  EXPECT_GT(label->Width(), 20);
  EXPECT_GT(label->Height(), 10);
  auto shot = Snapshot(*panel);
  // Black text on white is smoothed at its edges, so a pixel counts as ink once its red value
  // falls below 128.
  int dark = 0;
  for (int y = 0; y < label->Height(); ++y)
    for (int x = 0; x < label->Width(); ++x) dark += ui::RedOf(shot->Pixel({x, y})) < 128 ? 1 : 0;
  EXPECT_GT(dark, 10);
  ExpectPixels(*shot, {{{299, 39}, ui::Rgb(255, 255, 255), 0, "panel beside the label"}});
}

TEST_F(Win32WindowLayer, GlyphButtonPaintsBothSchemesAndFollowsAClick) {
  // Every colour is a grey with three equal bytes, so the order of red and blue in TColor does not
  // matter.
  struct Scheme {
    TColor Face, Border, Click, Text;
    const char* Name;
  } schemes[] = {{0xE1E1E1, 0xADADAD, 0xF5F5F5, 0x000000, "light"}, {0x2B2B2B, 0x5A5A5A, 0x404040, 0xF0F0F0, "dark"}};
  for (const Scheme& scheme : schemes) {
    auto* button = new TKRVGlyphButton(form);
    button->SetParent(form);
    button->SetBounds(0, 0, 120, 32);
    button->SetColor(scheme.Face);
    // The focus colours equal the normal ones, so hovering or focus cannot change a probed pixel
    // and the click colour is the one visible change.
    button->SetFocusColor(scheme.Face);
    button->SetBorderColor(scheme.Border);
    button->SetFocusBorderColor(scheme.Border);
    button->SetClickColor(scheme.Click);
    button->SetClickBorderColor(scheme.Border);
    button->SetBorderWidth(2);
    button->ClickSteps = 2;
    ui::Font font = button->GetFont();
    font.Color = scheme.Text;
    button->SetFont(font);
    button->SetCaption(u"WWW");
    auto shot = Snapshot(*button);
    // The left border reaches from column 0 to column 2, and the face starts at 3. The bottom
    // right pixel is border too, so the corners are square. Column 110 lies clear of the caption
    // and serves as the probe for the face.
    ExpectPixels(*shot, {{{0, 16}, scheme.Border, 0, scheme.Name},
                         {{2, 16}, scheme.Border, 0, scheme.Name},
                         {{3, 16}, scheme.Face, 0, scheme.Name},
                         {{119, 31}, scheme.Border, 0, scheme.Name},
                         {{110, 16}, scheme.Face, 0, scheme.Name}});
    int inked = 0;
    // Compares with the face and not with the text colour, so smoothed glyph edges count as ink in
    // both schemes.
    for (int y = 4; y < 28; ++y)
      for (int x = 20; x < 60; ++x) inked += shot->Pixel({x, y}) != scheme.Face ? 1 : 0;
    EXPECT_GT(inked, 10) << scheme.Name << ": the caption is drawn";
    EXPECT_GT(button->GetContentWidth(), 20 + 10);

    int clicks = 0;
    button->OnClick = [&](ui::Control&) { ++clicks; };
    HWND window = Win32ControlView::HandleOf(*button);
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // The press fades in over ClickSteps, so waiting for the direction alone could catch a colour
    // halfway. The same holds for the release below.
    ASSERT_TRUE(PumpUntil([&] { return button->Direction() == gdPress && !button->Transitioning(); }));
    ExpectPixels(*Snapshot(*button), {{{110, 16}, scheme.Click, 0, "pressed"}});
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1 && !button->Transitioning(); }));
    EXPECT_EQ(button->Direction(), gdRelease);
    ExpectPixels(*Snapshot(*button), {{{110, 16}, scheme.Face, 0, "released"}});
    // The next scheme's button takes the same place on the form, and OnClick refers to clicks,
    // which ends with this pass of the loop.
    delete button;
  }
}

TEST_F(Win32WindowLayer, DarkCheckBoxPaintsItsCaptionAndTogglesByMouseAndSpace) {
  auto* box = new TKRVCheckBox(form);
  box->SetParent(form);
  box->SetColor(ui::Rgb(32, 32, 32));
  ui::Font font = box->GetFont();
  font.Color = ui::Rgb(240, 240, 240);
  box->SetFont(font);
  box->SetCaption(u"Remove leftovers");
  // No bounds were set, so the width comes from the caption.
  EXPECT_GT(box->Width(), 80);
  auto shot = Snapshot(*box);
  // The box edge is drawn in the font's colour, and 6 pixels inside the corner the unchecked box
  // shows the face colour.
  const ui::Rect r = box->BoxRect();
  ExpectPixels(*shot, {{{r.Left, r.Top}, ui::Rgb(240, 240, 240), 0, "box edge"},
                       {{r.Left + 6, r.Top + 6}, ui::Rgb(32, 32, 32), 0, "empty box"}});
  int light = 0;
  // The scan starts 2 pixels to the right of the box, so its light edge is not counted as caption.
  for (int y = 0; y < box->Height(); ++y)
    for (int x = r.Right + 2; x < box->Width(); ++x) light += ui::RedOf(shot->Pixel({x, y})) > 128 ? 1 : 0;
  EXPECT_GT(light, 10) << "light caption on the dark face";

  HWND window = Win32ControlView::HandleOf(*box);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
  PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  ASSERT_TRUE(PumpUntil([&] { return box->Checked(); }));
  // The key press alone toggles the box; no key release is posted.
  PostMessageW(window, WM_KEYDOWN, VK_SPACE, 1);
  ASSERT_TRUE(PumpUntil([&] { return !box->Checked(); }));
}

TEST_F(Win32WindowLayer, CornerStyleRequestIgnoresItsResult) {
  HWND window = Win32ControlView::HandleOf(*form);
  RECT before{};
  GetWindowRect(window, &before);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // The second value is applied to the same window, so it must replace what the first one set.
  for (const int32_t corners : {2, 7}) {
    SetWindowCornerStyle(window, corners);
    // A system that knows the setting took it; the others keep their corners.
    DWORD preference = 0xFFFF;
    // The expected value goes through WindowCornerPreference, so the number passed in need not be
    // the one the system stores.
    if (SUCCEEDED(DwmGetWindowAttribute(window, 33, &preference, sizeof preference))) {
      EXPECT_EQ(preference, static_cast<DWORD>(WindowCornerPreference(corners))) << corners;
    }
    // Either way the window stays as it was.
    RECT after{};
    GetWindowRect(window, &after);
    EXPECT_TRUE(EqualRect(&before, &after)) << corners;
    EXPECT_EQ(GetWindowLongPtrW(window, GWL_STYLE), style) << corners;
  }
}

// Wine has no "Segoe UI" and links no scripts behind it: a face the system
// lacks draws with the message font, whose links reach every script.
TEST_F(Win32WindowLayer, AFaceTheSystemLacksDrawsWithItsMessageFont) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
  const std::wstring message = metrics.lfMessageFont.lfFaceName;
  // GetObjectW returns the face name the font was created with, not the one GDI would pick in its
  // place. The message font's name therefore shows that FontHandle itself made the replacement.
  auto faceOf = [](const Text& name) {
    ui::Font font;
    font.Name = name;
    LOGFONTW drawn{};
    GetObjectW(ui::win32::FontHandle(font), sizeof(drawn), &drawn);
    return std::wstring(drawn.lfFaceName);
  };
  EXPECT_EQ(faceOf(u"No Such Face Anywhere"), message);
  // wchar_t has 16 bits on Windows, so the name can be copied unit by unit.
  const Text messageText(message.begin(), message.end());
  EXPECT_EQ(faceOf(messageText), message) << "an installed face stays";
}

}  // namespace
