#pragma once
// The window style that the layer's own popups (menus, message dialogs) are
// painted in, as the platform's style manager switches between the system
// look and a dark one. Controls that carry their own palette ignore it.
// User-interface thread only.
#include "foundation/text/Text.h"
#include "ui/window/paint/Color.h"

namespace ui {

struct StyleColors {
  bool Dark = false;
  TColor Face;             // dialog text area, menu background
  TColor Text;
  TColor ButtonBand;       // the dialog's strip behind its buttons
  TColor ButtonFace;
  TColor ButtonHover;
  TColor ButtonBorder;
  TColor FocusBorder;      // the focused (or default) dialog button
  TColor Highlight;        // the menu item under the mouse or keyboard
  TColor HighlightText;
  TColor GrayText;         // disabled menu items
  TColor Separator;
  TColor MenuFrame;        // the outline of a pop-up menu
  // The system's window themes for its own controls: the one that colours
  // their scroll bars, and the one of a drop-down list's field. Empty: the
  // system's default look.
  TextView ScrollBarTheme;
  TextView ComboBoxTheme;
};

inline constexpr char16_t kSystemStyleName[] = u"Windows";
inline constexpr char16_t kDarkStyleName[] = u"Windows10 Dark";

// Switches to the named style; an unknown name answers false and changes nothing.
bool SetActiveStyle(TextView name);
TextView ActiveStyleName();
const StyleColors& ActiveStyle();

// Told after every switch to another style, so that windows made in the old
// one follow; one listener, installed by the running window layer.
using StyleListener = void (*)();
// Installs `listener` (nullptr: none) and answers the previous one.
StyleListener SetStyleListener(StyleListener listener);

}  // namespace ui
