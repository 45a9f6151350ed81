/*
 * Checks the colour blending and the glyph button: its hover and press fades, its painted border,
 * caption and picture, the width it gives itself, and what one button copies from another. The
 * fixture's tests share an 80 by 30 button whose clock is a plain variable, so time moves when a
 * test adds to it and a fade moves when a test calls TimerTick. Painting goes to a pixel canvas,
 * which the tests read back by pixel or through the texts it collected. Expected text positions
 * rest on fixed test metrics of 7 pixels a character and 15 in height.
 */
#include <gtest/gtest.h>

#include <map>

#include "PixelCanvas.h"
#include "RecordingViews.h"
#include "SampleImages.h"
#include "ui/controls/BlendColor.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/window/core/Form.h"

namespace {

TEST(BlendColor, StepsEachByteWithHalvesToEven) {
  struct Case {
    TColor From, To;
    int32_t Step, Steps;
    TColor Expected;
  } cases[] = {
      {0x000000, 0x0000FF, 1, 2, 0x000080},  // 127.5 rounds to 128
      {0x000000, 0x0000FF, 0, 2, 0x000000},
      {0x000000, 0x0000FF, -3, 2, 0x000000},
      {0x000000, 0x0000FF, 2, 2, 0x0000FF},
      {0x000000, 0x0000FF, 7, 2, 0x0000FF},
      {0x0000FF, 0x000000, 1, 2, 0x00007F},  // -127.5 rounds to -128
      {0x000005, 0x000000, 1, 2, 0x000003},  // -2.5 rounds to -2
      {0x000003, 0x000000, 1, 2, 0x000001},  // -1.5 rounds to -2
      {0xE1E1E1, 0xEBEBEB, 1, 4, 0xE3E3E3},  // 2.5 rounds to 2
      {0x123456, 0x123456, 1, 3, 0x123456},
      {0x00FF0000, 0x000000FF, 1, 3, 0x00AA0055},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlendColor(c.From, c.To, c.Step, c.Steps), c.Expected) << std::hex << c.From << " " << c.To << " " << c.Step;
  }
}

// The form is built first and the button is handed to it, so the tests never delete the button
// themselves. No real timer drives anything here: a test that wants a fade to move has to call
// TimerTick.
struct ButtonFixture : ::testing::Test {
  ButtonFixture() : button(new TKRVGlyphButton(&form)) {
    button->SetParent(&form);
    // The button reads the time through this function, so a test can set the age of a fade to the
    // millisecond. The lambda keeps the fixture's address, which holds for as long as the form and
    // its button are members of it.
    button->Clock = [this] { return now; };
    button->SetBounds(0, 0, 80, 30);
  }
  // Paints the button onto a fresh canvas of its size.
  uitest::PixelCanvas Painted() {
    uitest::PixelCanvas canvas(button->Width(), button->Height());
    button->Paint(canvas);
    return canvas;
  }

  // Must stay declared ahead of the button: members are built in order of declaration, and the
  // button's initialiser already needs a finished form.
  ui::Form form{nullptr};
  TKRVGlyphButton* button;
  uint64_t now = 1000;
};

TEST_F(ButtonFixture, StartsWithItsDefaults) {
  EXPECT_EQ(button->GetFont().Name, u"Segoe UI");
  EXPECT_EQ(button->Direction(), gdHoverIn);
  EXPECT_EQ(button->LeftMarginGlyph(), 10);
  EXPECT_EQ(button->LeftMarginText(), 10);
  EXPECT_EQ(button->FadeInStepDelay, 25);
  EXPECT_EQ(button->ClickStepDelay, 25);
  EXPECT_FALSE(button->Transitioning());
}

// FadeInSteps keeps its default here. A focus colour alone therefore gives no hover effect, not
// even a sudden change; the step count has to be set as well.
TEST_F(ButtonFixture, WithoutFadeStepsTheMouseChangesNothing) {
  button->SetColor(0xE1E1E1);
  button->SetFocusColor(0xEBEBEB);
  button->MouseEnter();
  EXPECT_FALSE(button->Transitioning());
  EXPECT_EQ(button->FaceColor(), 0xE1E1E1u);
}

