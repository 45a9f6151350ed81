#pragma once
// What the main window shows, and which of its parts each face shows or hides,
// as data. Stateless.
#include <array>
#include <cstdint>

#include "foundation/text/Text.h"

enum TAppState : uint8_t {
  asInit,
  asMain,
  asInstall,
  asFix,
  asSettings,
  asInfoLoading,
  asInfo,
  asPreUninstall,
  asUninstalling,
};
inline constexpr int32_t AppStateCount = 9;

enum TScanSettings : uint8_t { ssNotAvailable, ssAvailableMinimized, ssAvailableOpen };

// The parts of the window whose visibility the states switch.
enum TStatePart : uint8_t {
  spWait,           // vlistWait
  spWaitSkip,       // alignWaitSkip
  spScan,           // vlistScan
  spUninstall,      // vlistUninstall
  spMenuButton,     // btnMainMenu
  spLogoSmall,      // imgLogoSmall and lblWindowBar
  spMainParent,     // pnlMainParent
  spMain,           // pnlMain
  spHeader,         // pnlHeader
  spList,           // AppsList
  spBottom,         // vlistBottom
  spSubForm,        // pnlSubForm
  spTopFilters,     // hlistTopFilters
  spFormDesc,       // lblFormDesc
};
inline constexpr int32_t StatePartCount = 14;

enum TPartVisibility : uint8_t { pvKeep, pvShow, pvHide };

// The embedded pages. A page that a state shows is placed in pnlSubForm.
enum TStatePage : uint8_t { pgNone, pgSettings, pgNewApps, pgFix, pgShowData };

struct TAppStateFace {
  std::array<TPartVisibility, StatePartCount> Parts{};
  // Pages hidden before the state's own page is placed.
  bool HideSettings = false, HideNewApps = false, HideFix = false, HideShowData = false;
  TStatePage Page = pgNone;
  // The page's place is kept while it is already shown: nothing more of the main area changes.
  bool KeepWhilePageShown = false;
  // The wait panel's text: English and key; empty when it keeps its text.
  TextView WaitingText, WaitingKey;
  // The description label's text: English and key; empty when it keeps its text.
  TextView DescText, DescKey;
};

const TAppStateFace& AppStateFace(TAppState state);

// The wait text of asInit: for the review of newly installed software, or for a full scan.
TextView WaitingTextInit(bool newSoftware);
TextView WaitingKeyInit(bool newSoftware);
