/*
 * Turns pixel measures into layout decisions, with no state between calls. Widths are judged
 * against limits meant for 96 dpi: either the room is divided by the density or the limit is
 * multiplied by it, and a density below 1 counts as 1. The top bar's fit tests build on the search
 * panel's width, so a change to that formula moves them too.
 */
#include "ui/mainwindow/ResponsiveRules.h"

#include <algorithm>

#include "ui/controls/Rounding.h"

TResponsiveVisibility UI_ResponsiveVisibility(const TResponsiveInput& input) {
  TResponsiveVisibility v;
  // A room of 1800 at density 1.5 counts as 1200: that shows InstallNew, but not FixInfo, which
  // needs more than 1200, nor the long captions.
  const int32_t a = RoundHalfEven(input.Room / std::max(1.0, static_cast<double>(input.DpiScale)));
  const bool reviewFull = (input.State == asInfo || input.State == asPreUninstall) && input.DataReviewPrograms > 9;
  v.Logo = a >= 800 && !reviewFull;
  switch (input.State) {
    case asInit:
    case asInstall:
    case asFix:
    case asSettings:
    case asInfo: v.Footer = true; break;
    default: v.Footer = false; break;
  }
  const bool selection = input.SelectedCount > 0;
  v.ShowData = a > 1500 && selection;
  v.FixInfo = a > 1200 && !selection;
  v.InstallNew = a > 900 && !selection;
  // Close stays at every width: the narrowest window still holds it beside Uninstall.
  v.Close = true;
  v.LongCaptions = a >= 1300;
  return v;
}

// A window 1000 wide gets a panel of 660, or 880 while uninstalling; one 2000 wide reaches the
// caps of 999 and 1666.
ui::Rect UI_WaitPanelBounds(ui::Size windowSize, int32_t origHeight, bool uninstalling) {
  const int32_t width = uninstalling ? std::min(1666, RoundHalfEven(0.88 * windowSize.Width))
                                     : std::min(999, RoundHalfEven(0.66 * windowSize.Width));
  const int32_t left = (windowSize.Width - width) / 2;
  const int32_t top = windowSize.Height / 2 - origHeight / 2;
  return ui::BoundsRect(left, top, width, origHeight);
}

// A bar of 1000 with buttons ending at 600 gives 190 to each panel; buttons past the bar's end
// give 0, not a negative width.
int32_t UI_TopBarSearchPanelWidth(int32_t barWidth, int32_t buttonsRight) {
  return std::max(0, (barWidth - buttonsRight) / 2 - 10);
}

namespace {
int32_t LeastSearchBoxWidth(float dpiScale) { return RoundHalfEven(60 * std::max(1.0, static_cast<double>(dpiScale))); }
}  // namespace

// A panel of 190 with a label of 100 leaves the box 80: enough at density 1, too little at 1.5,
// which asks for 90.
bool UI_TopBarSearchLabelFits(int32_t panelWidth, int32_t labelWidth, float dpiScale) {
  return panelWidth - (labelWidth + kTopBarLabelGap) - kTopBarBoxEndGap >= LeastSearchBoxWidth(dpiScale);
}

bool UI_TopBarLongCaptionsFit(int32_t barWidth, int32_t buttonsRight, float dpiScale) {
  return UI_TopBarSearchPanelWidth(barWidth, buttonsRight) - kTopBarBoxEndGap >= LeastSearchBoxWidth(dpiScale);
}

// Each height builds on the one before: a line of 15 gives 24, 30 and 55, a line of 30 gives 39,
// 45 and 70.
TTopBarHeights UI_TopBarHeights(int32_t lineHeight) {
  TTopBarHeights h;
  h.Edit = std::max(24, lineHeight + 9);
  h.Panel = std::max(30, h.Edit + 6);
  h.Bar = std::max(55, h.Panel + 25);
  return h;
}

bool UI_TopBarWide(int32_t windowWidth, float dpiScale) {
  return windowWidth >= RoundHalfEven(900 * std::max(1.0, static_cast<double>(dpiScale)));
}

TListColumns UI_ListColumns(int32_t room, float dpiScale, bool showPaths, bool showTypes) {
  const bool wide = RoundHalfEven(room / std::max(1.0, static_cast<double>(dpiScale))) > 600;
  return TListColumns{showPaths && wide, showTypes && wide, wide};
}
