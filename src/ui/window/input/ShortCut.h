#pragma once
// Menu shortcuts as the platform encodes them: the virtual-key code in the
// low byte, Shift, Ctrl and Alt as high bits.
#include <cstdint>

#include "foundation/text/Text.h"
#include "ui/window/core/Control.h"

namespace ui {

using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

constexpr TShortCut ShortCut(uint16_t key, ShiftState shift) {
  return static_cast<TShortCut>((key & 0xFF) | ((shift & ssShift) ? scShift : 0) | ((shift & ssCtrl) ? scCtrl : 0) |
                                ((shift & ssAlt) ? scAlt : 0));
}

// "Ctrl+D", "Shift+Esc", "F10"; empty for no shortcut.
Text ShortCutToText(TShortCut shortCut);

}  // namespace ui