// Face and border move by the same step counter. With 5 steps from 0 to 255 each step adds 51, so
// the red byte runs 0x33, 0x66, 0x99, 0xCC, 0xFF. The last tick comes exactly 50 ms after the
// start, which is the planned length, and it also ends the transition.
TEST_F(ButtonFixture, HoverFadesInStepsAndEndsItsTimer) {
  button->SetColor(0x000000);
  button->SetFocusColor(0x0000FF);
  button->SetBorderColor(0x000000);
  button->SetFocusBorderColor(0x00FF00);
  button->FadeInSteps = 5;
  button->FadeInStepDelay = 10;
  button->MouseEnter();
  ASSERT_TRUE(button->Transitioning());
  const TColor expected[] = {0x000033, 0x000066, 0x000099, 0x0000CC, 0x0000FF};
  for (int i = 0; i < 5; ++i) {
    now += 10;
    button->TimerTick();
    EXPECT_EQ(button->FadeStep(), i + 1);
    EXPECT_EQ(button->FaceColor(), expected[i]) << i;
  }
  EXPECT_EQ(button->FaceBorderColor(), 0x00FF00u);
  EXPECT_FALSE(button->Transitioning());
}

// A tick normally advances one step, but once the fade is older than its planned time, or than 100
// ms if the plan is longer, the tick goes straight to the last step. At 20 ms the first fade is at
// step 1; at 101 ms it has passed the cap and lands on 5.
TEST_F(ButtonFixture, ALateTickJumpsToTheLastStep) {
  button->SetFocusColor(0x0000FF);
  button->FadeInSteps = 5;
  button->FadeInStepDelay = 30;  // planned 150 ms, capped at 100
  button->MouseEnter();
  now += 20;
  button->TimerTick();
  EXPECT_EQ(button->FadeStep(), 1);
  now += 81;
  button->TimerTick();
  EXPECT_EQ(button->FadeStep(), 5);
  EXPECT_FALSE(button->Transitioning());

  // Behind its own plan (5 x 10 ms) though under the cap.
  button->FadeInStepDelay = 10;
  // Entering again restarts the fade at the present time, so its age counts from here and not from
  // the first hover. The plan is now 50 ms, and 51 ms is just past it, so the first tick reaches
  // step 5.
  button->MouseEnter();
  now += 51;
  button->TimerTick();
  EXPECT_EQ(button->FadeStep(), 5);
}

TEST_F(ButtonFixture, PressReleaseAndLeaveFollowTheirDirections) {
  button->SetColor(0x101010);
  button->SetFocusColor(0x202020);
  button->SetClickColor(0x303030);
  button->SetBorderColor(0x010101);
  button->SetFocusBorderColor(0x020202);
  button->SetClickBorderColor(0x030303);
  button->FadeInSteps = button->FadeOutSteps = button->ClickSteps = 2;
  // Adding 200 ms takes the fade past the 100 ms cap whatever its step delay is, so a single tick
  // completes it.
  auto finish = [&] {
    now += 200;
    button->TimerTick();
    EXPECT_FALSE(button->Transitioning());
  };
  button->MouseEnter();
  finish();
  EXPECT_EQ(button->FaceColor(), 0x202020u);
  button->MouseDown(ui::MouseButton::Left, 0, 1, 1);
  EXPECT_EQ(button->Direction(), gdPress);
  EXPECT_EQ(button->FaceColor(), 0x202020u);  // step 0 starts from the hover look
  finish();
  EXPECT_EQ(button->FaceColor(), 0x303030u);
  EXPECT_EQ(button->FaceBorderColor(), 0x030303u);
  // The mouse is still over the button after the release, so the fade runs back to the hover
  // colour 0x202020 and not to the normal 0x101010.
  button->MouseUp(ui::MouseButton::Left, 0, 1, 1);
  EXPECT_EQ(button->Direction(), gdRelease);
  finish();
  EXPECT_EQ(button->FaceColor(), 0x202020u);
  button->MouseLeave();
  EXPECT_EQ(button->Direction(), gdHoverOut);
  finish();
  EXPECT_EQ(button->FaceColor(), 0x101010u);

  // Leaving while held down shows the normal look at once, and needs no steps.
  button->MouseEnter();
  button->MouseDown(ui::MouseButton::Left, 0, 1, 1);
  button->MouseLeave();
  EXPECT_EQ(button->Direction(), gdLeftWhilePressed);
  EXPECT_EQ(button->FaceColor(), 0x101010u);
  EXPECT_EQ(button->FaceBorderColor(), 0x010101u);
  // The clock has not moved since the mouse left, so it is the direction itself that ends the
  // transition on this tick, not the time cap.
  button->TimerTick();
  EXPECT_FALSE(button->Transitioning());
  // The press was forgotten: leaving again after a fresh hover fades out normally.
  button->MouseEnter();
  button->MouseLeave();
  EXPECT_EQ(button->Direction(), gdHoverOut);
}

