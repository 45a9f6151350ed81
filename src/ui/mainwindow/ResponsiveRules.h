#pragma once
// What the layout pass shows by the room the window has: logo, footer, the
// bottom buttons and their long or short captions, and the wait panel's place.
// Pure functions: safe across threads.
#include <cstdint>

#include "ui/mainwindow/AppState.h"
#include "ui/window/core/Geometry.h"

struct TResponsiveInput {
  int32_t Room = 0;  // the smaller of the window's client width and the main panel's width
  TAppState State = asInit;
  int32_t SelectedCount = 0;
  int32_t DataReviewPrograms = 0;  // programs the data review dialog holds
  // The room's thresholds hold at 96 pixels per inch; a higher density asks for as many more pixels.
  float DpiScale = 1;
};

struct TResponsiveVisibility {
  bool Logo = false;
  bool Footer = false;
  bool ShowData = false;
  bool FixInfo = false;
  bool InstallNew = false;
  bool Close = false;
  bool LongCaptions = false;
};

TResponsiveVisibility UI_ResponsiveVisibility(const TResponsiveInput& input);

// The wait panel's bounds in a window of `windowSize`, for a panel last shown `origHeight` high.
ui::Rect UI_WaitPanelBounds(ui::Size windowSize, int32_t origHeight, bool uninstalling);

// Each search panel's width: half of the top bar's room right of the buttons,
// less the gap before it, so that both panels stay inside the bar.
int32_t UI_TopBarSearchPanelWidth(int32_t barWidth, int32_t buttonsRight);

// A search panel's gaps: between its label and its box, and after the box.
inline constexpr int32_t kTopBarLabelGap = 4;
inline constexpr int32_t kTopBarBoxEndGap = 6;

// Whether a search panel `panelWidth` wide shows its label beside the box: only
// while the box keeps 60 pixels at 96 dpi (more at higher densities), so that
// a long translated label or long button captions never cut the label or
// squeeze the box away.
bool UI_TopBarSearchLabelFits(int32_t panelWidth, int32_t labelWidth, float dpiScale);

// Whether buttons in their long captions, ending at `buttonsRight`, leave both
// search panels a box of that least width; when not, the bar takes the short form.
bool UI_TopBarLongCaptionsFit(int32_t barWidth, int32_t buttonsRight, float dpiScale);

// The top bar's heights for a search box font whose line is `lineHeight`
// high: the bar keeps its room at the usual densities and grows with the font.
struct TTopBarHeights {
  int32_t Edit = 24;
  int32_t Panel = 30;  // a search panel: its label and box, centred
  int32_t Bar = 55;
};
TTopBarHeights UI_TopBarHeights(int32_t lineHeight);

// Whether the top bar shows its long captions and both search panels: from
// 900 pixels at 96 pixels per inch, and as many more as the density asks.
bool UI_TopBarWide(int32_t windowWidth, float dpiScale);

// Which columns the list shows: paths and types as the settings page's boxes
// say, sizes always, each only with more than 600 pixels of room at 96 dpi.
struct TListColumns {
  bool Paths = false;
  bool Types = false;
  bool Sizes = false;
};
TListColumns UI_ListColumns(int32_t room, float dpiScale, bool showPaths, bool showTypes);
