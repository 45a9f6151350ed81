/*
 * Checks how self-sizing check boxes and radio buttons turn font and caption into bounds, and how
 * they react to clicks and paint themselves. The fixture swaps in fixed text metrics before the
 * form and its controls exist, so the expected sizes are plain sums. The tests change caption,
 * font, minimum width or bounds and read the size back, some after an explicit AdjustAutoSize. The
 * painting tests draw on a canvas that measures text by itself, apart from those metrics.
 */
#include <gtest/gtest.h>

#include "PixelCanvas.h"
#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVRadioButton.h"
#include "ui/window/core/Form.h"
#include "ui/window/text/TextMetrics.h"

namespace {

// Six pixels a character, an average of seven, and lines that grow with the font.
class CaptionMetrics : public ui::TextMetrics {
 public:
  ui::Size TextExtent(const ui::Font& font, TextView text) override {
    // The width ignores the font size. A line is 15 high at 9 points, 15 + 6 * 2 = 27 at 15 points
    // and 33 at 18.
    return {static_cast<int32_t>(text.size()) * 6, 15 + (font.Size - 9) * 2};
  }
  int32_t AverageCharWidth(const ui::Font&) override { return 7; }
};

// Keeps the replaced metrics for the length of a test. previous is declared before form, so the
// fixed metrics are installed by the time the form is constructed; the other order would start the
// form with the old ones.
struct SelfSizing : ::testing::Test {
  SelfSizing() : previous(ui::SetTextMetrics(std::make_unique<CaptionMetrics>())) {}
  ~SelfSizing() override { ui::SetTextMetrics(std::move(previous)); }

