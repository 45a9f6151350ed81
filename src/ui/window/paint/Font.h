#pragma once
// A font description as the platform's font object carries it. Value type.
#include <cstdint>

#include "foundation/text/Text.h"
#include "ui/window/paint/Color.h"

namespace ui {

struct Font {
  Text Name = u"Segoe UI";
  int32_t Size = 9;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  TColor Color = clWindowText;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace ui
