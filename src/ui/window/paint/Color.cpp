/*
 * Turns a stored colour into a plain one: a value whose top byte is $FF asks the installed
 * resolver with its low byte, others just lose their top byte.
 */
#include "ui/window/paint/Color.h"

namespace ui {

namespace {

TColor ClassicSystemColor(uint32_t index) {
  switch (index) {
    case 5: return clWhite;             // window
    case 8: return clBlack;             // window text
    case 13: return Rgb(0, 120, 215);   // highlight
    case 15: return Rgb(240, 240, 240); // button face
    default: return Rgb(240, 240, 240);
  }
}

SystemColorResolver g_resolver = ClassicSystemColor;

}  // namespace

TColor ColorToRGB(TColor color) {
  // clBtnFace is $FF00000F, so index 15 is asked; the mask drops whatever top byte the resolver
  // answers.
  if ((color & clSystemColor) == clSystemColor) return g_resolver(color & 0xFF) & 0xFFFFFF;
  return color & 0xFFFFFF;
}

Argb OpaqueArgb(TColor color) {
  const TColor c = ColorToRGB(color);
  return MakeArgb(255, RedOf(c), GreenOf(c), BlueOf(c));
}

void SetSystemColorResolver(SystemColorResolver resolver) {
  g_resolver = resolver != nullptr ? resolver : ClassicSystemColor;
}

}  // namespace ui
