/*
 * Drives a menu button through its public calls and compares what it reports or paints with
 * numbers worked out by hand. A shared fixture supplies a form with a 100 by 30 button on it; the
 * tests that need a view log or two buttons build their own. Painting goes to a canvas that
 * records lines, texts and pixels, so a test changes a property, paints again and then reads the
 * new canvas. Mouse events and fade ticks are called directly, in the order the test needs, rather
 * than arriving from a window or a timer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "RecordingViews.h"
#include "ui/controls/KRVMenuButton.h"
#include "ui/window/core/Form.h"

namespace {

using ui::Point;

// The form must stay declared ahead of the button pointer: members are built in declaration order,
// and the button's constructor is given the form's address. The fixture keeps a plain pointer and
// does not delete the button itself.
struct MenuButtonFixture : ::testing::Test {
  MenuButtonFixture() : button(new TKRVMenuButton(&form)) {
    button->SetParent(&form);
    button->SetBounds(0, 0, 100, 30);
    // Replaced by a function that returns at once, so code that calls Pause does not hold up the
    // tests.
    button->Pause = [](uint32_t) {};
  }
  // Starts a new canvas at the button's current size on each call, so nothing recorded by an
  // earlier paint is carried over.
  uitest::PixelCanvas Painted() {
    uitest::PixelCanvas canvas(button->Width(), button->Height());
    button->Paint(canvas);
    return canvas;
  }

  ui::Form form{nullptr};
  TKRVMenuButton* button;
};

// The fixture has set just the parent, the bounds and Pause, so these are the values the
// constructor leaves. Later tests lean on some of them, such as the border width of 1 and the 5
// fade steps.
TEST_F(MenuButtonFixture, StartsWithItsDefaults) {
  EXPECT_EQ(button->Alignment(), taLeftJustify);
  EXPECT_EQ(button->SymbolColor(), ui::clBlack);
  EXPECT_EQ(button->FocusSymbolColor(), ui::clWhite);
  EXPECT_TRUE(button->AutoSymbolSize());
  EXPECT_EQ(button->SymbolLeftPos(), 0);
  EXPECT_EQ(button->SymbolWidth(), 0);
  EXPECT_EQ(button->SymbolSeparation(), 0);
  EXPECT_FALSE(button->OnlyRightBorder());
  EXPECT_EQ(button->BorderWidth(), 1);
  EXPECT_EQ(button->FadeColorSteps(), 5);
  EXPECT_EQ(button->FadeClickStepDelay(), 2);
  EXPECT_EQ(button->TextLeftPadding(), 1);
}

TEST(KRVMenuButton, BorderWidthRepaintsEvenDuringAnUpdate) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  // The handle has to exist before views.Last() is asked for the log of this form's view.
  form.HandleNeeded();
  auto* button = new TKRVMenuButton(&form);
  button->SetParent(&form);
  uitest::ViewLog& log = views.Last();
  // The log is held by reference and keeps counting, while this copy fixes the starting point.
  const int before = log.Invalidations;
  // 1 is already the default width, so setting it again must not cause a repaint.
  button->SetBorderWidth(1);
  EXPECT_EQ(log.Invalidations, before);
  button->BeginUpdate();
  // A real change, from 1 to 0, is counted at once although EndUpdate has not been called yet.
  button->SetBorderWidth(0);
  EXPECT_EQ(log.Invalidations, before + 1);
  button->EndUpdate();
}

// With the text off the symbol is centred: it is half the height wide, 30 / 2 = 15, and starts at
// 100 / 2 - 15 / 2 = 43 in whole numbers. The bars then run from 43 + 3 = 46 to 43 + 15 - 3 = 55,
// with the middle one at half the height, 15.
TEST_F(MenuButtonFixture, AutoSizedSymbolOnA30PixelButton) {
  button->SetBorderWidth(0);
  button->SetTextDrawEnabled(false);
  const TKRVMenuSymbol symbol = button->MenuSymbol();
  EXPECT_EQ(symbol.Width, 15);
  EXPECT_EQ(symbol.Separation, 3);
  EXPECT_EQ(symbol.Left, 50 - 7);  // centred
  const uitest::PixelCanvas canvas = Painted();
  // Three bars 3 apart, from 3 inside the box to 3 before its right edge.
  EXPECT_EQ(canvas.Lines, (std::vector<uitest::DrawnLine>{{{46, 12}, {55, 12}, ui::clBlack},
                                                          {{46, 15}, {55, 15}, ui::clBlack},
                                                          {{46, 18}, {55, 18}, ui::clBlack}}));
}

// Expected holds left, width and separation in that order. With text, left is 2.5 times the
// separation: 5 gives 12.5, which rounds to the even 12, and 8 gives 20. Without text the symbol
// is centred, so a width of 40 on the 100 pixel button starts at 50 - 20 = 30.
TEST_F(MenuButtonFixture, SymbolSizesFollowTheHeightWithinTheirLimits) {
  struct Case {
    int32_t Height;
    bool Text;
    TKRVMenuSymbol Expected;
  } cases[] = {
      {30, true, {8, 15, 3}},     // 2.5 x 3 = 7.5: the half goes to even 8
      {4, true, {8, 4, 3}},       // width at least 4, separation at least 3
      {50, true, {12, 25, 5}},
      {100, true, {20, 40, 8}},   // width at most 40
      {200, false, {30, 40, 8}},
  };
  for (const Case& c : cases) {
    button->SetHeight(c.Height);
    button->SetTextDrawEnabled(c.Text);
    const TKRVMenuSymbol s = button->MenuSymbol();
    EXPECT_EQ(s.Left, c.Expected.Left) << c.Height;
    EXPECT_EQ(s.Width, c.Expected.Width) << c.Height;
    EXPECT_EQ(s.Separation, c.Expected.Separation) << c.Height;
  }
  // The button is still 200 high with its text off from the last row, yet the sizes set by hand
  // come back as given, neither scaled nor centred.
  button->SetAutoSymbolSize(false);
  button->SetSymbolLeftPos(2);
  button->SetSymbolWidth(20);
  button->SetSymbolSeparation(6);
  const TKRVMenuSymbol s = button->MenuSymbol();
  EXPECT_EQ(s.Left, 2);
  EXPECT_EQ(s.Width, 20);
  EXPECT_EQ(s.Separation, 6);
}

TEST_F(MenuButtonFixture, WholeOrRightOnlyBorder) {
  button->SetColor(0xFFFFFF);
  button->SetBorderColor(0x0000FF);
  // The bars take the face colour, so they cannot be mistaken for border in the pixels read below.
  button->SetSymbolColor(0xFFFFFF);
  uitest::PixelCanvas canvas = Painted();
  for (Point p : {Point{0, 0}, Point{99, 0}, Point{0, 29}, Point{99, 29}, Point{50, 0}, Point{0, 15}}) {
    EXPECT_EQ(canvas.Pixel(p), 0x0000FFu) << p.X << "," << p.Y;
  }
  EXPECT_EQ(canvas.Pixel({1, 1}), 0xFFFFFFu);

  // A two-pixel-wide rectangle one in from the right edge; its pen shows on its left column.
  button->SetOnlyRightBorder(true);
  canvas = Painted();
  EXPECT_EQ(canvas.Pixel({98, 15}), 0x0000FFu);
  EXPECT_EQ(canvas.Pixel({99, 15}), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel({0, 0}), 0xFFFFFFu);
  EXPECT_EQ(canvas.Pixel({50, 0}), 0xFFFFFFu);

  // A width of 0 removes the right-hand line too, although OnlyRightBorder is still on.
  button->SetBorderWidth(0);
  canvas = Painted();
  EXPECT_EQ(canvas.Pixel({98, 15}), 0xFFFFFFu);
}

// The four colours differ, so a mix-up between symbol and border, or between normal and hover,
// shows in the result. Lines.front() is the first bar of the symbol.
TEST_F(MenuButtonFixture, HoverSwitchesSymbolAndBorderColours) {
  button->SetSymbolColor(0x000001);
  button->SetFocusSymbolColor(0x000002);
  button->SetBorderColor(0x000003);
  button->SetFocusBorderColor(0x000004);
  button->SetFocusColorEnabled(true);
  button->MouseEnter();
  uitest::PixelCanvas canvas = Painted();
  EXPECT_EQ(canvas.Lines.front().Color, 0x000002u);
  EXPECT_EQ(canvas.Pixel({0, 0}), 0x000004u);
  button->MouseLeave();
  canvas = Painted();
  EXPECT_EQ(canvas.Lines.front().Color, 0x000001u);
  EXPECT_EQ(canvas.Pixel({0, 0}), 0x000003u);
}

TEST_F(MenuButtonFixture, CaptionIsDrawnWithoutARecordedRectangle) {
  button->SetCaption(u"Menu");
  const uitest::PixelCanvas canvas = Painted();
  ASSERT_EQ(canvas.Texts.size(), 1u);
  // The text box is 15 high and starts at (30 - 15) / 2 = 7, rounded down; its right edge is the
  // full button width.
  EXPECT_EQ(canvas.Texts[0].Rect, (ui::Rect{2, 7, 100, 22}));
  EXPECT_EQ(canvas.Texts[0].Flags, uint32_t{ui::dtEndEllipsis | ui::dtEditControl | ui::dtNoPrefix});
}

TEST_F(MenuButtonFixture, TheTitleBarFadeOnHoverAndClick) {
  // As the colour scheme sets it up: no hover colour, a click fade of 5 steps.
  button->SetColor(0x556991);
  button->SetClickColor(0xFFFFFF);
  button->SetClickColorEnabled(true);
  button->SetFadeColorEffect(true);
  button->SetFadeClickStepDelay(10);
  button->MouseEnter();
  // FocusColorEnabled was not switched on, so entering with the mouse starts no fade even though
  // the fade effect is on.
  EXPECT_FALSE(button->EnterFadeRunning());
  // The release alone starts the click fade; no MouseDown comes first.
  button->MouseUp(ui::MouseButton::Left, 0, 5, 5);
  std::vector<TColor> seen;
  // Each tick moves the fade one step, and the loop ends when the button reports it finished. Six
  // ticks reach the click colour, so seen[5] is white, and six more return to the starting colour,
  // 12 in total.
  while (button->ClickFadeRunning()) {
    button->ClickFadeTick();
    seen.push_back(button->Color());
  }
  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(seen[5], 0xFFFFFFu);
  EXPECT_EQ(seen.back(), 0x556991u);
}

TEST_F(MenuButtonFixture, AClickOpensTheMenuJustBelowTheButton) {
  form.SetBounds(100, 50, 400, 300);
  button->SetBounds(10, 0, 30, 30);
  std::vector<Point> opened;
  int clicks = 0;
  button->OnClick = [&](ui::Control&) { ++clicks; };
  // OpenMenu is still unset here, so this click must do no more than reach OnClick.
  button->Click();
  EXPECT_EQ(clicks, 1);
  button->OpenMenu = [&](Point at) { opened.push_back(at); };
  button->Click();
  // The point is in screen coordinates: form left 100 plus button left 10 plus 3, and form top 50
  // plus the button's bottom edge 30, giving 113, 80.
  EXPECT_EQ(opened, (std::vector<Point>{Point{100 + 10 + 3, 50 + 30}}));
}

// The source gets values that differ from the defaults and from one another where mixing them up
// matters, such as the colours, so a skipped or swapped property fails its own check. The target
// is given its own bounds and caption before the copy, which lets the last checks show that these
// survive.
TEST(KRVMenuButton, CopySettingsFromTakesTheLookButNotFontTagsPaddingsCaptionOrSize) {
  ui::Form form(nullptr);
  auto* source = new TKRVMenuButton(&form);
  auto* target = new TKRVMenuButton(&form);
  source->SetBounds(0, 0, 50, 40);
  target->SetBounds(1, 2, 30, 30);
  source->SetColor(0x101010);
  source->SetBorderWidth(3);
  source->SetBorderWithMargins(true);
  source->SetBorderColor(0x202020);
  source->SetFocusColor(0x303030);
  source->SetClickColor(0x404040);
  source->SetFocusColorEnabled(true);
  source->SetClickColorEnabled(true);
  source->SetOnlyRightBorder(true);
  source->SetAutoSymbolSize(false);
  source->SetSymbolLeftPos(4);
  source->SetSymbolWidth(5);
  source->SetSymbolSeparation(6);
  source->SetSymbolColor(0x505050);
  source->SetFocusBorderColor(0x606060);
  source->SetFocusSymbolColor(0x707070);
  source->SetTextDrawEnabled(false);
  source->SetFadeColorEffect(true);
  source->SetFadeColorSteps(8);
  source->SetFadeEnterStepDelay(9);
  source->SetFadeClickStepDelay(11);
  source->SetAlignment(taCenter);
  source->SetWordWrap(true);
  ui::Font font = source->GetFont();
  font.Size = 15;
  source->SetFont(font);
  source->SetTag(7);
  source->SetTagStr(u"src");
  source->SetTextLeftPadding(9);
  source->SetTextTopPadding(9);
  source->SetCaption(u"Source");

  target->SetCaption(u"Target");
  target->CopySettingsFrom(*source);
  EXPECT_EQ(target->Color(), 0x101010u);
  // OrigColor must follow the copied colour as well, not keep the one the target had before.
  EXPECT_EQ(target->OrigColor(), 0x101010u);
  EXPECT_EQ(target->BorderWidth(), 3);
  EXPECT_TRUE(target->BorderWithMargins());
  EXPECT_EQ(target->BorderColor(), 0x202020u);
  EXPECT_EQ(target->FocusColor(), 0x303030u);
  EXPECT_EQ(target->ClickColor(), 0x404040u);
  EXPECT_TRUE(target->FocusColorEnabled() && target->ClickColorEnabled());
  EXPECT_TRUE(target->OnlyRightBorder());
  EXPECT_FALSE(target->AutoSymbolSize());
  EXPECT_EQ(target->SymbolLeftPos(), 4);
  EXPECT_EQ(target->SymbolWidth(), 5);
  EXPECT_EQ(target->SymbolSeparation(), 6);
  EXPECT_EQ(target->SymbolColor(), 0x505050u);
  EXPECT_EQ(target->FocusBorderColor(), 0x606060u);
  EXPECT_EQ(target->FocusSymbolColor(), 0x707070u);
  EXPECT_FALSE(target->TextDrawEnabled());
  EXPECT_TRUE(target->FadeColorEffect());
  EXPECT_EQ(target->FadeColorSteps(), 8);
  EXPECT_EQ(target->FadeEnterStepDelay(), 9);
  EXPECT_EQ(target->FadeClickStepDelay(), 11);
  EXPECT_EQ(target->Alignment(), taCenter);
  EXPECT_TRUE(target->WordWrap());

  // From here on the checks cover what must stay behind: the target keeps its own font size, empty
  // tags, default paddings of 1, caption and bounds.
  EXPECT_NE(target->GetFont().Size, 15);
  EXPECT_EQ(target->Tag(), 0);
  EXPECT_TRUE(target->TagStr().empty());
  EXPECT_EQ(target->TextLeftPadding(), 1);
  EXPECT_EQ(target->TextTopPadding(), 1);
  EXPECT_EQ(target->Caption(), u"Target");
  EXPECT_EQ(target->BoundsRect(), ui::BoundsRect(1, 2, 30, 30));
}

}  // namespace
