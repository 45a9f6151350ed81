#pragma once
// The main window's keyboard shortcuts as a table: each row names its keys,
// the condition under which it acts and what it does; the first row that
// matches acts, and only once. Pure: safe across threads.
#include <cstdint>

#include "ui/mainwindow/AppState.h"
#include "ui/window/core/Control.h"

// Virtual-key codes the table names.
namespace vk {
inline constexpr uint16_t Tab = 0x09, Enter = 0x0D, Shift = 0x10, Control = 0x11, Alt = 0x12, Escape = 0x1B,
                          Space = 0x20, PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24, Up = 0x26, Down = 0x28,
                          Delete = 0x2E, F4 = 0x73;
}

// What the window knows when a key comes in.
struct TKeyContext {
  uint16_t Key = 0;
  ui::ShiftState Shift = 0;  // ssShift, ssCtrl, ssAlt only
  TAppState State = asInit;
  bool MenuButtonVisible = false;
  bool ListVisible = false;
  bool ListHasVisibleRows = false;
  bool SearchFocused = false;          // either search box has the focus
  bool FocusedSearchHasText = false;   // ... and holds text
  bool SearchHasText = false;          // either search box holds text
  bool IncludeBoxCanFocus = false;
  bool ButtonFocused = false;          // a button of the window has the focus
  bool TopBarPanelOpen = false;
  bool SkipShown = false;              // "Skip analysis" is shown
  bool SettingsVisible = false;
  bool MonitorVisible = false;         // the new-software monitor's page
  bool FixerVisible = false;           // the discrepancy fixer's page
  bool TextBoxFocused = false;         // a box that takes Enter as text (the fixer's report)
  bool DefaultButtonShown = false;     // the shown page has a default button
  bool DataReviewVisible = false;
  bool DataReviewSearchHasText = false;
  bool DataReviewSearchFocused = false;
  bool DataReviewSearchCanFocus = false;
  bool DataReviewSaveShown = false;
  // Ticks in milliseconds: now, and the last accepted Escape (10 or less: none).
  uint64_t Now = 0;
  uint64_t LastEscape = 0;
};

enum TKeyAction : uint8_t {
  kaNone,
  kaOpenMainMenu,
  kaListKey,
  kaGoHome,
  kaEndApp,
  kaSkipAnalysis,
  kaClearDataReviewSearch,
  kaHideDataReview,
  kaHideSettings,
  kaHideMonitor,
  kaHideFixer,
  kaPressDefaultButton,  // Enter on the monitor's and the fixer's pages
  kaCloseTopBarPanels,
  kaClearSearches,
  kaUninstall,
  kaSaveSettingsPage,
  kaDataReviewUninstall,
  kaSelectAll,
  kaSelectNone,
  kaSelectInverse,
  kaSaveAs,
  kaDataReviewSave,
  kaCopyList,
  kaTypeIntoSearch,
  kaTypeIntoDataReviewSearch,
  kaNextFocus,      // Tab: the list's window in reading order, or the shown page's
  kaPreviousFocus,  // Shift+Tab
  kaPressFocusedButton,
};

struct TKeyRoute {
  TKeyAction Action = kaNone;
  bool StampEscape = false;  // an Escape was accepted: stamp it
};

// Escapes within this many milliseconds of the last accepted one do nothing.
inline constexpr uint64_t EscapeRepeatMs = 300;

TKeyRoute RouteKey(const TKeyContext& context);
// The character a key adds to a search box, or 0 when it adds none: a
// letter, digit or blank, read from the key code (so letters come in upper case).
char16_t KeyTypedChar(uint16_t key);
