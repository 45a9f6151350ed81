/*
 * Holds the menus as constant tables and works out which rows of the main one to show. The tables
 * are built on first use and handed out by reference, so they last as long as the program. The
 * visibility array runs parallel to the main table: entry i speaks for row i, and both follow the
 * order of TMainMenuItem.
 */
#include "ui/mainwindow/MainMenus.h"

#include "foundation/text/TextShaping.h"
#include "ui/mainwindow/KeyRouting.h"

namespace {

constexpr uint16_t kF1 = 0x70, kF2 = 0x71, kF3 = 0x72, kF5 = 0x74, kF10 = 0x79;

// The letter must be a capital: key codes of letters equal their capitals, while a small 'c'
// (0x63) would be a key of the number pad.
constexpr ui::TShortCut Ctrl(char key) { return ui::ShortCut(static_cast<uint16_t>(key), ui::ssCtrl); }

}  // namespace

// A row moved or added here needs the same change in TMainMenuItem and the count. Row 5 is the
// summary's because miCopySummary is 5; a missing row would compile and leave an empty one at the
// end.
const std::array<TMenuItemDef, MainMenuItemCount>& MainMenuItems() {
  static const std::array<TMenuItemDef, MainMenuItemCount> items{{
      {u"mnuShowalldata", u"Show all data ...", 0, Ctrl('D')},
      {u"mnuUninstall", u"Uninstall", 0, Ctrl('U')},
      {u"N3", u"-"},
      {u"mnuFix", u"Fix information ...", 0, ui::ShortCut(kF2, 0)},
      {u"mnuMonitor", u"New software monitoring ...", 0, ui::ShortCut(kF3, 0)},
      {u"mnuCopySummary", u"Copy summary to clipboard"},
      {u"N0", u"-"},
      {u"mnuSelectAll", u"Select All", 0, Ctrl('A')},
      {u"mnuSelectNone", u"Select None", 0, Ctrl('N')},
      {u"mnuSelectInverse", u"Select Inverse", 0, Ctrl('I')},
      {u"N2", u"-"},
      {u"mnuSaveToFile", u"Save as ...", 1, Ctrl('S')},
      {u"mnuCopyToClipboard", u"Copy to clipboard", 2, Ctrl('C')},
      {u"N1", u"-"},
      {u"mnuShowSoftware", u"Show installed software", 0, ui::ShortCut(kF1, 0)},
      {u"mnuRegenerate", u"Regenerate list", 0, ui::ShortCut(kF5, 0)},
      {u"mnuSettings", u"Settings ...", 0, ui::ShortCut(kF10, 0)},
      {u"mnuExit", u"Exit", 0, ui::ShortCut(vk::Escape, ui::ssShift)},
  }};
  return items;
}

const std::array<TMenuItemDef, AppTypesMenuItemCount>& AppTypesMenuItems() {
  static const std::array<TMenuItemDef, AppTypesMenuItemCount> items{{
      {u"mnuSelectAllAppTypes", u"Select All", 1},
      {u"mnuSelectNoneAppTypes", u"Select None", 2},
      {u"mnuSelectInverseAppTypes", u"Select Inverse", 3},
      {u"mnuOnlyShowFilters", u"Only show:"},
  }};
  return items;
}

const std::array<TMenuItemDef, FiltersMenuItemCount>& FiltersMenuItems() {
  static const std::array<TMenuItemDef, FiltersMenuItemCount> items{{
      {u"mnuSelectAllFilters", u"Select All", 1},
      {u"mnuSelectNoneFilters", u"Select None", 2},
      {u"mnuSelectInverseFilters", u"Select Inverse", 3},
  }};
  return items;
}

std::array<bool, MainMenuItemCount> MainMenuVisibility(const TMainMenuFacts& f) {
  std::array<bool, MainMenuItemCount> shown{};
  if (f.State == asInit || f.State == asInfoLoading || f.State == asUninstalling) return shown;
  const bool main = f.State == asMain;
  shown[miCopySummary] = f.OpenedOnSummary && (main || f.State == asInfo || f.State == asPreUninstall);
  const bool uninstall = f.ListVisible && main;
  for (TMainMenuItem item : {miUninstall, miN3, miFix, miMonitor, miShowalldata}) shown[item] = uninstall;
  // This separator depends on the rows above it, so it is set after them.
  shown[miN0] = shown[miCopySummary] || shown[miUninstall] || shown[miShowalldata];
  // With 5 of 5 rows selected, Select All goes and the other two stay; with an empty list all
  // three are hidden.
  shown[miSelectAll] = main && f.SelectedRows < f.ShownRows;
  shown[miSelectNone] = shown[miSelectInverse] = main && f.SelectedRows > 0;
  shown[miSettings] = f.State != asSettings;
  for (TMainMenuItem item : {miN1, miSaveToFile, miCopyToClipboard, miRegenerate}) shown[item] = main;
  shown[miN2] = shown[miExit] = true;
  shown[miShowSoftware] = f.State == asInstall || f.State == asFix || f.State == asSettings || f.State == asInfo;
  return shown;
}

// "Games (12)" has its bracket at 5 and gives "Games"; a caption without a count is kept whole.
Text OnlyShowTypeName(TextView boxCaption) {
  const size_t bracket = boxCaption.find(u" (");
  return Trim(bracket == TextView::npos ? boxCaption : boxCaption.substr(0, bracket));
}
