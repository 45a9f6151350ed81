/*
 * Lays out the visible children of one parent by cutting strips off a shrinking rectangle. For
 * each alignment in turn it first builds an ordered list, then places the children one by one, and
 * `rect` carries what is left from each child to the next. The caller's `rect` is changed and ends
 * as the area left for the client group.
 */
#include "ui/window/core/Control.h"

#include <vector>

namespace ui {

void AlignChildren(Control& parent, Control* control, Rect& rect) {
  auto insertBefore = [](Control* c1, Control* c2, TAlign align) {
    switch (align) {
      case alTop: return c1->Top() < c2->Top();
      // With >= the lowest edge comes first, and of two equal edges the later child goes in front;
      // the strict < of alTop keeps equal ones in child order.
      case alBottom: return c1->Top() + c1->Height() >= c2->Top() + c2->Height();
      case alLeft: return c1->Left() < c2->Left();
      case alRight: return c1->Left() + c1->Width() >= c2->Left() + c2->Width();
      default: return false;
    }
  };
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<Control*> list;
    if (control != nullptr && control->Parent() == &parent && control->Align() == align && control->Visible()) {
      list.push_back(control);
    }
    for (int32_t i = 0; i < parent.ControlCount(); ++i) {
      Control* child = parent.Controls(i);
      if (child == control || child->Align() != align || !child->Visible()) continue;
      // Starting at 1 keeps the asking control at the head, whatever its position.
      size_t j = control != nullptr && !list.empty() && list.front() == control ? 1 : 0;
      while (j < list.size() && !insertBefore(child, list[j], align)) ++j;
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(j), child);
    }
    for (Control* child : list) {
      Margins m = child->AlignWithMargins() ? child->GetMargins() : Margins{0, 0, 0, 0};
      int32_t left = rect.Left + m.Left;
      int32_t top = rect.Top + m.Top;
      int32_t width = rect.Width() - m.Left - m.Right;
      int32_t height = rect.Height() - m.Top - m.Bottom;
      switch (align) {
        case alTop:
          height = child->Height();
          rect.Top += height + m.Top + m.Bottom;
          break;
        case alBottom:
          height = child->Height();
          rect.Bottom -= height + m.Top + m.Bottom;
          // Uses the bottom already moved: from 100, a height of 20 with margins of 3 moves it to
          // 74, so the child spans 77 to 97.
          top = rect.Bottom + m.Top;
          break;
        case alLeft:
          width = child->Width();
          rect.Left += width + m.Left + m.Right;
          break;
        case alRight:
          width = child->Width();
          rect.Right -= width + m.Left + m.Right;
          left = rect.Right + m.Left;
          break;
        // alClient takes the whole remainder without shrinking it, so several client children get
        // the same area.
        default:
          break;
      }
      child->SetBounds(left, top, width, height);
      // A child that kept another size gives the difference back to the rest.
      switch (align) {
        // If 20 was asked for and constraints made it 30, Top moves down 10 more.
        case alTop: rect.Top -= height - child->Height(); break;
        case alBottom: rect.Bottom += height - child->Height(); break;
        case alLeft: rect.Left -= width - child->Width(); break;
        case alRight: rect.Right += width - child->Width(); break;
        default: break;
      }
    }
  }
}

}  // namespace ui
