#pragma once
// The main window's colour scheme: the dark or light decision, the small
// palette other parts read, and the app list's colours.
#include <cstdint>

#include "ui/window/paint/Color.h"

namespace ui {
class Control;
}

struct TUIPalette {
  TColor Background;
  TColor Text;
  TColor TitleBar;
  TColor Form;
  TColor Button;
  TColor ButtonBorder;
  TColor ButtonClick;
  TColor ButtonFocusBorder;
  TColor Link;
  TColor LinkHover;
  // The title bar's button symbols at rest.
  TColor TitleSymbol;
};

struct TAppListColors {
  TColor MainBackground;
  TColor RowBackground;
  TColor RowSelected;
  TColor RowBorder;
  TColor RowSelectedBorder;
  TColor RowHighlighted;
  TColor RowHighlightedBorder;
};

// Constant tables: safe across threads.
const TUIPalette& UI_Palette(bool dark);
const TAppListColors& UI_AppListColors(bool dark);

// The palette in force, written only by TMainForm::UI_Init_ColorScheme; read
// by other windows (user-interface thread only).
extern TColor UI_Color_Background, UI_Color_Text, UI_Color_TitleBar, UI_Color_Form, UI_Color_Button,
    UI_Color_ButtonBorder, UI_Color_ButtonClick, UI_Color_ButtonFocusBorder, UI_Color_Link, UI_Color_LinkHover;
void UI_SetPaletteGlobals(const TUIPalette& palette);

// `colorMode` 1 follows Windows (dark exactly when the current user's
// "AppsUseLightTheme" reads 0; any registry failure means light), 2 is dark,
// anything else light. Reads the installed machine's registry.
bool UI_DecideDarkMode(int32_t colorMode);

// Each of red, green and blue moved by `n`, clamped to 0..255; the top byte is 0.
TColor Color_Lighten(TColor color, int32_t n);
TColor Color_Darken(TColor color, int32_t n);

// The contrast ratio of two colours by their relative luminance, 1 to 21.
double ContrastRatio(TColor a, TColor b);

// A text in the palette's text colour.
void UI_ApplyTextColor(ui::Control& control);
// A field the user reads or types in (box, memo, list, drop-down, check box)
// in the palette in force: the text colour on the background, as the main
// window's search boxes, so that it reads in both schemes.
void UI_ApplyFieldColors(ui::Control& field);
