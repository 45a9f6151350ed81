/*
 * Scrolls by really moving the children. UpdateRange measures their extent into FBar after the
 * base layout has run; when the position changes, there or in SetVertPosition, MoveChildren shifts
 * the unaligned ones and a realignment places the others through AdjustClientRect. Presses and
 * drags on the bar end in SetVertPosition.
 */
#include "ui/window/scroll/ScrollBox.h"

#include <algorithm>

#include "ui/window/core/AlignGuard.h"
#include "ui/window/paint/Canvas.h"

namespace ui {

namespace {
constexpr ScrollBarColors kLightBar{Rgb(0xF0, 0xF0, 0xF0), Rgb(0xCD, 0xCD, 0xCD), Rgb(0x60, 0x60, 0x60)};
constexpr ScrollBarColors kDarkBar{Rgb(0x17, 0x17, 0x17), Rgb(0x4D, 0x4D, 0x4D), Rgb(0xA6, 0xA6, 0xA6)};
}  // namespace

ScrollBox::ScrollBox(Component* owner) : Control(owner, true), FColors(kLightBar) { SetBounds(0, 0, 185, 41); }

void ScrollBox::SetVertScrollBarAlways(bool value) {
  if (value == FAlways) return;
  FAlways = value;
  Realign();
  Invalidate();
}

void ScrollBox::SetScrollBarWidth(int32_t value) {
  if (value == FBarWidth) return;
  FBarWidth = value;
  Realign();
  Invalidate();
}

void ScrollBox::SetBarColors(const ScrollBarColors& value) {
  FColors = value;
  Invalidate();
}

void ScrollBox::SetDarkMode(bool dark) { SetBarColors(dark ? kDarkBar : kLightBar); }

Rect ScrollBox::ClientRect() const {
  const int32_t bar = VertScrollBarShowing() ? std::min(FBarWidth, Width()) : 0;
  return Rect{0, 0, Width() - bar, Height()};
}

Rect ScrollBox::ScrollBarRect() const {
  if (!VertScrollBarShowing()) return Rect{Width(), 0, Width(), Height()};
  return Rect{ClientRect().Right, 0, Width(), Height()};
}

void ScrollBox::AdjustClientRect(Rect& rect) {
  // The children lie in the whole scrolled area, which starts above the view.
  const int32_t height = std::max(rect.Height(), FBar.Range());
  // With a view 100 high, position 50 and range 300, an area that began at 0 now runs from -50 to
  // 250.
  rect = ui::BoundsRect(rect.Left, rect.Top - FBar.Position(), rect.Width(), height);
}

void ScrollBox::AlignControls(Control* control, Rect& rect) {
  Control::AlignControls(control, rect);
  UpdateRange();
}

void ScrollBox::UpdateRange() {
  int32_t bottom = 0;
  for (int32_t i = 0; i < ControlCount(); ++i) {
    const Control* child = Controls(i);
    // These two alignments take their place from the area's height, which comes from the range;
    // counting them would keep the range from shrinking again.
    if (!child->Visible() || child->Align() == alBottom || child->Align() == alClient) continue;
    const int32_t margin = child->AlignWithMargins() ? child->GetMargins().Bottom : 0;
    bottom = std::max(bottom, child->Top() + child->Height() + margin);
  }
  const bool wasShowing = VertScrollBarShowing();
  const int32_t old = FBar.Position();
  // Child tops are relative to the view and already shifted up by the old position, so it is added
  // back: a lowest edge at 250 with position 50 means a range of 300.
  FBar.SetRange(bottom + old, Height());
  // Content that shrank below the view brings what lay above it down.
  if (FBar.Position() != old) MoveChildren(old - FBar.Position());
  // A bar that appears or goes changes the client width, so aligned children need a new layout.
  // Asking only on a change lets a settled layout come to rest.
  if (FBar.Position() != old || VertScrollBarShowing() != wasShowing) Realign();
  Invalidate();
}

void ScrollBox::SetVertPosition(int32_t value) {
  const int32_t old = FBar.Position();
  // Compared after clamping, so a request past the end while already there moves nothing.
  if (FBar.SetPosition(value) == old) return;
  // Going from 50 to 80 moves the children by -30, that is, up.
  MoveChildren(old - FBar.Position());
  Realign();
  Invalidate();
}

// FBar holds the new position by now while the children still lie by the old one. A range measured
// halfway through the loop would mix the two, so the guard spans it and the callers realign
// afterwards.
void ScrollBox::MoveChildren(int32_t by) {
  // Aligned children follow the client area in the realignment.
  AlignGuard guard(*this);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    Control* child = Controls(i);
    if (child->Align() == alNone) child->SetTop(child->Top() + by);
  }
}

void ScrollBox::Paint(Canvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  if (!VertScrollBarShowing()) return;
  const Rect track = ScrollBarRect();
  canvas.FillRect(track, FColors.Track);
  Rect thumb = ThumbRect();
  if (thumb.Height() <= 0) return;
  // A slim thumb inside the track, as the platform draws its bars.
  thumb.Left += std::min(2, track.Width() / 4);
  thumb.Right -= std::min(2, track.Width() / 4);
  canvas.FillRect(thumb, FDragging ? FColors.ThumbPressed : FColors.Thumb);
}

void ScrollBox::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  const Rect track = ScrollBarRect();
  if (button == MouseButton::Left && track.Contains(Point{x, y})) {
    const Rect thumb = ThumbRect();
    // A bar shown with nothing to scroll has an empty thumb, so neither branch is taken and the
    // press changes nothing.
    if (y >= thumb.Top && y < thumb.Bottom) {
      FDragging = true;
      // Keeps the grabbed spot under the mouse: pressed at 90 on a thumb whose top is 80, the
      // offset is 10, and a move to 100 asks for a top of 90.
      FDragOffset = y - thumb.Top;
      Invalidate();
    } else if (FBar.Needed()) {
      SetVertPosition(FBar.Position() + (y < thumb.Top ? -FBar.Page() : FBar.Page()));
    }
  }
  Control::MouseDown(button, shift, x, y);
}

void ScrollBox::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  if (FDragging) SetVertPosition(FBar.PositionForThumbTop(ScrollBarRect(), y - FDragOffset));
  Control::MouseMove(shift, x, y);
}

void ScrollBox::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  if (FDragging && button == MouseButton::Left) {
    FDragging = false;
    Invalidate();
  }
  Control::MouseUp(button, shift, x, y);
}

}  // namespace ui