// Ticks count as steps whatever the clock says, as long as the plan of 4 x 25 ms is not overrun:
// two ticks at 5 ms give step 2. Leaving then starts at step 0 of the fade out, which shows the
// full focus colour, so the face does not continue from the half-blended colour it had.
TEST_F(ButtonFixture, ANewEventRestartsFromStepZero) {
  button->SetFocusColor(0x0000FF);
  button->FadeInSteps = button->FadeOutSteps = 4;
  button->MouseEnter();
  now += 5;
  button->TimerTick();
  button->TimerTick();
  EXPECT_EQ(button->FadeStep(), 2);
  button->MouseLeave();
  EXPECT_EQ(button->FadeStep(), 0);
  EXPECT_EQ(button->FaceColor(), 0x0000FFu);
}

TEST_F(ButtonFixture, BorderWidthsPaintTheirFace) {
  button->SetColor(0xE1E1E1);
  button->SetBorderColor(0xD77800);
  // The painted border is not simply the width that was set: 1 shows one pixel, 2 shows three. For
  // a default button the default width decides; 3 shows four pixels, and 0 shows none although
  // BorderWidth is 2.
  struct Case {
    bool Default;
    int32_t BorderWidth, DefaultWidth, ShownBorder;
  } cases[] = {{false, 0, 0, 0}, {false, 1, 0, 1}, {false, 2, 0, 3}, {true, 1, 3, 4}, {true, 2, 0, 0}};
  for (const Case& c : cases) {
    button->SetDefaultButton(c.Default);
    button->SetBorderWidth(c.BorderWidth);
    button->SetBorderWidthDefaultButton(c.DefaultWidth);
    uitest::PixelCanvas canvas = Painted();
    // Eight pixels inwards from each edge is more than the widest border of four, so each row
    // checks both the border and where the face begins. The lines at x 40 and y 15 run through the
    // middle, away from the corners.
    for (int32_t x = 0; x < 8; ++x) {
      const TColor expected = x < c.ShownBorder ? 0xD77800 : 0xE1E1E1;
      EXPECT_EQ(canvas.Pixel({x, 15}), expected) << c.BorderWidth << "/" << c.DefaultWidth << " x " << x;
      EXPECT_EQ(canvas.Pixel({79 - x, 15}), expected);
      EXPECT_EQ(canvas.Pixel({40, x}), expected);
      EXPECT_EQ(canvas.Pixel({40, 29 - x}), expected);
    }
  }
}

// The control with the keyboard shows it in its text colour, in either scheme.
TEST(FocusMark, ButtonsAndCheckBoxesShowTheKeyboard) {
  // Declared before the form, so it is still there while the form is being destroyed.
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  form.Show();
  auto* button = new TKRVGlyphButton(&form);
  button->SetParent(&form);
  button->SetBounds(0, 0, 80, 30);
  button->SetColor(0x202020);
  button->SetBorderWidth(1);
  auto* box = new TKRVCheckBox(&form);
  box->SetParent(&form);
  box->SetColor(0x202020);
  for (ui::Control* control : {static_cast<ui::Control*>(button), static_cast<ui::Control*>(box)}) {
    // The font is read, changed and set back, so that its name and size stay as they were. The
    // text colour differs from the 0x202020 face and no caption is set, so finding it at a probed
    // point means the focus mark was painted.
    ui::Font font = control->GetFont();
    font.Color = 0xF0F0F0;
    control->SetFont(font);
  }
  const auto marked = [](ui::Control& control, ui::Point at) {
    uitest::PixelCanvas canvas(control.Width(), control.Height());
    control.Paint(canvas);
    return canvas.Pixel(at) == 0xF0F0F0;
  };
  // The button has a border of one pixel, so (3, 3) lies within its face. The box is probed at its
  // very corner instead.
  const ui::Point insideButton{3, 3}, boxCorner{0, 0};
  EXPECT_FALSE(marked(*button, insideButton));
  EXPECT_FALSE(marked(*box, boxCorner));
  button->SetFocus();
  EXPECT_TRUE(marked(*button, insideButton));
  EXPECT_FALSE(marked(*box, boxCorner));
  box->SetFocus();
  EXPECT_FALSE(marked(*button, insideButton));
  EXPECT_TRUE(marked(*box, boxCorner));
}

