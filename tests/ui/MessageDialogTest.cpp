/*
 * Checks message dialogs from the inside out: text wrapping, then the layout computed from it,
 * then whole dialogs answered by keys, clicks or closing, and finally their painting. Wrapping and
 * layout use fixed text metrics, 7 pixels a character and 15 a line, so each expected coordinate
 * can be added up by hand. Whole dialogs run through a scripted modal loop that installs itself
 * globally, acts on the shown form once and puts the earlier loop back when destroyed. The loop
 * must therefore exist before MessageDlg is called, with its script set. The painting test builds
 * the form directly and needs no loop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PixelCanvas.h"
#include "ui/window/dialogs/DialogIcon.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/dialogs/ModalLoop.h"
#include "ui/window/paint/Style.h"
#include "ui/window/text/TextWrap.h"

namespace {

// Windows virtual-key codes. Letter keys have the code of their capital letter, which is why the
// tests can pass 'Y' or 'N' as a key.
constexpr uint16_t kKeyTab = 0x09, kKeyReturn = 0x0D, kKeyEscape = 0x1B, kKeySpace = 0x20, kKeyRight = 0x27;

// A width of 35 holds five characters. "a bb" fits in four and the space at the break is dropped;
// 56 holds all eight characters, so an exact fit does not wrap. A carriage return with line feed
// counts as one break, while two line feeds leave an empty line between. A long word starts on a
// line of its own, and its remainder "kl" still shares a line with the next word. Empty text gives
// one empty line, not none.
TEST(TextWrap, BreaksAtLineBreaksThenWordsThenInsideLongWords) {
  struct Case {
    const char16_t* text;
    int32_t width;  // 7 pixels a character
    std::vector<Text> lines;
  };
  const std::vector<Case> cases = {
      {u"a bb ccc", 35, {u"a bb", u"ccc"}},
      {u"a bb ccc", 56, {u"a bb ccc"}},
      {u"one\r\ntwo\n\nthree", 700, {u"one", u"two", u"", u"three"}},
      {u"abcdefghijkl", 35, {u"abcde", u"fghij", u"kl"}},
      {u"x abcdefghijkl y", 35, {u"x", u"abcde", u"fghij", u"kl y"}},
      {u"", 35, {u""}},
      {u"w", 3, {u"w"}},  // a character wider than the line still goes somewhere
  };
  ui::FixedTextMetrics metrics(7, 15);
  for (const Case& c : cases) EXPECT_EQ(ui::WrapText(c.text, ui::Font{}, metrics, c.width), c.lines) << c.width;
}

class MessageDialogLayoutTest : public ::testing::Test {
 protected:
  // Fills in a default font and the fixed metrics, with 96 pixels per inch unless a test asks for
  // another density.
  ui::MessageDialogLayout Layout(TextView message, ui::TMsgDlgType type, ui::TMsgDlgButtons buttons,
                                 std::optional<ui::TMsgDlgBtn> defaultButton = std::nullopt, int32_t dpi = 96) {
    return ui::LayoutMessageDialog(message, type, buttons, defaultButton, ui::Font{}, metrics, dpi);
  }
  ui::FixedTextMetrics metrics{7, 15};
};

// Across, the buttons add up to 12 + 88 + 8 + 88 + 8 + 88 + 12 = 304. Down, the icon with its
// margins takes 16 + 32 + 16 = 64, where the button band begins, and the band adds 12 + 26 + 12 =
// 50.
TEST_F(MessageDialogLayoutTest, PlacesIconTextAndRightAlignedButtons) {
  const ui::MessageDialogLayout layout = Layout(u"Hello", ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel);
  EXPECT_EQ(layout.IconBounds, ui::BoundsRect(16, 16, 32, 32));
  // One line of 35 pixels, centred on the icon.
  EXPECT_EQ(layout.TextBounds, ui::BoundsRect(60, 24, 35, 15));
  EXPECT_EQ(layout.ButtonBand, (ui::Rect{0, 64, 304, 114}));
  EXPECT_EQ(layout.ClientSize, (ui::Size{304, 114}));
  ASSERT_EQ(layout.Buttons.size(), 3u);
  EXPECT_EQ(layout.Buttons[0].Bounds, ui::BoundsRect(12, 76, 88, 26));
  EXPECT_EQ(layout.Buttons[1].Bounds, ui::BoundsRect(108, 76, 88, 26));
  EXPECT_EQ(layout.Buttons[2].Bounds, ui::BoundsRect(204, 76, 88, 26));

  // At 144 pixels per inch the spacing is half as large again; the text keeps its metrics.
  const ui::MessageDialogLayout dense = Layout(u"Hello", ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel, 144);
  EXPECT_EQ(dense.IconBounds, ui::BoundsRect(24, 24, 48, 48));
  // The text starts at 24 + 48 + 18 = 90 and is centred on the larger icon: 24 + (48 - 15) / 2 =
  // 40, rounded down.
  EXPECT_EQ(dense.TextBounds, ui::BoundsRect(90, 40, 35, 15));
  EXPECT_EQ(dense.ClientSize, (ui::Size{456, 171}));
  EXPECT_EQ(dense.Buttons[0].Bounds, ui::BoundsRect(18, 114, 132, 39));
  EXPECT_EQ(dense.Buttons[2].Bounds, ui::BoundsRect(306, 114, 132, 39));

  // A custom dialog has no icon; a long message wraps at 420 pixels (60 characters).
  const Text words = Text(70, u'a') + u" " + Text(10, u'b');
  const ui::MessageDialogLayout wide = Layout(words, ui::mtCustom, ui::mbOK);
  EXPECT_EQ(wide.IconBounds.Width(), 0);
  // The 70 letter word is cut after 60, and the ten left over share the second line with the next
  // word. Two lines of 15 make the text box 30 high.
  EXPECT_EQ(wide.Lines, (std::vector<Text>{Text(60, u'a'), Text(10, u'a') + u" " + Text(10, u'b')}));
  EXPECT_EQ(wide.TextBounds, ui::BoundsRect(16, 16, 420, 30));
  EXPECT_EQ(wide.ClientSize.Width, 16 + 420 + 16);
  // Here the single button is much narrower than the dialog, so this is the check that shows right
  // alignment: it ends 12 before the edge at 452.
  EXPECT_EQ(wide.Buttons[0].Bounds.Right, 452 - 12);
}

// An empty set falls back to OK, and a default that is not among the buttons falls back to the
// first one. Escape gives Cancel if there is such a button, No in a Yes and No dialog, and OK when
// OK stands alone; with Yes alone it gives mrNone, so Escape has no answer to offer.
TEST_F(MessageDialogLayoutTest, ButtonSetsOrderDefaultsAndEscapeAnswers) {
  struct Case {
    ui::TMsgDlgButtons buttons;
    std::optional<ui::TMsgDlgBtn> defaultButton;
    std::vector<Text> captions;
    std::vector<ui::TModalResult> results;
    int32_t defaultIndex;
    ui::TModalResult escape;
  };
  const std::vector<Case> cases = {
      {ui::mbYesNoCancel, ui::mbCancel, {u"Yes", u"No", u"Cancel"}, {ui::mrYes, ui::mrNo, ui::mrCancel}, 2, ui::mrCancel},
      {ui::mbYesNoCancel, std::nullopt, {u"Yes", u"No", u"Cancel"}, {ui::mrYes, ui::mrNo, ui::mrCancel}, 0, ui::mrCancel},
      {ui::mbOK, std::nullopt, {u"OK"}, {ui::mrOk}, 0, ui::mrOk},
      {0, std::nullopt, {u"OK"}, {ui::mrOk}, 0, ui::mrOk},
      {ui::mbOKCancel, std::nullopt, {u"OK", u"Cancel"}, {ui::mrOk, ui::mrCancel}, 0, ui::mrCancel},
      {ui::mbYes | ui::mbNo, ui::mbCancel, {u"Yes", u"No"}, {ui::mrYes, ui::mrNo}, 0, ui::mrNo},
      {ui::mbYes, std::nullopt, {u"Yes"}, {ui::mrYes}, 0, ui::mrNone},
  };
  for (const Case& c : cases) {
    const ui::MessageDialogLayout layout = Layout(u"?", ui::mtWarning, c.buttons, c.defaultButton);
    std::vector<Text> captions;
    std::vector<ui::TModalResult> results;
    for (const ui::DialogButton& b : layout.Buttons) {
      captions.push_back(b.Caption);
      results.push_back(b.Result);
    }
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(results, c.results);
    EXPECT_EQ(layout.DefaultIndex, c.defaultIndex);
    EXPECT_EQ(layout.EscapeResult, c.escape);
  }
}

TEST(MessageDialog, TitlesAndIconsByType) {
  EXPECT_EQ(ui::MessageDialogTitle(ui::mtWarning), u"Warning");
  EXPECT_EQ(ui::MessageDialogTitle(ui::mtError), u"Error");
  EXPECT_EQ(ui::MessageDialogTitle(ui::mtInformation), u"Information");
  EXPECT_EQ(ui::MessageDialogTitle(ui::mtConfirmation), u"Confirm");
  EXPECT_EQ(ui::DialogIconFor(ui::mtCustom).Glyph, nullptr);
  // Compares the two badges with each other rather than with fixed values, so they may be restyled
  // as long as they stay different.
  EXPECT_NE(ui::DialogIconFor(ui::mtError).Badge, ui::DialogIconFor(ui::mtWarning).Badge);
}

// Answers dialogs as a user would: `Script` acts on the shown form until it is done.
class ScriptedModalLoop : public ui::ModalLoop {
 public:
  // Installs itself and remembers the loop it replaces, which the destructor puts back. With more
  // than one alive, they must be destroyed in reverse order of creation, or the wrong loop ends up
  // installed.
  ScriptedModalLoop() : FPrevious(ui::SetModalLoop(this)) {}
  ~ScriptedModalLoop() override { ui::SetModalLoop(FPrevious); }
  ui::Rect WorkArea() override { return ui::Rect{0, 0, 1000, 800}; }
  int32_t PixelsPerInch() override { return Dpi; }
  // Stands in for a real event loop: the script runs once, synchronously, while the form is shown,
  // and done is asked once afterwards to record whether an answer was given. Script must be set,
  // since calling an empty std::function throws. The cast requires that the form is a
  // MessageDialogForm.
  void Run(ui::Form& form, ui::Size clientSize, const ui::Rect& area, const std::function<bool()>& done) override {
    ++Runs;
    Area = area;
    ClientSize = clientSize;
    form.Show();
    Script(static_cast<ui::MessageDialogForm&>(form));
    DoneAfterScript = done();
    form.Hide();
  }

  std::function<void(ui::MessageDialogForm&)> Script;
  int Runs = 0;
  // Change this before calling MessageDlg, since the layout is worked out for the density reported
  // here.
  int32_t Dpi = 96;
  ui::Rect Area;
  ui::Size ClientSize;
  bool DoneAfterScript = false;

 private:
  ui::ModalLoop* FPrevious;
};

// Sends just the key-down, so an answer has to come from that event alone.
void Press(ui::MessageDialogForm& form, uint16_t key, ui::ShiftState shift = 0) { form.KeyDown(key, shift); }

// The focus starts on the default button, Cancel at index 2. Tab wraps to Yes at 0, and Shift+Tab
// goes back to No at 1. In the last row Ctrl+Y and X are ignored, then Right moves from 2 to 0 and
// on to 1, so Return answers No.
TEST(MessageDialog, KeysAnswerTheQuestion) {
  ScriptedModalLoop loop;
  struct Case {
    std::vector<std::pair<uint16_t, ui::ShiftState>> keys;
    ui::TModalResult answer;
  };
  const std::vector<Case> cases = {
      {{{'Y', 0}}, ui::mrYes},
      {{{'N', 0}}, ui::mrNo},
      {{{'N', ui::ssAlt}}, ui::mrNo},
      {{{kKeyEscape, 0}}, ui::mrCancel},
      {{{kKeyReturn, 0}}, ui::mrCancel},  // Cancel is the default
      {{{kKeyTab, 0}, {kKeyReturn, 0}}, ui::mrYes},  // the focus wraps round to Yes
      {{{kKeyTab, ui::ssShift}, {kKeySpace, 0}}, ui::mrNo},
      {{{'Y', ui::ssCtrl}, {'X', 0}, {kKeyRight, 0}, {kKeyRight, 0}, {kKeyReturn, 0}}, ui::mrNo},
  };
  for (const Case& c : cases) {
    // The script captures the current case by reference, which holds because MessageDlg runs it
    // before this pass of the loop ends.
    loop.Script = [&](ui::MessageDialogForm& form) {
      for (auto [key, shift] : c.keys) Press(form, key, shift);
    };
    EXPECT_EQ(ui::MessageDlg(u"Overwrite?", ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel), c.answer);
    EXPECT_TRUE(loop.DoneAfterScript);
  }
  // Without a Cancel or No button, Escape and Enter both answer OK.
  loop.Script = [](ui::MessageDialogForm& form) { Press(form, kKeyEscape); };
  EXPECT_EQ(ui::MessageDlg(u"Saved.", ui::mtInformation, ui::mbOK), ui::mrOk);
  // There is no Yes button, so Y must leave the dialog open and Return gives the answer.
  loop.Script = [](ui::MessageDialogForm& form) { Press(form, 'Y'); Press(form, kKeyReturn); };
  EXPECT_EQ(ui::MessageDlg(u"Saved.", ui::mtInformation, ui::mbOK), ui::mrOk);
}

TEST(MessageDialog, ClosingOrNoDisplayAnswersCancel) {
  {
    ScriptedModalLoop loop;
    loop.Script = [](ui::MessageDialogForm& form) { form.Close(); };
    // No default is passed, so Yes would have the focus; closing the window must still answer
    // Cancel rather than the default.
    EXPECT_EQ(ui::MessageDlg(u"?", ui::mtWarning, ui::mbYesNoCancel), ui::mrCancel);
    EXPECT_TRUE(loop.DoneAfterScript);
  }
  // The block above has ended, so its loop is no longer installed and no script can answer this
  // call. It must return Cancel by itself instead of waiting.
  EXPECT_EQ(ui::MessageDlg(u"?", ui::mtWarning, ui::mbYesNoCancel), ui::mrCancel);
}

// Buttons 0 and 1 are Yes and No, and an offset of 5 lies well inside their 88 by 26 bounds.
// ModalResult is read between the two clicks, because the final answer alone would not show that
// the first click was ignored.
TEST(MessageDialog, ClickOnAButtonAnswersOnlyWhenReleasedOnIt) {
  ScriptedModalLoop loop;
  loop.Script = [](ui::MessageDialogForm& form) {
    const ui::Rect yes = form.Layout().Buttons[0].Bounds;
    const ui::Rect no = form.Layout().Buttons[1].Bounds;
    // Pressed on Yes, released on No: nothing.
    form.MouseDown(ui::MouseButton::Left, 0, yes.Left + 5, yes.Top + 5);
    form.MouseUp(ui::MouseButton::Left, 0, no.Left + 5, no.Top + 5);
    EXPECT_EQ(form.ModalResult(), ui::mrNone);
    form.MouseDown(ui::MouseButton::Left, 0, no.Left + 5, no.Top + 5);
    form.MouseUp(ui::MouseButton::Left, 0, no.Left + 5, no.Top + 5);
  };
  EXPECT_EQ(ui::MessageDlg(u"?", ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel), ui::mrNo);
}

TEST(MessageDialog, CentresOnTheOwnersWindowOrTheWorkArea) {
  ScriptedModalLoop loop;
  loop.Script = [](ui::MessageDialogForm& form) { Press(form, kKeyEscape); };
  ui::Form owner(nullptr);
  owner.SetBounds(100, 50, 800, 600);
  auto* page = new ui::Form(&owner);
  page->SetParent(&owner);
  // The page is passed, not the window it sits on, yet the area must be the bounds of the outer
  // window.
  ui::MessageDlg(u"Hello", ui::mtError, ui::mbOK, std::nullopt, page);
  EXPECT_EQ(loop.Area, ui::BoundsRect(100, 50, 800, 600));
  // The text needs 60 + 35 + 16 = 111 and the button 12 + 88 + 12 = 112, so 260 is a minimum
  // width. At 144 pixels per inch it grows to 390.
  EXPECT_EQ(loop.ClientSize, (ui::Size{260, 114}));
  ui::MessageDlg(u"Hello", ui::mtError, ui::mbOK);
  EXPECT_EQ(loop.Area, (ui::Rect{0, 0, 1000, 800}));
  // Laid out for the screen it comes up on.
  loop.Dpi = 144;
  ui::MessageDlg(u"Hello", ui::mtError, ui::mbOK);
  EXPECT_EQ(loop.ClientSize, (ui::Size{390, 171}));
}

// The sample points avoid text and icon: 200, 5 lies right of the short message, and 2 pixels into
// the band is left of the first button. In the list of texts, the leading "?" is the glyph of the
// confirmation icon, drawn before the message and the captions.
TEST(MessageDialog, PaintsFaceBandButtonsAndFocusInTheActiveStyle) {
  for (const bool dark : {false, true}) {
    ui::SetActiveStyle(dark ? ui::kDarkStyleName : ui::kSystemStyleName);
    const ui::StyleColors& colors = ui::ActiveStyle();
    ui::MessageDialogForm form(u"Hello", ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel);
    const ui::MessageDialogLayout& layout = form.Layout();
    uitest::PixelCanvas canvas(layout.ClientSize.Width, layout.ClientSize.Height);
    form.Paint(canvas);
    const ui::Rect yes = layout.Buttons[0].Bounds;
    const ui::Rect cancel = layout.Buttons[2].Bounds;
    EXPECT_EQ(canvas.Pixel({200, 5}), colors.Face);
    EXPECT_EQ(canvas.Pixel({2, layout.ButtonBand.Top + 2}), colors.ButtonBand);
    EXPECT_EQ(canvas.Pixel({yes.Left + 5, yes.Top + 5}), colors.ButtonFace);
    EXPECT_EQ(canvas.Pixel({yes.Left, yes.Top + 5}), colors.ButtonBorder);
    // The default button has the focus frame, two pixels wide.
    EXPECT_EQ(canvas.Pixel({cancel.Left + 1, cancel.Top + 5}), colors.FocusBorder);
    std::vector<Text> texts;
    for (const uitest::DrawnText& t : canvas.Texts) texts.push_back(t.Caption);
    EXPECT_EQ(texts, (std::vector<Text>{u"?", u"Hello", u"Yes", u"No", u"Cancel"}));

    // The mouse over a button lights it.
    form.MouseMove(0, yes.Left + 5, yes.Top + 5);
    // A second canvas, so that the pixel read comes from the paint after the mouse move.
    uitest::PixelCanvas hovered(layout.ClientSize.Width, layout.ClientSize.Height);
    form.Paint(hovered);
    EXPECT_EQ(hovered.Pixel({yes.Left + 5, yes.Top + 5}), colors.ButtonHover);
  }
  // The active style is global, so it is set back for the tests that run later in the same
  // process.
  ui::SetActiveStyle(ui::kSystemStyleName);
}

}  // namespace
