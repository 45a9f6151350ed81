/*
 * Exercises the window layer: docking, the control tree, mouse and key routing, repaint requests,
 * timers and a layout that keeps disturbing itself. The tests change a property and read the
 * resulting bounds, order or log straight back, with no message loop in between. Controls made
 * with new are left to their parents, except where deleting one is the point. The timer service
 * and the list of callback errors outlive a test, so the timer tests swap, restore or clear them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RecordingViews.h"
#include "support/UiTestControls.h"
#include "ui/window/core/CallbackErrors.h"
#include "ui/window/core/Form.h"
#include "ui/window/core/GraphicControl.h"
#include "ui/window/core/Timer.h"
#include "ui/window/input/InputRouter.h"
#include "ui/window/input/MouseTracker.h"
#include "ui/window/widgets/Label.h"

namespace {

using uitest::Button;

class Graphic : public ui::GraphicControl {
 public:
  Graphic(ui::Control* parent, ui::Rect bounds) : ui::GraphicControl(parent) {
    SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    SetParent(parent);
  }
};

TEST(Alignment, DocksTopBottomLeftRightThenClient) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* top = new Button(&form, 10, 40);
  auto* bottom = new Button(&form, 10, 30);
  auto* left = new Button(&form, 50, 10);
  auto* right = new Button(&form, 60, 10);
  auto* client = new Button(&form, 10, 10);
  // The alignments are set in the reverse of the docking order, so the result cannot come from the
  // order of the calls. Top and bottom take 40 and 30 of the height and leave 230; left and right
  // take 50 and 60 of the width and leave the client 290.
  client->SetAlign(ui::alClient);
  right->SetAlign(ui::alRight);
  left->SetAlign(ui::alLeft);
  bottom->SetAlign(ui::alBottom);
  top->SetAlign(ui::alTop);
  EXPECT_EQ(top->BoundsRect(), ui::BoundsRect(0, 0, 400, 40));
  EXPECT_EQ(bottom->BoundsRect(), ui::BoundsRect(0, 270, 400, 30));
  EXPECT_EQ(left->BoundsRect(), ui::BoundsRect(0, 40, 50, 230));
  EXPECT_EQ(right->BoundsRect(), ui::BoundsRect(340, 40, 60, 230));
  EXPECT_EQ(client->BoundsRect(), ui::BoundsRect(50, 40, 290, 230));

  // Resizing the form alone must dock the children again: right keeps its width of 60 and moves to
  // 500 - 60 = 440, and the client takes the extra 100.
  form.SetBounds(0, 0, 500, 300);
  EXPECT_EQ(right->BoundsRect(), ui::BoundsRect(440, 40, 60, 230));
  EXPECT_EQ(client->Width(), 390);
}

TEST(Alignment, MarginsKeepSpaceAroundControlsThatAlignWithThem) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* top = new Button(&form, 10, 40);
  top->SetMargins(ui::Margins{1, 2, 3, 4});
  top->SetAlignWithMargins(true);
  top->SetAlign(ui::alTop);
  auto* client = new Button(&form, 10, 10);
  client->SetAlignWithMargins(true);  // the default 3 on every side
  client->SetAlign(ui::alClient);
  // The margins are left, top, right, bottom. The width is 400 - 1 - 3 = 396, and top uses up 2 +
  // 40 + 4 = 46 of the height. The client therefore starts at 46 + 3 = 49 and is 300 - 46 - 6 =
  // 248 high.
  EXPECT_EQ(top->BoundsRect(), ui::BoundsRect(1, 2, 396, 40));
  EXPECT_EQ(client->BoundsRect(), ui::BoundsRect(3, 49, 394, 248));
}

TEST(Alignment, ControlsOfOneAlignmentStackInPositionOrder) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 400, 300);
  auto* a = new Button(&form, 10, 20);
  auto* b = new Button(&form, 10, 30);
  a->SetTop(100);
  a->SetAlign(ui::alTop);
  b->SetAlign(ui::alTop);
  // b (Top 0) docks above a, which was placed lower.
  EXPECT_EQ(b->Top(), 0);
  EXPECT_EQ(a->Top(), 30);
  // Moving a control up asks first for its place.
  a->SetTop(0);
  // Both controls now have Top 0; the one just moved wins, and b follows below its height of 20.
  EXPECT_EQ(a->Top(), 0);
  EXPECT_EQ(b->Top(), 20);
}

TEST(Tree, WindowlessChildrenComeBeforeWindowedOnesInZOrder) {
  ui::Form form(nullptr);
  auto* w1 = new Button(&form, 10, 10);
  auto* g1 = new Graphic(&form, ui::BoundsRect(0, 0, 5, 5));
  auto* w2 = new Button(&form, 10, 10);
  auto* g2 = new Graphic(&form, ui::BoundsRect(0, 0, 5, 5));
  auto order = [&] {
    std::vector<ui::Control*> list;
    for (int32_t i = 0; i < form.ControlCount(); ++i) list.push_back(form.Controls(i));
    return list;
  };
  EXPECT_EQ(order(), (std::vector<ui::Control*>{g1, g2, w1, w2}));
  // Index 0 is the back. Both moves stay within the control's own group: g2 becomes the first
  // windowless child and w1 the last windowed one.
  w1->BringToFront();
  g2->SendToBack();
  EXPECT_EQ(order(), (std::vector<ui::Control*>{g2, g1, w2, w1}));
  delete g1;
  EXPECT_EQ(order(), (std::vector<ui::Control*>{g2, w2, w1}));
}

TEST(Tree, ColourAndFontFollowTheParentUntilSetOwn) {
  ui::Form form(nullptr);
  auto* panel = new Button(&form, 10, 10);
  panel->SetParentColor(true);
  auto* inner = new Button(panel, 10, 10);
  inner->SetParentColor(true);
  form.SetColor(0x123456);
  EXPECT_EQ(inner->Color(), 0x123456u);
  // A colour of its own turns ParentColor off, so the form's next colour reaches panel but stops
  // there.
  inner->SetColor(0x00FF00);
  form.SetColor(0x654321);
  EXPECT_EQ(panel->Color(), 0x654321u);
  EXPECT_EQ(inner->Color(), 0x00FF00u);
  EXPECT_FALSE(inner->ParentColor());

  ui::Font big;
  big.Size = 14;
  form.SetFont(big);
  EXPECT_EQ(inner->GetFont().Size, 14);
  auto* label = new ui::Label(panel);
  label->SetParent(panel);
  label->SetCaption(u"abc");
  EXPECT_EQ(label->GetFont().Size, 14);
  // The label has sized itself to its caption: three characters of 7 each at the inherited font
  // size.
  EXPECT_EQ(label->Width(), 21);
}

TEST(Tree, ShowingNeedsAVisibleFormAtTheRoot) {
  ui::Form form(nullptr);
  auto* panel = new Button(&form, 10, 10);
  EXPECT_FALSE(panel->Showing());
  form.Show();
  EXPECT_TRUE(panel->Showing());
  panel->Hide();
  EXPECT_FALSE(panel->Showing());
}

TEST(Tree, AFormHostedInAPanelIsLaidOutAsItsChild) {
  ui::Form main(nullptr);
  main.SetBounds(0, 0, 400, 300);
  auto* host = new Button(&main, 10, 10);
  host->SetAlign(ui::alClient);
  ui::Form page(nullptr);
  auto* pageContent = new Button(&page, 10, 10);
  pageContent->SetAlign(ui::alClient);
  page.SetAlign(ui::alClient);
  page.SetParent(host);
  page.Show();
  EXPECT_EQ(page.BoundsRect(), ui::BoundsRect(0, 0, 400, 300));
  EXPECT_EQ(pageContent->Width(), 400);
  // main is never shown, so showing page is not enough by itself; its content has to agree with
  // the root form.
  EXPECT_TRUE(pageContent->Showing() == main.Showing());
  page.SetParent(nullptr);
  EXPECT_EQ(host->ControlCount(), 0);
}

struct Recorder {
  std::vector<std::string> events;
  // The handlers keep this, so the recorder must stay alive at the same address for as long as
  // they can be called.
  void Watch(ui::Control& c, const std::string& name) {
    c.OnMouseEnter = [this, name](ui::Control&) { events.push_back("enter " + name); };
    c.OnMouseLeave = [this, name](ui::Control&) { events.push_back("leave " + name); };
  }
};

TEST(Mouse, EnterAndLeaveFollowTheControlUnderTheMouse) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 200, 100);
  auto* panel = new Button(&form, 100, 100);
  auto* glyph = new Graphic(panel, ui::BoundsRect(10, 10, 20, 20));
  Recorder r;
  r.Watch(*panel, "panel");
  r.Watch(*glyph, "glyph");
  auto& tracker = ui::MouseTracker::Instance();
  // The glyph covers 10 to 29 in both directions, so the first point hits panel and the next two
  // hit glyph. Moving within glyph raises nothing, which leaves four events for four moves.
  tracker.MoveTo(panel->ControlAtPos(ui::Point{5, 5}));
  tracker.MoveTo(panel->ControlAtPos(ui::Point{15, 15}));
  tracker.MoveTo(panel->ControlAtPos(ui::Point{16, 16}));
  tracker.MoveTo(nullptr);
  EXPECT_EQ(r.events, (std::vector<std::string>{"enter panel", "leave panel", "enter glyph", "leave glyph"}));

  tracker.MoveTo(glyph);
  // The glyph is deleted while hovered; the tracker has to forget it, or its next move would reach
  // a dead control.
  delete glyph;
  EXPECT_EQ(tracker.Hovered(), nullptr);
  glyph = nullptr;
  panel->Hide();
  // With no child under the point ControlAtPos returns the control itself, even when that control
  // is hidden.
  EXPECT_EQ(panel->ControlAtPos(ui::Point{15, 15}), panel);
}

TEST(Keys, AFormThatPreviewsKeysSeesThemFirst) {
  ui::Form form(nullptr);
  auto* focused = new Button(&form, 10, 10);
  std::vector<std::string> seen;
  // The key is passed by reference, and a handler that sets it to 0 swallows it: the focused
  // control is then not called.
  form.OnKeyDown = [&](ui::Control&, uint16_t& key, ui::ShiftState) {
    seen.push_back("form");
    if (key == 27) key = 0;
  };
  focused->OnKeyDown = [&](ui::Control&, uint16_t&, ui::ShiftState) { seen.push_back("control"); };

  uint16_t key = 65;
  ui::DispatchKeyDown(form, focused, key, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"control"}));
  seen.clear();
  form.SetKeyPreview(true);
  ui::DispatchKeyDown(form, focused, key, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"form", "control"}));
  seen.clear();
  key = 27;
  ui::DispatchKeyDown(form, focused, key, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"form"}));
}

TEST(Views, WindowlessControlsRepaintThroughTheirWindowedParent) {
  // The recorder has to exist before any view is made. The form gets its handle before the panel
  // is added, so that Last() is the panel's view when it is read.
  uitest::RecordingViews views;
  ui::Form form(nullptr);
  form.HandleNeeded();
  auto* panel = new Button(&form, 100, 100);
  panel->SetBounds(10, 10, 100, 100);
  uitest::ViewLog& panelLog = views.Last();
  auto* glyph = new Graphic(panel, ui::BoundsRect(5, 6, 20, 20));
  panelLog.Rects.clear();
  glyph->Invalidate();
  EXPECT_EQ(panelLog.Rects, (std::vector<ui::Rect>{ui::BoundsRect(5, 6, 20, 20)}));
  panelLog.Rects.clear();
  glyph->SetLeft(30);  // the old place and the new one
  EXPECT_EQ(panelLog.Rects, (std::vector<ui::Rect>{ui::BoundsRect(5, 6, 20, 20), ui::BoundsRect(30, 6, 20, 20)}));
  const int moves = panelLog.Moves;
  panel->SetTop(20);
  EXPECT_EQ(panelLog.Moves, moves + 1);
  EXPECT_EQ(form.PixelsPerInch(), 144);
  form.DpiChanged(192, ui::BoundsRect(0, 0, 800, 600));
  EXPECT_EQ(form.PixelsPerInch(), 192);
  EXPECT_EQ(form.Width(), 800);
}

TEST(Timers, RunWhileEnabledAndStopWhenDisabledOrDestroyed) {
  ui::ManualTimerService service;
  // The service is a local, so the previous one is put back at the end. The timers live in an
  // inner block and are destroyed while this service still exists.
  ui::TimerService* previous = ui::SetTimerService(&service);
  int ticks = 0;
  {
    ui::Timer timer(nullptr, 50, false);
    timer.OnTimer = [&](ui::Timer& t) {
      // The second tick disables the timer from inside its own handler, so the third FireAll adds
      // nothing.
      if (++ticks == 2) t.SetEnabled(false);
    };
    EXPECT_FALSE(service.Running(timer));
    timer.SetEnabled(true);
    service.FireAll();
    service.FireAll();
    service.FireAll();
    EXPECT_EQ(ticks, 2);
    timer.SetEnabled(true);
    EXPECT_TRUE(service.Running(timer));
  }
  service.FireAll();  // the destroyed timer is gone
  EXPECT_EQ(ticks, 2);
  ui::SetTimerService(previous);
}

TEST(Timers, AHandlerThatThrowsIsRecordedAndTheOtherTimersStillTick) {
  ui::ManualTimerService service;
  ui::TimerService* previous = ui::SetTimerService(&service);
  ui::ClearRecordedCallbackErrors();
  int ticks = 0;
  {
    ui::Timer failing(nullptr, 50, true);
    failing.OnTimer = [](ui::Timer&) { throw std::runtime_error("tick failed"); };
    ui::Timer counting(nullptr, 50, true);
    counting.OnTimer = [&](ui::Timer&) { ++ticks; };
    EXPECT_NO_THROW(service.FireAll());
    EXPECT_NO_THROW(service.FireAll());
    EXPECT_TRUE(service.Running(failing)) << "a failing tick stops nothing";
  }
  EXPECT_EQ(ticks, 2);
  // Two rounds with one throw each give two entries, "timer: " followed by the exception's text.
  EXPECT_EQ(ui::RecordedCallbackErrors(), (std::vector<std::u16string>{u"timer: tick failed", u"timer: tick failed"}));
  ui::SetTimerService(previous);
}

TEST(Layout, ALayoutThatNeverSettlesStillEnds) {
  // Each alignment moves a child, which asks for another alignment.
  class Restless : public Button {
   public:
    using Button::Button;
    int Passes = 0;

   protected:
    void AlignControls(ui::Control*, ui::Rect&) override {
      // Left grows by 1 in each pass, so no pass finds the child already in place.
      ++Passes;
      if (ControlCount() > 0) Controls(0)->SetLeft(Controls(0)->Left() + 1);
    }
  };
  ui::Form form(nullptr);
  auto* restless = new Restless(&form, 100, 100);
  new Button(restless, 10, 10);
  // Adding the child may already have run passes; only those of Realign are to count. More than
  // one shows that the nested request is honoured, and at most 16 that it is cut off.
  restless->Passes = 0;
  restless->Realign();
  EXPECT_GT(restless->Passes, 1);
  EXPECT_LE(restless->Passes, 16);
}

}  // namespace