TEST_F(ButtonFixture, CaptionPlaceAndContentWidth) {
  // The content width is the glyph margin, the glyph, the text margin, the text and 7 more: 10 + 0
  // + 10 + 42 + 7 = 69.
  button->SetCaption(u"Remove");  // 42 x 15 in the test metrics
  // Unpainted, measured as the paint will measure it.
  EXPECT_EQ(button->GetContentWidth(), 10 + 0 + 10 + 42 + 7);
  struct Case {
    TAlignment Alignment;
    // Left-aligned text starts after both margins and centred text is moved right by one margin,
    // to 29. Right-aligned text keeps one margin at the far edge and starts at 28.
    int32_t X;
  } cases[] = {{taLeftJustify, 20}, {taCenter, 40 + 10 - 21}, {taRightJustify, 80 - 10 - 42}};
  for (const Case& c : cases) {
    button->SetAlignment(c.Alignment);
    uitest::PixelCanvas canvas = Painted();
    ASSERT_EQ(canvas.Texts.size(), 1u);
    EXPECT_EQ(canvas.Texts[0].Rect.Left, c.X);
    EXPECT_EQ(canvas.Texts[0].Rect.Top, (30 - 15) / 2 - 1);
  }
  EXPECT_EQ(button->GetContentWidth(), 10 + 10 + 42 + 7);

  // Right alignment would start the text at 30 - 10 - 42 = -22. The position is held at 0, so a
  // caption that is too wide keeps its beginning visible.
  button->SetWidth(30);
  button->SetAlignment(taRightJustify);
  EXPECT_EQ(Painted().Texts[0].Rect.Left, 0);

  // Without a caption no text is drawn, and the content shrinks to the two margins: the extra 7
  // belongs to the text.
  button->SetCaption(u"");
  EXPECT_TRUE(Painted().Texts.empty());
  EXPECT_EQ(button->GetContentWidth(), 20);
}

using uitest::SampleImages;

// The largest image that fits the box wins. A forced size picks the image of that size without
// regard to the box; 20 matches none, and the choice falls back to the fitting one, index 2. When
// nothing fits the answer is index 0, so the result cannot tell a caller that no image was
// suitable.
TEST(KRVGlyphButton, ImageChoiceFitsTheBoxOrTakesTheForcedSize) {
  const std::vector<ui::Size> sizes{{16, 16}, {24, 24}, {32, 32}, {24, 24}};
  EXPECT_EQ(TKRVGlyphButton::ChooseImage(sizes, {70, 30}, 0), 1u);  // the earlier on a tie
  EXPECT_EQ(TKRVGlyphButton::ChooseImage(sizes, {70, 40}, 0), 2u);
  EXPECT_EQ(TKRVGlyphButton::ChooseImage(sizes, {10, 10}, 0), 0u);  // none fits
  EXPECT_EQ(TKRVGlyphButton::ChooseImage(sizes, {70, 40}, 16), 0u);
  EXPECT_EQ(TKRVGlyphButton::ChooseImage(sizes, {70, 40}, 20), 2u);
}

// A box 30 high takes the 24 pixel image, centred at (30 - 24) / 2 = 3. The caption moves right by
// the glyph's size to 44. Centring the glyph still adds the margin, giving 10 + 28 = 38, and an
// unknown name counts as no glyph, so the caption returns to 20.
TEST_F(ButtonFixture, APictureMovesTheCaption) {
  SampleImages images;
  button->SetCaption(u"Go");
  button->SetImageCollection(&images);
  button->SetGlyphName(u"trash");
  uitest::PixelCanvas canvas = Painted();
  EXPECT_EQ(images.DrawnIndex, 1u);
  EXPECT_EQ(images.DrawnAt, (ui::Point{10, 3}));
  EXPECT_EQ(button->GlyphSize(), 24);
  EXPECT_EQ(canvas.Texts[0].Rect.Left, 10 + 24 + 10);

  button->SetGlyphCentered(true);
  Painted();
  EXPECT_EQ(images.DrawnAt.X, 10 + (80 - 24) / 2);

  button->SetGlyphName(u"unknown");
  canvas = Painted();
  EXPECT_EQ(button->GlyphSize(), 0);
  EXPECT_EQ(canvas.Texts[0].Rect.Left, 20);
}