  std::unique_ptr<ui::TextMetrics> previous;
  ui::Form form{nullptr};
};

constexpr char16_t kSixty[] = u"0123456789";  // 60 x 15

TEST_F(SelfSizing, SizedToItsCaptionAtCreation) {
  auto* box = new TKRVCheckBox(&form);
  EXPECT_EQ(box->SquareSize(), 17);
  EXPECT_EQ(box->KRVAutoSize(), krvBoth);
  // 8 + 17 + 0 + 2 wide, 17 + 2 high, with margins of 3 on every side.
  EXPECT_EQ(box->Width(), 33);
  EXPECT_EQ(box->Height(), 25);
}

TEST_F(SelfSizing, WidthFollowsTheCaptionAndTheMinimum) {
  auto* radio = new TKRVRadioButton(&form);
  EXPECT_EQ(radio->CircleSize(), 17);
  radio->SetMargins({0, 0, 0, 0});
  radio->SetKRVAutoSize(krvWidth);
  radio->SetCaption(kSixty);
  EXPECT_EQ(radio->Width(), 8 + 17 + 60 + 2);
  EXPECT_EQ(radio->GetSuggestedWidth(), 87);
  // MinWidth is assigned directly, so AdjustAutoSize has to be called before the width shows it.
  // The minimum of 200 then wins over the 87 that the caption needs.
  radio->MinWidth = 200;
  radio->AdjustAutoSize();
  EXPECT_EQ(radio->Width(), 200);
  EXPECT_EQ(radio->GetSuggestedWidth(), 200);

  // The average character width counts at most ten pixels.
  class WideMetrics : public CaptionMetrics {
    int32_t AverageCharWidth(const ui::Font&) override { return 30; }
  };
  // GetSuggestedWidth measures anew with the metrics in force, so no AdjustAutoSize is needed
  // here: an average of 30 adds 10 where seven added 8. EXPECT lets a failing test still reach the
  // line that restores the metrics.
  auto before = ui::SetTextMetrics(std::make_unique<WideMetrics>());
  radio->MinWidth = 0;
  EXPECT_EQ(radio->GetSuggestedWidth(), 10 + 17 + 60 + 2);
  ui::SetTextMetrics(std::move(before));
}

TEST_F(SelfSizing, HeightModeGrowsWithTheFontButNotWithTheCaption) {
  auto* box = new TKRVCheckBox(&form);
  box->SetKRVAutoSize(krvHeight);
  // Widened before the caption is set: at 33 pixels the caption would not fit beside the box and
  // the height would gain an extra line, as in the next test.
  box->SetWidth(200);  // a stacking column may widen it
  EXPECT_EQ(box->Width(), 200);
  box->SetCaption(kSixty);
  EXPECT_EQ(box->Height(), 25);
  ui::Font font = box->GetFont();
  font.Size = 15;  // lines of 27
  box->SetFont(font);
  EXPECT_EQ(box->Height(), 27 + 2 + 6);
  EXPECT_EQ(box->Width(), 200);
  box->SetHeight(80);  // held
  EXPECT_EQ(box->Height(), 35);
}

TEST_F(SelfSizing, ANarrowControlGetsAnExtraLine) {
  auto* box = new TKRVCheckBox(&form);
  box->SetKRVAutoSize(krvHeight);
  box->SetCaption(kSixty);
  // 33 wide, below 60 + 17: extra max(17, 0.7 x 15 = 10.5 -> 10)
  box->AdjustAutoSize();
  EXPECT_EQ(box->Height(), 17 + 17 + 2 + 6);
  // The limit is 60 + 17 = 77 and belongs to the fitting side: 76 gets the extra line, 77 does
  // not. The other bound, 1.1 x 60 = 66, lies below it and decides nothing here.
  struct Case {
    int32_t Width;
    bool Extra;
  } cases[] = {{76, true}, {77, false}, {200, false}};
  for (const Case& c : cases) {
    box->SetWidth(c.Width);
    box->AdjustAutoSize();
    EXPECT_EQ(box->Height(), (c.Extra ? 17 : 0) + 17 + 2 + 6) << c.Width;
  }
  // Below 1.1 x cx though wide enough for box and caption: 600-pixel caption, 630 wide.
  box->SetCaption(Text(100, u'x'));
  // Box and caption need 617, which 630 satisfies, but 1.1 x 600 = 660 is more, so the second
  // condition alone adds the line.
  box->SetWidth(630);
  box->AdjustAutoSize();
  EXPECT_EQ(box->Height(), std::max(17, 11) + 17 + 2 + 6);
}

TEST_F(SelfSizing, OutsideResizesKeepTheFollowedDimensions) {
  auto* both = new TKRVCheckBox(&form);
  both->SetBounds(5, 6, 300, 90);
  EXPECT_EQ(both->Left(), 5);
  EXPECT_EQ(both->Top(), 6);
  EXPECT_EQ(both->Width(), 33);
  EXPECT_EQ(both->Height(), 25);

  auto* radio = new TKRVRadioButton(&form);
  radio->SetKRVAutoSize(krvWidth);
  radio->SetBounds(0, 0, 300, 40);
  EXPECT_EQ(radio->Width(), 33);
  EXPECT_EQ(radio->Height(), 40);

  auto* none = new TKRVCheckBox(&form);
  none->SetKRVAutoSize(krvNone);
  none->SetBounds(0, 0, 7, 8);
  none->SetCaption(kSixty);
  none->AdjustAutoSize();
  EXPECT_EQ(none->Width(), 7);
  EXPECT_EQ(none->Height(), 8);
}

TEST_F(SelfSizing, ClicksAndSpaceCheckAndRadioButtonsExcludeEachOther) {
  auto* box = new TKRVCheckBox(&form);
  box->SetParent(&form);
  int clicks = 0;
  box->OnClick = [&](ui::Control&) { ++clicks; };
  box->Click();
  EXPECT_TRUE(box->Checked());
  uint16_t space = 0x20;
  box->KeyDown(space, 0);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 2);

  auto* first = new TKRVRadioButton(&form);
  auto* second = new TKRVRadioButton(&form);
  // The radio buttons share the form as parent with the check box: checking one clears the other
  // and leaves the check box as it was.
  first->SetParent(&form);
  second->SetParent(&form);
  first->Click();
  EXPECT_TRUE(first->Checked());
  second->Click();
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  second->Click();  // a checked radio button stays checked
  EXPECT_TRUE(second->Checked());
  EXPECT_TRUE(box->Checked() == false);
}

TEST_F(SelfSizing, PaintsInItsOwnColours) {
  auto* box = new TKRVCheckBox(&form);
  // Both colours are greys of three equal bytes, so the pixel comparisons hold whichever way round
  // red and blue are stored.
  box->SetColor(0x202020);
  ui::Font font = box->GetFont();
  font.Color = 0xF0F0F0;
  box->SetFont(font);
  box->SetCaption(u"Dark");
  uitest::PixelCanvas canvas(box->Width(), box->Height());
  box->Paint(canvas);
  const ui::Rect r = box->BoxRect();
  EXPECT_EQ(canvas.Pixel({r.Left, r.Top}), 0xF0F0F0u);
  // Offset 6 is the middle of a 13-pixel box, which shows the background while unchecked.
  EXPECT_EQ(canvas.Pixel({r.Left + 6, r.Top + 6}), 0x202020u);
  EXPECT_EQ(canvas.Pixel({box->Width() - 1, 0}), 0x202020u);
  ASSERT_EQ(canvas.Texts.size(), 1u);
  EXPECT_GE(canvas.Texts[0].Rect.Left, r.Right);
}

