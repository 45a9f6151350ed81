/*
 * Holds the constant dark and light tables, decides between the two schemes and does the colour
 * arithmetic. UI_DecideDarkMode answers with a bool of the kind UI_Palette and UI_AppListColors
 * take, and UI_SetPaletteGlobals copies a palette into the UI_Color globals. The UI_Apply
 * functions read those globals, so they must be filled before a control is coloured; a later
 * change of palette recolours no control by itself.
 */
#include "ui/formkit/ColorScheme.h"

#include <algorithm>
#include <cmath>

#include "platform/Machine.h"
#include "ui/window/core/Control.h"

namespace {

// Lets the tables be written as 0xRRGGBB: 0x60AFFF becomes red 0x60, green 0xAF and blue 0xFF.
constexpr TColor Hex(uint32_t rgb) { return ui::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

// The dark scheme presses to a lighter grey than its hover face, yet dark
// enough for the white caption to stay readable.
const TUIPalette kDark{Hex(0x181F2A), Hex(0xFAFAFA), Hex(0x0F141C), Hex(0x1F2123), Hex(0x333333), Hex(0xF56640),
                       Hex(0x575757), Hex(0xFF7A54), Hex(0x595959), Hex(0x60AFFF), Hex(0xA8A8A8)};
// The values are positional, in the order of TUIPalette's fields; moving a field there shifts the
// colours of both palettes.
const TUIPalette kLight{Hex(0xFFFFFF), Hex(0x1D1D1D), Hex(0x556991), Hex(0x333F57), Hex(0xE1E1E1), Hex(0xC3C3C3),
                        Hex(0xF5F5F5), Hex(0x28A0FF), Hex(0x595959), Hex(0x60AFFF), Hex(0xE5E5E5)};

// Dark rows are told apart by brightness, not hue: a selected row stands out
// from plain rows at 3:1 and keeps its white text readable.
const TAppListColors kDarkList{Color_Darken(Hex(0x181F2A), 10), Hex(0x202020), Hex(0x2D72C0), Hex(0x454545),
                               Hex(0xA6A6A6), Hex(0x2A2A2A), Hex(0x373737)};
const TAppListColors kLightList{Hex(0xF3F3F3), Hex(0xFBFBFB), Hex(0xCCE8FF), Hex(0xE5E5E5),
                                Hex(0x99D1FF), Hex(0xE5F3FF), Hex(0x84C7FF)};

// Adds in int32_t so that a sum past either end is clamped instead of wrapping in a byte: 250 + 10
// gives 255, 5 - 10 gives 0.
TColor Shift(TColor color, int32_t n) {
  auto channel = [n](uint8_t c) { return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(c) + n, 0, 255)); };
  return ui::Rgb(channel(ui::RedOf(color)), channel(ui::GreenOf(color)), channel(ui::BlueOf(color)));
}

// Undoes the sRGB transfer curve, giving linear light from 0 to 1; channels up to 10 fall on its
// straight segment.
double Linear(uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor color) {
  return 0.2126 * Linear(ui::RedOf(color)) + 0.7152 * Linear(ui::GreenOf(color)) + 0.0722 * Linear(ui::BlueOf(color));
}

}  // namespace

TColor UI_Color_Background, UI_Color_Text, UI_Color_TitleBar, UI_Color_Form, UI_Color_Button, UI_Color_ButtonBorder,
    UI_Color_ButtonClick, UI_Color_ButtonFocusBorder, UI_Color_Link, UI_Color_LinkHover;

const TUIPalette& UI_Palette(bool dark) { return dark ? kDark : kLight; }
const TAppListColors& UI_AppListColors(bool dark) { return dark ? kDarkList : kLightList; }

void UI_SetPaletteGlobals(const TUIPalette& palette) {
  UI_Color_Background = palette.Background;
  UI_Color_Text = palette.Text;
  UI_Color_TitleBar = palette.TitleBar;
  UI_Color_Form = palette.Form;
  UI_Color_Button = palette.Button;
  UI_Color_ButtonBorder = palette.ButtonBorder;
  UI_Color_ButtonClick = palette.ButtonClick;
  UI_Color_ButtonFocusBorder = palette.ButtonFocusBorder;
  UI_Color_Link = palette.Link;
  UI_Color_LinkHover = palette.LinkHover;
}

bool UI_DecideDarkMode(int32_t colorMode) {
  if (colorMode == 2) return true;
  if (colorMode != 1) return false;
  platform::RegValue value;
  const platform::Status status = platform::Current().registry().ReadValue(
      platform::RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
      platform::RegView::Key64, u"AppsUseLightTheme", value);
  if (status != platform::Status::Ok) return false;
  // A value of another type, such as a string, counts as light, just like a failed read.
  const bool isNumber = value.type == platform::RegType::Dword || value.type == platform::RegType::Qword;
  return isNumber && value.number == 0;
}

TColor Color_Lighten(TColor color, int32_t n) { return Shift(color, n); }
TColor Color_Darken(TColor color, int32_t n) { return Shift(color, -n); }

// The larger luminance goes on top, so the order of the arguments does not matter; black and white
// give 1.05 / 0.05 = 21.
double ContrastRatio(TColor a, TColor b) {
  const double la = Luminance(ui::ColorToRGB(a)), lb = Luminance(ui::ColorToRGB(b));
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// SetFont takes a whole font, so the current one is fetched and only its colour changed.
void UI_ApplyTextColor(ui::Control& control) {
  ui::Font font = control.GetFont();
  font.Color = UI_Color_Text;
  control.SetFont(font);
}

void UI_ApplyFieldColors(ui::Control& field) {
  field.SetColor(UI_Color_Background);
  UI_ApplyTextColor(field);
}