TEST_F(ButtonFixture, ANewCaptionIsMeasuredBeforeItsFirstPaint) {
  button->SetBorderWidth(1);
  button->SetConstraints(ui::SizeConstraints{60, 0, 0, 0});  // as the command buttons have
  button->SetCaption(u"Skip");
  Painted();
  // A longer caption, as another language brings it: the width follows it at once.
  button->SetCaption(u"Analyse uberspringen");  // 140 wide: content 10 + 10 + 140 + 7
  // The content is 167 wide, and 167 x 1.1 = 183.7 rounds to 184. A width kept from the painted
  // "Skip" would be far too small.
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 184);
  button->SetFont(ui::Font{u"Segoe UI", 9, true});
  EXPECT_EQ(button->GetContentWidth(), 167);
}

TEST_F(ButtonFixture, UpdateWidthKeepsADeadBand) {
  button->SetBorderWidth(1);
  button->UpdateWidth(0);  // nothing measured yet
  EXPECT_EQ(button->Width(), 80);
  button->SetCaption(u"0123456789");  // 70 wide, 15 high: content 10 + 10 + 70 + 7 = 97
  button->SetLeftMarginText(13);      // content 100
  Painted();
  ASSERT_EQ(button->GetContentWidth(), 100);
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 110);
  // Content 100 asks for 110, but a present width close to that is left alone, so small changes of
  // the text do not make the button jump. 105 and 115 stay; 104 is too tight and goes to 110.
  for (int32_t present : {105, 115}) {
    button->SetWidth(present);
    button->UpdateWidth(0);
    EXPECT_EQ(button->Width(), present);
  }
  button->SetWidth(104);
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 110);
  // A default button gets a fifth more room: 110 x 1.2 = 132.
  button->SetDefaultButton(true);
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 132);
  button->SetDefaultButton(false);
  button->SetBorderWidth(2);
  // The argument is added to the 110, and the border width of 2 brings 6 more. The constraints
  // come last: a maximum of 90 cuts the result and a minimum of 150 raises it.
  button->UpdateWidth(4);
  EXPECT_EQ(button->Width(), 110 + 4 + 6);
  button->SetConstraints({0, 0, 90, 0});
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 90);
  button->SetConstraints({150, 0, 0, 0});
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 150);
}

// Before the first paint UpdateWidth leaves the width alone unless a minimum width is set. The
// same call that kept 10 gives 68 once the minimum is 20.
TEST(KRVGlyphButton, UpdateWidthBeforePaintNeedsAMinimumWidth) {
  ui::Form form(nullptr);
  auto* button = new TKRVGlyphButton(&form);
  button->SetBounds(0, 0, 10, 20);
  button->SetCaption(u"abcde");  // measured 10 + 10 + 35 + 7 = 62, times 1.1 rounded 68
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 10);
  button->SetConstraints({20, 0, 0, 0});
  button->UpdateWidth(0);
  EXPECT_EQ(button->Width(), 68);
}

