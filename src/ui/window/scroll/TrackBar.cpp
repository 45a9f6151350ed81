/*
 * Keeps a position inside FMin..FMax and tells the view, if there is one, about changes. Setters
 * return early on an unchanged value, so a view reporting the position already held gets no
 * ContentChanged back.
 */
#include "ui/window/scroll/TrackBar.h"

#include <algorithm>

#include "ui/window/core/ControlView.h"

namespace ui {

TrackBar::TrackBar(Component* owner) : Control(owner, true) { SetBounds(0, 0, 150, 45); }

void TrackBar::SetRange(int32_t min, int32_t max) {
  max = std::max(max, min);
  if (min == FMin && max == FMax) return;
  FMin = min;
  FMax = max;
  FPosition = std::clamp(FPosition, FMin, FMax);
  Changed();
}

void TrackBar::SetPosition(int32_t value) {
  value = std::clamp(value, FMin, FMax);
  if (value == FPosition) return;
  FPosition = value;
  Changed();
}

void TrackBar::SetPageSize(int32_t value) {
  if (value == FPageSize) return;
  FPageSize = value;
  Changed();
}

void TrackBar::Changed() {
  if (View() != nullptr) View()->ContentChanged();
}

}  // namespace ui