TEST_F(SelfSizing, TheBoxGrowsWithATallerCaptionLine) {
  // A 9-point line is 15 high here; at 18 points it is 33, as on a screen of twice the density.
  auto* box = new TKRVCheckBox(&form);
  auto* radio = new TKRVRadioButton(&form);
  for (TKRVAutoSizeButton* button : std::initializer_list<TKRVAutoSizeButton*>{box, radio}) {
    button->SetCaption(u"Close programs");
    for (int32_t size : {9, 18}) {
      SCOPED_TRACE(size);
      ui::Font font = button->GetFont();
      font.Size = size;
      button->SetFont(font);
      uitest::PixelCanvas canvas(button->Width(), button->Height());
      button->Paint(canvas);
      ASSERT_EQ(canvas.Texts.size(), 1u);
      // Side and caption offset scale by 33/17, with 8 added to round to the nearest pixel: 437 /
      // 17 gives a side of 25, 602 / 17 an offset of 35.
      const int32_t side = size == 9 ? 13 : (13 * 33 + 8) / 17;
      EXPECT_EQ(canvas.Texts[0].Rect.Left, size == 9 ? 18 : (18 * 33 + 8) / 17);
      EXPECT_GE(button->Height(), side);
      EXPECT_LE(canvas.Texts[0].Rect.Left + 6 * 14, button->Width()) << "the caption fits beside the box";
      if (button == box) {
        const ui::Rect r = box->BoxRect();
        EXPECT_EQ(r.Width(), side);
        EXPECT_EQ(r.Height(), side);
      }
    }
  }
}

TEST_F(SelfSizing, CaptionStaysCentredBesideItsBoxWhateverTheHeight) {
  // The canvas measures 7 pixels a character and 15 a line.
  auto* box = new TKRVCheckBox(&form);
  auto* radio = new TKRVRadioButton(&form);
  for (TKRVAutoSizeButton* button : std::initializer_list<TKRVAutoSizeButton*>{box, radio}) {
    // Keeps the bounds set below as given, whatever the caption; the wrapping case after the loop
    // relies on it too.
    button->SetKRVAutoSize(krvNone);
    button->SetCaption(u"Show paths");
    for (int32_t height : {17, 36, 51}) {
      SCOPED_TRACE(height);
      // A line taller than the caption needs, as the measuring rule may make it.
      button->SetBounds(0, 0, 200, height);
      uitest::PixelCanvas canvas(button->Width(), button->Height());
      button->Paint(canvas);
      ASSERT_EQ(canvas.Texts.size(), 1u);
      const uitest::DrawnText& text = canvas.Texts[0];
      EXPECT_TRUE(text.Flags & ui::dtSingleLine);
      EXPECT_TRUE(text.Flags & ui::dtVCenter);
      // Comparing the sum with the height avoids halving, which would round at the odd heights 17
      // and 51.
      EXPECT_EQ(text.Rect.Top + text.Rect.Bottom, height) << "centred on the control, as the box is";
    }
  }
  // A caption too long for one line wraps, its block centred.
  box->SetBounds(0, 0, 18 + 7 * 12, 60);
  // Twelve characters of 7 pixels fit beside the 18 that the box takes, and this caption has 14,
  // so it breaks into two lines. Their block of 30 starts at 15 in a height of 60.
  box->SetCaption(u"Show the paths");
  uitest::PixelCanvas canvas(box->Width(), box->Height());
  box->Paint(canvas);
  ASSERT_EQ(canvas.Texts.size(), 1u);
  EXPECT_TRUE(canvas.Texts[0].Flags & ui::dtWordBreak);
  EXPECT_EQ(canvas.Texts[0].Rect.Top, (60 - 2 * 15) / 2);
  EXPECT_EQ(canvas.Texts[0].Rect.Height(), 2 * 15);
}

}  // namespace
