/*
 * Holds one flag that picks between two constant colour tables, and tells one listener when the
 * flag flips. SetActiveStyle writes it; ActiveStyleName and ActiveStyle read it on each call, so
 * name and colours agree.
 */
#include "ui/window/paint/Style.h"

namespace ui {

namespace {

// Fixed values rather than the machine's system colours, so that both looks
// come out alike on every system the program runs on.
constexpr StyleColors kSystem{
    .Dark = false,
    .Face = Rgb(255, 255, 255),
    .Text = Rgb(0, 0, 0),
    .ButtonBand = Rgb(240, 240, 240),
    .ButtonFace = Rgb(225, 225, 225),
    .ButtonHover = Rgb(229, 241, 251),
    .ButtonBorder = Rgb(173, 173, 173),
    .FocusBorder = Rgb(0, 120, 215),
    .Highlight = Rgb(145, 201, 247),
    .HighlightText = Rgb(0, 0, 0),
    .GrayText = Rgb(109, 109, 109),
    .Separator = Rgb(215, 215, 215),
    .MenuFrame = Rgb(204, 204, 204),
    .ScrollBarTheme = u"",
    .ComboBoxTheme = u"",
};

constexpr StyleColors kDark{
    .Dark = true,
    .Face = Rgb(43, 43, 43),
    .Text = Rgb(240, 240, 240),
    .ButtonBand = Rgb(32, 32, 32),
    .ButtonFace = Rgb(51, 51, 51),
    .ButtonHover = Rgb(69, 69, 69),
    .ButtonBorder = Rgb(96, 96, 96),
    .FocusBorder = Rgb(96, 175, 255),
    .Highlight = Rgb(65, 65, 65),
    .HighlightText = Rgb(255, 255, 255),
    .GrayText = Rgb(128, 128, 128),
    .Separator = Rgb(80, 80, 80),
    .MenuFrame = Rgb(80, 80, 80),
    .ScrollBarTheme = u"DarkMode_Explorer",
    .ComboBoxTheme = u"DarkMode_CFD",
};

bool g_dark = false;
StyleListener g_styleListener = nullptr;

}  // namespace

bool SetActiveStyle(TextView name) {
  bool dark = false;
  if (name == kDarkStyleName) {
    dark = true;
  } else if (name != kSystemStyleName) {
    return false;
  }
  // Naming the style already in use succeeds without a call to the listener.
  if (dark == g_dark) return true;
  g_dark = dark;
  // Called after the flag is set, so a listener that asks ActiveStyle gets the new colours.
  if (g_styleListener != nullptr) g_styleListener();
  return true;
}

TextView ActiveStyleName() { return g_dark ? TextView(kDarkStyleName) : TextView(kSystemStyleName); }

// The reference stays valid but names one fixed table: code that keeps it across a switch goes on
// seeing the old colours, so ask again.
const StyleColors& ActiveStyle() { return g_dark ? kDark : kSystem; }

StyleListener SetStyleListener(StyleListener listener) {
  const StyleListener previous = g_styleListener;
  g_styleListener = listener;
  return previous;
}

}  // namespace ui