TEST(KRVGlyphButton, CopySettingsFromCopiesTheLookOnly) {
  ui::Form form(nullptr);
  auto* source = new TKRVGlyphButton(&form);
  auto* target = new TKRVGlyphButton(&form);
  SampleImages images;
  source->SetBounds(0, 0, 120, 40);
  // The colours differ from one another, and so do the step counts and delays, so a copy that
  // mixes up two of them fails.
  source->SetBorderWidth(2);
  source->SetBorderWidthDefaultButton(3);
  source->SetBorderColor(0x111111);
  source->SetBorderCornerRadius(6);
  source->ClickSteps = 3;
  source->ClickStepDelay = 11;
  source->SetClickBorderColor(0x222222);
  source->SetClickColor(0x333333);
  source->SetColor(0x444444);
  source->SetBackgroundColor(0x555555);
  source->SetFocusColor(0x666666);
  source->SetFocusBorderColor(0x777777);
  source->FadeInSteps = 4;
  source->FadeInStepDelay = 12;
  source->FadeOutSteps = 5;
  source->FadeOutStepDelay = 13;
  source->SetLeftMarginGlyph(7);
  source->SetLeftMarginText(8);
  source->SetTopMarginGlyph(9);
  source->SetAlignment(taCenter);
  source->SetAlignWithMargins(true);
  source->SetMargins({1, 2, 3, 4});
  ui::Font font = source->GetFont();
  font.Size = 14;
  font.Bold = true;
  source->SetFont(font);
  source->SetCaption(u"Source");
  source->SetDefaultButton(true);
  source->SetImageCollection(&images);
  source->SetGlyphName(u"trash");
  source->SetGlyphForcedSize(16);
  source->SetGlyphCentered(true);
  source->TagStr = u"tag";

  target->SetBounds(0, 0, 60, 20);
  target->SetCaption(u"Target");
  // The second argument decides whether the size is copied too. The left glyph margin goes along
  // with the look, while the top glyph margin stays behind with the other picture settings.
  target->CopySettingsFrom(*source, false);
  EXPECT_EQ(target->BorderWidth(), 2);
  EXPECT_EQ(target->BorderWidthDefaultButton(), 3);
  EXPECT_EQ(target->BorderColor(), 0x111111u);
  EXPECT_EQ(target->BorderCornerRadius(), 6);
  EXPECT_EQ(target->ClickSteps, 3);
  EXPECT_EQ(target->ClickStepDelay, 11);
  EXPECT_EQ(target->ClickBorderColor(), 0x222222u);
  EXPECT_EQ(target->ClickColor(), 0x333333u);
  EXPECT_EQ(target->Color(), 0x444444u);
  EXPECT_EQ(target->BackgroundColor(), 0x555555u);
  EXPECT_EQ(target->FocusColor(), 0x666666u);
  EXPECT_EQ(target->FocusBorderColor(), 0x777777u);
  EXPECT_EQ(target->FadeInSteps, 4);
  EXPECT_EQ(target->FadeInStepDelay, 12);
  EXPECT_EQ(target->FadeOutSteps, 5);
  EXPECT_EQ(target->FadeOutStepDelay, 13);
  EXPECT_EQ(target->LeftMarginGlyph(), 7);
  EXPECT_EQ(target->LeftMarginText(), 8);
  EXPECT_EQ(target->Alignment(), taCenter);
  EXPECT_TRUE(target->AlignWithMargins());
  EXPECT_EQ(target->GetMargins(), (ui::Margins{1, 2, 3, 4}));
  EXPECT_EQ(target->GetFont(), font);
  // Not copied: size, caption, default state, picture settings, free text.
  EXPECT_EQ(target->Width(), 60);
  EXPECT_EQ(target->Height(), 20);
  EXPECT_EQ(target->Caption(), u"Target");
  EXPECT_FALSE(target->DefaultButton());
  EXPECT_EQ(target->ImageCollection(), nullptr);
  EXPECT_TRUE(target->GlyphName().empty());
  EXPECT_EQ(target->GlyphForcedSize(), 0);
  EXPECT_FALSE(target->GlyphCentered());
  EXPECT_EQ(target->TopMarginGlyph(), 0);
  EXPECT_TRUE(target->TagStr.empty());

  target->CopySettingsFrom(*source, true);
  EXPECT_EQ(target->Width(), 120);
  EXPECT_EQ(target->Height(), 40);
}

TEST(KRVGlyphButton, SettersRepaintOnlyOutsideAnUpdate) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  form.HandleNeeded();
  auto* button = new TKRVGlyphButton(&form);
  button->SetParent(&form);
  uitest::ViewLog& log = views.Last();
  // Taken after the view exists and the button has its parent, so repaints caused by the setup do
  // not count.
  const int before = log.Invalidations;
  button->SetLeftMarginGlyph(10);  // unchanged
  EXPECT_EQ(log.Invalidations, before);
  button->SetColor(0x123456);
  EXPECT_EQ(log.Invalidations, before + 1);
  button->BeginUpdate();
  button->SetBorderColor(0x654321);
  button->SetGlyphName(u"x");
  EXPECT_EQ(log.Invalidations, before + 1);
  button->EndUpdate();
  EXPECT_GT(log.Invalidations, before + 1);  // the end of the bracket repaints
  button->EndUpdate();  // an extra end keeps the count at zero
  EXPECT_FALSE(button->Updating());
  // Had the extra EndUpdate taken the count to -1, this call would bring it back to 0 and Updating
  // would be false.
  button->BeginUpdate();
  EXPECT_TRUE(button->Updating());
}

}  // namespace
