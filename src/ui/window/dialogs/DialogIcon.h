#pragma once
// The icon of a message dialog's type, drawn rather than taken from the
// system so that it sits well on a light and a dark face alike: a round badge
// in the type's colour with its sign in the middle.
#include "ui/window/dialogs/MessageDialogLayout.h"
#include "ui/window/paint/Canvas.h"

namespace ui {

struct DialogIconLook {
  TColor Badge;
  TColor Sign;
  const char16_t* Glyph;
};

// mtCustom has no icon: its glyph is null.
DialogIconLook DialogIconFor(TMsgDlgType type);
void PaintDialogIcon(Canvas& canvas, TMsgDlgType type, const Rect& bounds);

}  // namespace ui
