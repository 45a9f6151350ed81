// Off-screen canvases recycle their bitmaps; a recycled one must start out
// exactly like a new one, or a paint that leaves pixels alone shows stale ones.
#include <gtest/gtest.h>

#include <cstdint>

#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32Gdi.h"

namespace {

using ui::win32::Win32Canvas;

// The device context settings that a reused canvas must have back at their starting values.
// EXPECT_EQ compares them through the operator below.
struct DcState {
  COLORREF Text;
  COLORREF Back;
  int BackMode;
  POINT Origin;
  RECT Clip;
  bool operator==(const DcState& o) const {
    return Text == o.Text && Back == o.Back && BackMode == o.BackMode && Origin.x == o.Origin.x &&
           Origin.y == o.Origin.y && EqualRect(&Clip, &o.Clip);
  }
};

DcState StateOf(const Win32Canvas& canvas) {
  DcState state{GetTextColor(canvas.DC()), GetBkColor(canvas.DC()), GetBkMode(canvas.DC()), {}, {}};
  GetViewportOrgEx(canvas.DC(), &state.Origin);
  // The clip box comes back in logical units, so a leftover viewport origin shows here too: with
  // the origin at (5,3), a full 23 by 17 clip reads as -5,-3 to 18,14.
  GetClipBox(canvas.DC(), &state.Clip);
  return state;
}

// Dirties both the pixels and the context. The fill and the text come first, because the clip set
// further down would confine them to a few pixels.
void Scribble(Win32Canvas& canvas) {
  canvas.FillRect(ui::Rect{0, 0, 23, 17}, ui::Rgb(255, 0, 0));
  ui::Font font;
  font.Color = ui::Rgb(255, 255, 0);
  ui::Rect box{0, 0, 23, 17};
  canvas.RenderText(u"Wx", box, 0, font);
  SetBkColor(canvas.DC(), RGB(1, 2, 3));
  SetBkMode(canvas.DC(), OPAQUE);
  // What a window painting into the canvas may leave behind.
  SetViewportOrgEx(canvas.DC(), 5, 3, nullptr);
  // The rectangle is in logical units and the origin has just moved by (5,3), so the clip covers
  // device pixels 6,4 to 9,7.
  IntersectClipRect(canvas.DC(), 1, 1, 4, 4);
  SelectObject(canvas.DC(), GetStockObject(BLACK_BRUSH));
}

TEST(CanvasReuse, ACanvasOfASizeUsedBeforeStartsBlankAndInANewDcState) {
  DcState fresh{};
  {
    // The inner block destroys this canvas before the loop asks for the same size, and its state
    // is read before Scribble changes it.
    Win32Canvas first(23, 17);
    ASSERT_TRUE(first.Valid());
    fresh = StateOf(first);
    Scribble(first);
  }
  // Round 0 follows the first canvas's scribbles, and each later round those of the round before
  // it.
  for (int round = 0; round < 3; ++round) {
    Win32Canvas again(23, 17);
    ASSERT_TRUE(again.Valid());
    EXPECT_EQ(StateOf(again), fresh) << "round " << round;
    for (int32_t y = 0; y < 17; ++y) {
      for (int32_t x = 0; x < 23; ++x) {
        // An assertion, so that a stale bitmap stops at its first wrong pixel instead of reporting
        // up to 391.
        ASSERT_EQ(again.Pixel(ui::Point{x, y}), ui::clBlack) << "round " << round << " at " << x << "," << y;
      }
    }
    Scribble(again);
  }
}

// Both canvases have one size and overlap in lifetime, so red painted into one must leave the
// other black.
TEST(CanvasReuse, CanvasesAliveTogetherNeverShareABitmap) {
  Win32Canvas a(9, 9);
  Win32Canvas b(9, 9);
  a.FillRect(ui::Rect{0, 0, 9, 9}, ui::Rgb(255, 0, 0));
  EXPECT_EQ(b.Pixel(ui::Point{4, 4}), ui::clBlack);
  EXPECT_NE(a.DC(), b.DC());
}

}  // namespace
