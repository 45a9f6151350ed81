/*
 * Tab order is built in two sorts: the collected controls are ordered by top edge, cut into rows,
 * and each row is then ordered by left edge. Collect supplies rectangles in the root's
 * coordinates, so that controls nested at different depths can be compared. The result holds plain
 * pointers, so a list must not be used in NextInFocusOrder after one of its controls is destroyed.
 */
#include "ui/window/input/FocusOrder.h"

#include <algorithm>
#include <cstddef>

namespace ui {

namespace {

struct Placed {
  Control* Which;
  Rect Bounds;  // in the root's coordinates
  size_t Found;  // the order of discovery, the last tie-break
};

void Collect(Control& parent, int32_t x, int32_t y, std::vector<Placed>& out) {
  for (int32_t i = 0; i < parent.ControlCount(); ++i) {
    Control* child = parent.Controls(i);
    // A hidden control takes its whole subtree out, while a visible one that is no tab stop is
    // still searched.
    if (!child->Visible()) continue;
    const int32_t left = x + child->Left(), top = y + child->Top();
    if (child->TabStop() && child->CanFocus())
      out.push_back({child, Rect{left, top, left + child->Width(), top + child->Height()}, out.size()});
    Collect(*child, left, top, out);
  }
}

}  // namespace

std::vector<Control*> FocusOrder(Control& root) {
  std::vector<Placed> placed;
  Collect(root, 0, 0, placed);
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (a.Bounds.Top != b.Bounds.Top) return a.Bounds.Top < b.Bounds.Top;
    if (a.Bounds.Left != b.Bounds.Left) return a.Bounds.Left < b.Bounds.Left;
    return a.Found < b.Found;
  });
  // Rows: a control starts a new row unless its middle lies within the row's first.
  std::vector<Control*> order;
  for (size_t start = 0; start < placed.size();) {
    const Rect& first = placed[start].Bounds;
    // With a first control from 10 to 30, one from 18 to 40 (middle 29) joins the row and one from
    // 20 to 40 (middle 30) starts the next.
    size_t end = start + 1;
    while (end < placed.size() && (placed[end].Bounds.Top + placed[end].Bounds.Bottom) / 2 < first.Bottom) ++end;
    std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(start), placed.begin() + static_cast<std::ptrdiff_t>(end),
                     [](const Placed& a, const Placed& b) { return a.Bounds.Left < b.Bounds.Left; });
    for (size_t i = start; i < end; ++i) order.push_back(placed[i].Which);
    start = end;
  }
  return order;
}

Control* NextInFocusOrder(const std::vector<Control*>& order, const Control* current, bool forward) {
  if (order.empty()) return nullptr;
  const auto at = std::find(order.begin(), order.end(), current);
  if (at == order.end()) return forward ? order.front() : order.back();
  const size_t i = static_cast<size_t>(at - order.begin()), n = order.size();
  // Adding n first keeps the unsigned index from wrapping below zero: back from 0 of 3 gives (0 +
  // 3 - 1) % 3 = 2.
  return order[forward ? (i + 1) % n : (i + n - 1) % n];
}

}  // namespace ui
