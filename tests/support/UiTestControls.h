#pragma once
// Plain windowed controls for layout cases, made at a given size and Tag and
// placed on a parent. Button and Edit are distinct classes, so that a row can
// tell neighbours of different classes apart.
#include <ostream>

#include "ui/window/core/CustomPanel.h"

namespace ui {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.Left << "," << r.Top << ")-(" << r.Right << "," << r.Bottom << ")";
}
}  // namespace ui

namespace uitest {

template <int Kind>
class SizedPanel : public ui::CustomPanel {
 public:
  SizedPanel(ui::Control* parent, int32_t width, int32_t height, int32_t tag = 0) : ui::CustomPanel(parent) {
    SetBounds(0, 0, width, height);
    SetTag(tag);
    SetParent(parent);
  }
};

using Button = SizedPanel<0>;
using Edit = SizedPanel<1>;

}  // namespace uitest
