// Moving the window by its title bar: when a press becomes a drag, where the
// window goes, and what the release means for the pressed control's click.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "ui/mainwindow/TitleBarDrag.h"

namespace {

using ui::MouseButton;
using ui::Point;

// Four across and three down: the two differ so that mixed-up axes would fail.
constexpr TDragDistance kDistance{4, 3};
constexpr Point kPress{500, 300};
// Differs from the press point, so that a window placed at the pointer itself, not moved by the
// pointer's way, would fail.
constexpr Point kWindow{100, 80};
// Move() ends the drag when the pressing button is no longer held. With the three buttons down,
// one value serves whichever button the test pressed.
constexpr ui::ShiftState kAllHeld = ui::ssLeft | ui::ssRight | ui::ssMiddle;

struct Case {
  const char* Name;
  std::vector<Point> Moves;            // pointer places after the press
  // Empty when the last move must leave the window where it is.
  std::optional<Point> LastWindowAt;   // where the last move puts the window
  TDragRelease Release;
};

TEST(TitleBarDragTest, APressBecomesADragOnlyPastTheDragDistanceAndThenFollowsThePointer) {
  // The distance itself still counts as a click: (504, 303) is exactly 4 and 3 away, (505, 300) is
  // past it. Once dragging, the window goes to its start plus the pointer's whole way from the
  // press: (540, 250) is 40 right and 50 up, so (100, 80) becomes (140, 30). Negative places are
  // not clamped.
  const Case cases[] = {
      {"no move", {}, std::nullopt, TDragRelease::Click},
      {"at the distance either way", {{504, 300}, {496, 303}, {500, 297}, {504, 303}}, std::nullopt,
       TDragRelease::Click},
      {"one pixel past across", {{505, 300}}, Point{105, 80}, TDragRelease::Dragged},
      {"one pixel past upwards", {{500, 296}}, Point{100, 76}, TDragRelease::Dragged},
      {"follows the whole way, not the way past the distance", {{502, 301}, {540, 250}}, Point{140, 30},
       TDragRelease::Dragged},
      {"back at the press after a drag", {{520, 300}, {500, 300}}, Point{100, 80}, TDragRelease::Dragged},
      {"off the left of the screen", {{-50, 900}}, Point{-450, 680}, TDragRelease::Dragged},
  };
  for (MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name);
      SCOPED_TRACE(static_cast<int>(button));
      TTitleBarDrag drag;
      ASSERT_TRUE(drag.Press(button, kPress, kWindow, kDistance, false));
      std::optional<Point> last;
      // Only the last result is kept, so a case with several moves checks where the window ends,
      // not its stops on the way.
      for (Point p : c.Moves) last = drag.Move(p, kAllHeld);
      EXPECT_EQ(last, c.LastWindowAt);
      EXPECT_EQ(drag.Release(button), c.Release);
      EXPECT_FALSE(drag.Following());
      EXPECT_EQ(drag.Move({900, 900}, kAllHeld), std::nullopt) << "the release ends it";
    }
  }
}

TEST(TitleBarDragTest, OnlyThePressingButtonsReleaseEndsIt) {
  TTitleBarDrag drag;
  ASSERT_TRUE(drag.Press(MouseButton::Right, kPress, kWindow, kDistance, false));
  // The refused press must not replace the stored start. Measured from (500, 300), the move to
  // (510, 300) shifts the window by 10 to (110, 80); measured from the second press it would land
  // at (510, 300).
  EXPECT_FALSE(drag.Press(MouseButton::Left, {0, 0}, {0, 0}, kDistance, false)) << "a press during another";
  EXPECT_EQ(drag.Move({510, 300}, kAllHeld), (Point{110, 80})) << "the first press's start stands";
  // Another button's release leaves the drag running, which the Dragging() check after it
  // confirms.
  EXPECT_EQ(drag.Release(MouseButton::Left), TDragRelease::NotOurs);
  EXPECT_TRUE(drag.Dragging());
  EXPECT_EQ(drag.Release(MouseButton::Right), TDragRelease::Dragged);
  EXPECT_EQ(drag.Release(MouseButton::Right), TDragRelease::NotOurs) << "nothing follows any more";
}

// A release that went to another window shows as a move without the button.
TEST(TitleBarDragTest, AMoveWithoutThePressingButtonEndsTheDrag) {
  // Runs once with the press still within the distance and once with the window already moving,
  // since both must end the same way.
  for (const bool dragging : {false, true}) {
    SCOPED_TRACE(dragging ? "dragging" : "pressed");
    TTitleBarDrag drag;
    ASSERT_TRUE(drag.Press(MouseButton::Right, kPress, kWindow, kDistance, false));
    if (dragging) {
      ASSERT_TRUE(drag.Move({520, 300}, ui::ssRight).has_value());
    }
    // The other two buttons are held, so this shows that the pressing button is what counts, not
    // whether some button is down.
    EXPECT_EQ(drag.Move({540, 300}, ui::ssLeft | ui::ssMiddle), std::nullopt);
    EXPECT_FALSE(drag.Following());
    // Holding the right button again does not resume the drag; that takes a new Press().
    EXPECT_EQ(drag.Move({560, 300}, ui::ssRight), std::nullopt) << "the window stays";
  }
}

TEST(TitleBarDragTest, AMaximisedWindowStaysAndALostCaptureEndsTheDrag) {
  TTitleBarDrag drag;
  // The last argument says that the window is maximised. Press() then refuses and stores nothing,
  // so the later move and release find nothing to follow.
  EXPECT_FALSE(drag.Press(MouseButton::Left, kPress, kWindow, kDistance, true));
  EXPECT_EQ(drag.Move({600, 400}, kAllHeld), std::nullopt);
  EXPECT_EQ(drag.Release(MouseButton::Left), TDragRelease::NotOurs) << "the click stays the control's";

  ASSERT_TRUE(drag.Press(MouseButton::Left, kPress, kWindow, kDistance, false));
  EXPECT_TRUE(drag.Move({600, 400}, kAllHeld).has_value());
  drag.CaptureLost();
  EXPECT_FALSE(drag.Following());
  EXPECT_EQ(drag.Move({700, 500}, kAllHeld), std::nullopt);
  // After a lost capture the release is not reported as Dragged, although the window had moved.
  EXPECT_EQ(drag.Release(MouseButton::Left), TDragRelease::NotOurs);
  EXPECT_TRUE(drag.Press(MouseButton::Left, kPress, kWindow, kDistance, false)) << "the next press starts anew";
  // The earlier drag must not carry over: the new press has yet to pass the distance.
  EXPECT_FALSE(drag.Dragging());
}

}  // namespace
