/*
 * A shortcut becomes menu text by putting the modifier names, in a fixed order, before the key's
 * name: 0x4044 gives "Ctrl+D".
 */
#include "ui/window/input/ShortCut.h"

namespace ui {

namespace {

Text KeyName(uint16_t key) {
  if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return Text(1, static_cast<char16_t>(key));
  // 0x70 gives F1 and 0x87 gives F24.
  if (key >= 0x70 && key <= 0x87) return u"F" + IntToStr(key - 0x6F);
  switch (key) {
    case 0x08: return u"BkSp";
    case 0x09: return u"Tab";
    case 0x0D: return u"Enter";
    case 0x1B: return u"Esc";
    case 0x20: return u"Space";
    case 0x21: return u"PgUp";
    case 0x22: return u"PgDn";
    case 0x23: return u"End";
    case 0x24: return u"Home";
    case 0x25: return u"Left";
    case 0x26: return u"Up";
    case 0x27: return u"Right";
    case 0x28: return u"Down";
    case 0x2D: return u"Ins";
    case 0x2E: return u"Del";
    default: return {};
  }
}

}  // namespace

Text ShortCutToText(TShortCut shortCut) {
  const Text name = KeyName(shortCut & 0xFF);
  // A key without a name gives no text at all, even with modifiers set, so no bare "Ctrl+" is
  // shown.
  if (name.empty()) return {};
  Text text;
  if (shortCut & scShift) text += u"Shift+";
  if (shortCut & scCtrl) text += u"Ctrl+";
  if (shortCut & scAlt) text += u"Alt+";
  return text + name;
}

}  // namespace ui
