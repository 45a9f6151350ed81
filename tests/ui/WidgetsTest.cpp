// The widgets' portable halves with fixed text metrics: 7 pixels a
// character, 15 a line.
#include <gtest/gtest.h>

#include <vector>

#include "PixelCanvas.h"
#include "RecordingViews.h"
#include "support/UiTestControls.h"
#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/Timer.h"
#include "ui/window/input/Hints.h"
#include "ui/window/input/MouseTracker.h"
#include "ui/window/scroll/ScrollBox.h"
#include "ui/window/scroll/TrackBar.h"
#include "ui/window/text/TextLines.h"
#include "ui/window/text/TextMetrics.h"
#include "ui/window/widgets/ComboBox.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"
#include "ui/window/widgets/ListBox.h"
#include "ui/window/widgets/Memo.h"

namespace {

using uitest::Button;

// Copies the views into strings so that they compare with the expected lists. The braces pick the
// vector's range constructor, because an iterator does not convert to Text.
std::vector<Text> Texts(const std::vector<TextView>& views) { return {views.begin(), views.end()}; }

// A text of no characters is still one empty line, and a break at the end starts another empty
// one. CR LF is a single break, but LF CR is two, hence three lines in the last case.
TEST(TextLines, SplitsAtEveryKindOfLineBreak) {
  EXPECT_EQ(Texts(ui::SplitLines(u"")), (std::vector<Text>{u""}));
  EXPECT_EQ(Texts(ui::SplitLines(u"a\r\nb\nc\rd")), (std::vector<Text>{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(Texts(ui::SplitLines(u"a\r\n")), (std::vector<Text>{u"a", u""}));
  EXPECT_EQ(Texts(ui::SplitLines(u"\n\r")), (std::vector<Text>{u"", u"", u""}));
}

TEST(TextLines, WrapsAtBlanksAndKeepsOverlongWordsWhole) {
  // A stand-alone measure of 7 pixels a character makes each width a character count: 70 is ten,
  // 35 is five, 21 is three.
  const auto measure = [](TextView t) { return static_cast<int32_t>(t.size()) * 7; };
  struct Case {
    const char16_t* Paragraph;
    int32_t Width;
    std::vector<Text> Lines;
  };
  const Case cases[] = {
      {u"one two three", 70, {u"one two", u"three"}},     // 7 characters fit
      {u"one two three", 91, {u"one two three"}},         // exactly 13 fit
      {u"one  two", 21, {u"one", u"two"}},                // the blanks at a break go
      {u"abcdefghij xy", 35, {u"abcdefghij", u"xy"}},     // longer than the width
      {u"  lead", 35, {u"  lead"}},                       // leading blanks stay with their word
      {u"end   ", 21, {u"end"}},
      {u"", 50, {u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Texts(ui::WrapParagraph(c.Paragraph, c.Width, measure)), c.Lines) << Text(c.Paragraph).size();
  }
}

TEST(Label, WrappedAutoSizeKeepsTheWidthForBreakingAndTakesTheWrappedHeight) {
  ui::Form form(nullptr);
  auto* label = new ui::Label(&form);
  label->SetParent(&form);
  // Auto-sizing is off while the bounds are set, otherwise the label would not keep the 63 given
  // to it. That width of nine characters then decides the breaks: "three four" needs 70, so each
  // of the two words gets its own line, and the label shrinks to the widest line.
  label->SetAutoSize(false);
  label->SetWordWrap(true);
  label->SetBounds(0, 0, 63, 15);
  label->SetAutoSize(true);
  label->SetCaption(u"one two three four");
  // "one two" | "three" | "four": three lines, the widest 49 wide.
  EXPECT_EQ(label->Height(), 45);
  EXPECT_EQ(label->Width(), 49);

  label->SetWordWrap(false);
  EXPECT_EQ(label->BoundsRect(), ui::BoundsRect(0, 0, 18 * 7, 15));
  label->SetCaption(u"first\r\nsecond line");
  EXPECT_EQ(label->BoundsRect(), ui::BoundsRect(0, 0, 11 * 7, 30));
}

TEST(Label, MeasuresOtherTextsInItsFontAndRightAlignedKeepsItsRightEdge) {
  ui::Form form(nullptr);
  auto* label = new ui::Label(&form);
  label->SetParent(&form);
  // "aaa bbb" is exactly 49 wide, so one pixel less breaks after each word. A width of 0 means no
  // wrapping, and an empty text still measures one line high.
  EXPECT_EQ(label->MeasureText(u"aaa bbb ccc", 49), (ui::Size{49, 30}));
  EXPECT_EQ(label->MeasureText(u"aaa bbb ccc", 48), (ui::Size{21, 45}));
  EXPECT_EQ(label->MeasureText(u"aaa bbb ccc", 0), (ui::Size{77, 15}));
  EXPECT_EQ(label->MeasureText(u"", 50), (ui::Size{0, 15}));

  label->SetAlignment(taRightJustify);
  // The right edge is at 100 + 70 = 170; a caption of 21 therefore moves the left edge to 149.
  label->SetBounds(100, 5, 70, 15);
  label->SetCaption(u"abc");
  EXPECT_EQ(label->BoundsRect(), ui::BoundsRect(149, 5, 21, 15));
}

TEST(Label, FacesChangedMeasuresEveryLabelOfTheTreeAgain) {
  // A face with taller lines now draws the same font: labels deep in the tree follow.
  ui::Form form(nullptr);
  auto* panel = new ui::CustomPanel(&form);
  panel->SetParent(&form);
  auto* label = new ui::Label(&form);
  label->SetParent(panel);
  label->SetCaption(u"Sweepnova");
  EXPECT_EQ(label->Height(), 15);
  // The metrics are shared by the whole process, so the old ones are kept here and put back at the
  // end; later tests would otherwise measure lines of 22.
  std::unique_ptr<ui::TextMetrics> before = ui::SetTextMetrics(std::make_unique<ui::FixedTextMetrics>(7, 22));
  EXPECT_EQ(label->Height(), 15) << "nothing tells it yet";
  form.FacesChanged();
  EXPECT_EQ(label->Height(), 22);
  ui::SetTextMetrics(std::move(before));
}

TEST(Edit, ChangesOfTheTextRaiseOnChangeAndResetTheSelection) {
  ui::Edit edit(nullptr);
  std::vector<Text> changes;
  // The handler is attached to this one edit, which makes the cast of the sender valid. Repeated
  // texts leave no second entry, whether they come from the program or from the view.
  edit.OnChange = [&](ui::Control& sender) { changes.push_back(static_cast<ui::Edit&>(sender).GetText()); };
  edit.SetText(u"hello");
  edit.SetText(u"hello");
  edit.TextEditedInView(u"hello!");
  edit.TextEditedInView(u"hello!");
  edit.Clear();
  EXPECT_EQ(changes, (std::vector<Text>{u"hello", u"hello!", u""}));

  edit.SetText(u"abcdef");
  edit.SetSelStart(4);
  // Cut to what follows the start: 6 characters from position 4 leave 2.
  edit.SetSelLength(10);
  EXPECT_EQ(edit.SelStart(), 4);
  EXPECT_EQ(edit.SelLength(), 2);
  edit.SetSelStart(-3);
  EXPECT_EQ(edit.SelStart(), 0);
  edit.SetSelStart(99);
  EXPECT_EQ(edit.SelStart(), 6);
  edit.SelectAll();
  EXPECT_EQ(edit.SelLength(), 6);
  edit.SetText(u"x");
  EXPECT_EQ(edit.SelStart(), 0);
  EXPECT_EQ(edit.SelLength(), 0);
}

TEST(Edit, OptionsAndCueBannerReachTheView) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  auto* edit = new ui::Edit(&form);
  edit->SetParent(&form);
  form.Show();
  uitest::ViewLog& log = views.Last();
  edit->SetTextHint(u"(none)");
  edit->SetTextHint(u"(none)");
  edit->SetReadOnly(true);
  edit->SetBorderStyle(ui::EditBorder::None);
  // One each for the hint, the read-only state and the border; setting the same hint again tells
  // the view nothing.
  EXPECT_EQ(log.ContentChanges, 3);
  EXPECT_EQ(edit->TextHint(), u"(none)");
}

TEST(Memo, LinesJoinWithCrLfAndReadAnyLineBreak) {
  ui::Memo memo(nullptr);
  // Unlike SplitLines, which returns one empty line, a memo without text has no lines.
  EXPECT_EQ(memo.LineCount(), 0);
  memo.SetLines({u"a", u"", u"c"});
  EXPECT_EQ(memo.GetText(), u"a\r\n\r\nc");
  EXPECT_EQ(memo.LineCount(), 3);
  memo.AddLine(u"d");
  EXPECT_EQ(memo.Line(3), u"d");
  EXPECT_EQ(memo.Line(4), u"");
  EXPECT_EQ(memo.Line(-1), u"");

  // The break at the end closes the second line instead of opening a third. AddLine therefore
  // appends without another break, and the mixed breaks already in the text stay as they were.
  memo.SetText(u"x\ny\r\n");
  EXPECT_EQ(memo.Lines(), (std::vector<Text>{u"x", u"y"}));
  memo.AddLine(u"z");
  EXPECT_EQ(memo.GetText(), u"x\ny\r\nz");
  EXPECT_EQ(memo.Role(), ui::LayoutRole::Memo);
}

TEST(Memo, HeldUpdatesReachTheWindowOnceAtTheEnd) {
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  auto* memo = new ui::Memo(&form);
  memo->SetParent(&form);
  form.Show();
  uitest::ViewLog& log = views.Last();
  int changes = 0;
  memo->OnChange = [&](ui::Control&) { ++changes; };
  memo->BeginUpdate();
  memo->BeginUpdate();
  for (int i = 0; i < 5; ++i) memo->AddLine(u"line");
  // Ends the inner update only. The count is read after it, so the one further text change below
  // belongs to the outer EndUpdate. OnChange is not held back: it came once for each of the five
  // lines.
  memo->EndUpdate();
  // The view is told on every change; it holds its copy while updating.
  const int whileHeld = log.TextChanges;
  memo->EndUpdate();
  EXPECT_EQ(log.TextChanges, whileHeld + 1);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(memo->LineCount(), 5);
  memo->EndUpdate();  // unbalanced: nothing happens
  EXPECT_EQ(log.TextChanges, whileHeld + 1);
}

TEST(Memo, ScrollsWithinItsLinesWithoutAWindow) {
  ui::Memo memo(nullptr);
  memo.SetBounds(0, 0, 100, 60);  // four lines of 15
  std::vector<Text> lines(10, u"x");
  memo.SetLines(lines);
  struct Step {
    bool Pages;
    int32_t By;
    int32_t Top;
  };
  // Each step continues from the top line before it. Ten lines with four visible put the last top
  // at 6, and a page is four lines, so one page back from 6 gives 2 and eleven more stop at 0.
  const Step steps[] = {{false, 1, 1}, {false, 100, 6}, {true, -1, 2}, {true, -11, 0}, {true, 1, 4}, {false, -1, 3}};
  for (const Step& s : steps) {
    if (s.Pages) {
      memo.ScrollPages(s.By);
    } else {
      memo.ScrollLines(s.By);
    }
    EXPECT_EQ(memo.FirstVisibleLine(), s.Top) << (s.Pages ? "pages " : "lines ") << s.By;
  }
  memo.SetText(u"new");
  EXPECT_EQ(memo.FirstVisibleLine(), 0);
}

TEST(ListControls, ItemIndexStaysInsideTheItemsAndOnlyUserPicksRaiseOnChange) {
  ui::ComboBox combo(nullptr);
  int changes = 0;
  combo.OnChange = [&](ui::Control&) { ++changes; };
  combo.SetItems({u"a", u"b", u"c"});
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(0);
  EXPECT_EQ(changes, 0);
  // An index past the items clears the selection instead of stopping at the last item.
  combo.SetItemIndex(3);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.ItemPickedInView(2);
  // Picking the selected item again is no change, so the count stays at 1. The same counter goes
  // on for the list box below.
  combo.ItemPickedInView(2);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.Item(combo.ItemIndex()), u"c");
  EXPECT_EQ(combo.Item(7), u"");
  combo.ClearItems();
  EXPECT_EQ(combo.Count(), 0);
  EXPECT_EQ(combo.ItemIndex(), -1);

  ui::ListBox list(nullptr);
  list.OnChange = [&](ui::Control&) { ++changes; };
  list.AddItem(u"English - English");
  list.AddItem(u"German - Deutsch");
  list.ItemPickedInView(1);
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(changes, 2);
}

TEST(TrackBar, PositionStaysInsideTheRange) {
  ui::TrackBar bar(nullptr);
  bar.SetRange(7, 14);
  bar.SetPageSize(1);
  EXPECT_EQ(bar.Position(), 7);
  bar.SetPosition(9);
  EXPECT_EQ(bar.Position(), 9);
  bar.PositionMovedInView(20);
  EXPECT_EQ(bar.Position(), 14);
  // A maximum below the minimum is raised to it, which leaves 10 as the one possible position.
  bar.SetRange(10, 5);
  EXPECT_EQ(bar.Max(), 10);
  EXPECT_EQ(bar.Position(), 10);
}

TEST(ScrollBar, ThumbShowsThePageShareAndThePositionShare) {
  ui::ScrollBar bar;
  // The four numbers are left, top, right and bottom, so the track is 17 wide and 200 high.
  const ui::Rect track{100, 0, 117, 200};
  bar.SetRange(1000, 200);
  // The thumb takes the page's share of the track, 200 * 200 / 1000 = 40, and leaves 160 free.
  // Position 400 of at most 800 puts its top at 80. PositionForThumbTop goes the other way and
  // stops at both ends.
  EXPECT_EQ(bar.Thumb(track), (ui::Rect{100, 0, 117, 40}));
  EXPECT_EQ(bar.SetPosition(400), 400);
  EXPECT_EQ(bar.Thumb(track), (ui::Rect{100, 80, 117, 120}));
  EXPECT_EQ(bar.SetPosition(5000), 800);
  EXPECT_EQ(bar.Thumb(track), (ui::Rect{100, 160, 117, 200}));
  EXPECT_EQ(bar.PositionForThumbTop(track, 80), 400);
  EXPECT_EQ(bar.PositionForThumbTop(track, -30), 0);
  EXPECT_EQ(bar.PositionForThumbTop(track, 500), 800);
  // A long range keeps a thumb that can be grabbed.
  bar.SetRange(100000, 200);
  // The plain share would be 200 * 200 / 100000, less than one pixel.
  EXPECT_EQ(bar.Thumb(track).Height(), ui::ScrollBar::kMinThumbLength);
  bar.SetRange(150, 200);
  EXPECT_FALSE(bar.Needed());
  EXPECT_EQ(bar.Position(), 0);
}

// A scroll box whose client area is 200 wide once its 17-pixel bar shows. The content, 500 high in
// a view of 200, sets the range, since the loose button ends at 120; it is there to show that
// children without alignment scroll along. The form comes first because the box is created on it.
struct ScrollFixture {
  ScrollFixture() {
    box = new ui::ScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 217, 200);
    content = new Button(box, 10, 500);
    content->SetAlign(ui::alTop);
    loose = new Button(box, 20, 20);
    loose->SetBounds(30, 100, 20, 20);
  }
  ui::Form form{nullptr};
  ui::ScrollBox* box;
  Button* content;
  Button* loose;
};

TEST(ScrollBox, RangeFollowsTheChildrenAndScrollingMovesThem) {
  ScrollFixture f;
  EXPECT_EQ(f.box->VertRange(), 500);
  EXPECT_TRUE(f.box->VertScrollBarShowing());
  // The bar takes its width off the client area.
  EXPECT_EQ(f.content->BoundsRect(), ui::BoundsRect(0, 0, 200, 500));

  f.box->SetVertPosition(120);
  EXPECT_EQ(f.box->VertPosition(), 120);
  EXPECT_EQ(f.content->Top(), -120);
  EXPECT_EQ(f.loose->Top(), -20);
  // The last position is the range less the view, 500 - 200 = 300.
  f.box->SetVertPosition(1000);
  EXPECT_EQ(f.box->VertPosition(), 300);
  EXPECT_EQ(f.content->Top(), -300);

  // Content that shrinks below the view scrolls back into it.
  f.content->SetHeight(250);
  EXPECT_EQ(f.box->VertPosition(), 50);
  EXPECT_EQ(f.content->Top(), -50);
  EXPECT_EQ(f.loose->Top(), 50);
  // Now the content fits into 200, so the position returns to 0, the bar goes and its 17 pixels go
  // back to the content.
  f.content->SetHeight(150);
  EXPECT_EQ(f.box->VertPosition(), 0);
  EXPECT_FALSE(f.box->VertScrollBarShowing());
  EXPECT_EQ(f.content->Width(), 217);
  f.box->SetVertScrollBarAlways(true);
  EXPECT_EQ(f.content->Width(), 200);
}

TEST(ScrollBox, ThumbDragsAndTrackPressesMoveByAPage) {
  ScrollFixture f;  // range 500, page 200: a thumb 80 high on a 200-pixel track
  EXPECT_EQ(f.box->ThumbRect(), (ui::Rect{200, 0, 217, 80}));
  // A press below the thumb moves on by a page of 200. The thumb then starts at 200 * 120 / 300 =
  // 80, so the press at 10 is above it and moves a page back.
  f.box->MouseDown(ui::MouseButton::Left, 0, 205, 150);
  EXPECT_EQ(f.box->VertPosition(), 200);
  f.box->MouseDown(ui::MouseButton::Left, 0, 205, 10);
  EXPECT_EQ(f.box->VertPosition(), 0);

  // The press hits the thumb 20 below its top and that distance is kept: the mouse at 80 puts the
  // top at 60, and 60 * 300 / 120 is 150. After the button is released, moves no longer scroll.
  f.box->MouseDown(ui::MouseButton::Left, 0, 205, 20);
  f.box->MouseMove(ui::ssLeft, 205, 80);  // thumb top 60 of 120 free pixels
  EXPECT_EQ(f.box->VertPosition(), 150);
  f.box->MouseUp(ui::MouseButton::Left, 0, 205, 80);
  f.box->MouseMove(0, 205, 140);
  EXPECT_EQ(f.box->VertPosition(), 150);
  // Presses in the client area leave the position alone.
  f.box->MouseDown(ui::MouseButton::Left, 0, 50, 150);
  EXPECT_EQ(f.box->VertPosition(), 150);
}

TEST(ScrollBox, PaintsTrackAndThumbInTheSchemeColours) {
  ScrollFixture f;
  f.box->SetColor(ui::Rgb(1, 2, 3));
  for (bool dark : {false, true}) {
    f.box->SetDarkMode(dark);
    uitest::PixelCanvas canvas(217, 200);
    f.box->Paint(canvas);
    const ui::ScrollBarColors& colours = f.box->BarColors();
    // The box paints itself without its children, so its own colour shows even where the content
    // lies. At x 200 the track is visible beside the thumb, which is drawn narrower than its
    // rectangle.
    EXPECT_EQ(canvas.Pixel({100, 100}), ui::Rgb(1, 2, 3));
    EXPECT_EQ(canvas.Pixel({208, 40}), colours.Thumb);
    EXPECT_EQ(canvas.Pixel({200, 40}), colours.Track);
    EXPECT_EQ(canvas.Pixel({208, 150}), colours.Track);
  }
  // The loop ended in dark mode, so this is the dark track.
  EXPECT_EQ(f.box->BarColors().Track, ui::Rgb(0x17, 0x17, 0x17));
}

TEST(ScrollBox, WheelGoesToItsHandler) {
  ScrollFixture f;
  f.box->OnMouseWheel = [&](ui::Control&, ui::ShiftState, int32_t delta, ui::Point, bool& handled) {
    // A negative delta scrolls down: 0 - (-120) = 120.
    f.box->SetVertPosition(f.box->VertPosition() - delta);
    handled = true;
  };
  EXPECT_TRUE(f.box->MouseWheel(0, -120, {5, 5}));
  EXPECT_EQ(f.box->VertPosition(), 120);
  f.box->OnMouseWheel = nullptr;
  EXPECT_FALSE(f.box->MouseWheel(0, -120, {5, 5}));
}

// Records what the hint window is told. One thread only.
class RecordingHints : public ui::HintWindow {
 public:
  void ShowHint(const Text& text) override { Log.push_back(u"show " + text); }
  void HideHint() override { Log.push_back(u"hide"); }
  std::vector<Text> Log;
};

// Replaces the timers and the hint window that the hint code shares, so that a test fires the
// timers by hand and reads what was shown. Both are installed as raw pointers and stay owned by
// the fixture. They are declared before the saved pointers, whose initialisers do the installing,
// and so are constructed by then.
class Hints : public ::testing::Test {
 protected:
  Hints() : FPreviousTimers(ui::SetTimerService(&timers)), FPreviousWindow(ui::HintController::Instance().SetWindow(&window)) {}
  ~Hints() override {
    // Takes the mouse off the last control first, while the recording window and the manual timers
    // are still installed. The shared tracker would otherwise go on pointing at a button that dies
    // with the form.
    ui::MouseTracker::Instance().MoveTo(nullptr);
    ui::HintController::Instance().SetWindow(FPreviousWindow);
    ui::SetTimerService(FPreviousTimers);
  }
  Button* HintedButton(const char16_t* hint, bool show) {
    auto* button = new Button(&form, 10, 10);
    button->SetHint(hint);
    button->SetShowHint(show);
    return button;
  }
  ui::ManualTimerService timers;
  RecordingHints window;
  ui::Form form{nullptr};

 private:
  ui::TimerService* FPreviousTimers;
  ui::HintWindow* FPreviousWindow;
};

TEST_F(Hints, ShowAfterAPauseAndGoWhenTheMouseLeavesOrTheTimeIsUp) {
  auto* a = HintedButton(u"Name\nPath", true);
  auto* b = HintedButton(u"Other", true);
  auto& mouse = ui::MouseTracker::Instance();
  mouse.MoveTo(a);
  EXPECT_TRUE(window.Log.empty());
  timers.FireAll();  // the pause
  EXPECT_EQ(window.Log, (std::vector<Text>{u"show Name\nPath"}));
  // Leaving the first button hides its hint at once, before any timer fires; the second button
  // then waits for a pause of its own.
  mouse.MoveTo(b);
  timers.FireAll();
  timers.FireAll();  // the pause, then the time shown
  EXPECT_EQ(window.Log, (std::vector<Text>{u"show Name\nPath", u"hide", u"show Other", u"hide"}));
  EXPECT_FALSE(ui::HintController::Instance().HintShown());
}

TEST_F(Hints, NeedShowHintAndATextAndStopAtAPress) {
  auto* off = HintedButton(u"Hidden", false);
  auto* empty = HintedButton(u"", true);
  auto* on = HintedButton(u"Shown", true);
  auto& mouse = ui::MouseTracker::Instance();
  for (ui::Control* c : {static_cast<ui::Control*>(off), static_cast<ui::Control*>(empty)}) {
    mouse.MoveTo(c);
    timers.FireAll();
  }
  EXPECT_TRUE(window.Log.empty());

  mouse.MoveTo(on);
  // Stops the pause that has begun, so firing the timers shows nothing.
  ui::HintController::Instance().Cancel();
  timers.FireAll();
  EXPECT_TRUE(window.Log.empty());

  // A control destroyed under the mouse takes its hint with it.
  mouse.MoveTo(off);
  // The mouse was still over this button after the cancel, so it goes to another one and back to
  // start a new pause.
  mouse.MoveTo(on);
  timers.FireAll();
  delete on;
  EXPECT_EQ(window.Log, (std::vector<Text>{u"show Shown", u"hide"}));
  // Nothing may be left running for the deleted button: the log stays at two entries.
  timers.FireAll();
  EXPECT_EQ(window.Log.size(), 2u);
}

}  // namespace
