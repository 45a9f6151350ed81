#pragma once
// The main window's three menus as data: each item's name, caption before
// translation, tag and shortcut in menu order, and which items the context
// menu shows for the window's state and what it was opened on.
// Constant tables and pure functions: safe across threads.
#include <array>
#include <cstdint>

#include "foundation/text/Text.h"
#include "ui/mainwindow/AppState.h"
#include "ui/window/input/ShortCut.h"

enum TMainMenuItem : uint8_t {
  miShowalldata,
  miUninstall,
  miN3,
  miFix,
  miMonitor,
  miCopySummary,
  miN0,
  miSelectAll,
  miSelectNone,
  miSelectInverse,
  miN2,
  miSaveToFile,
  miCopyToClipboard,
  miN1,
  miShowSoftware,
  miRegenerate,
  miSettings,
  miExit,
};
inline constexpr int32_t MainMenuItemCount = 18;

enum TTopBarMenuItem : uint8_t { tmSelectAll, tmSelectNone, tmSelectInverse, tmOnlyShow };
inline constexpr int32_t AppTypesMenuItemCount = 4;
inline constexpr int32_t FiltersMenuItemCount = 3;

struct TMenuItemDef {
  TextView Name;
  TextView Caption;  // "-": a separator
  int32_t Tag = 0;
  ui::TShortCut ShortCut = 0;
};

// In menu order; the top-bar menus share the first three rows' shape.
const std::array<TMenuItemDef, MainMenuItemCount>& MainMenuItems();
const std::array<TMenuItemDef, AppTypesMenuItemCount>& AppTypesMenuItems();
const std::array<TMenuItemDef, FiltersMenuItemCount>& FiltersMenuItems();

// The tag of the header's description panel and label: the context menu
// opened on them offers to copy the summary.
inline constexpr int32_t SummaryControlTag = 111;

// What the context menu depends on when it opens.
struct TMainMenuFacts {
  TAppState State = asInit;
  bool OpenedOnSummary = false;  // on a control tagged SummaryControlTag
  bool ListVisible = false;
  int32_t SelectedRows = 0;
  int32_t ShownRows = 0;
};

std::array<bool, MainMenuItemCount> MainMenuVisibility(const TMainMenuFacts& facts);

// "Only show: {1}"'s argument: a check box's caption up to its first " ("
// (the count behind the type name), trimmed.
Text OnlyShowTypeName(TextView boxCaption);
