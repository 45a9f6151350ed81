#pragma once
// The main window's own keys of the settings file, restored at show and saved
// at most once a second. A plain record: the window copies its boxes into it and
// back. Not shared between threads.
#include <array>
#include <cstdint>

#include "foundation/text/Text.h"
#include "settings/SettingsStore.h"

enum TLeftoversMode { lomNormal, lomMinimal, lomNone };

inline constexpr int32_t MainSettingsAppTypeBoxes = 17;
inline constexpr int32_t MainSettingsFilterBoxes = 3;

struct TMainSettings {
  // The top bar's boxes in list order ("AppType<i>", "Filter<i>").
  std::array<bool, MainSettingsAppTypeBoxes> AppTypes{};
  std::array<bool, MainSettingsFilterBoxes> Filters{};
  int32_t SortMode = 0;  // 0 "Name (A to Z)" to 5
  Text SearchPos;
  Text SearchNeg;
  TLeftoversMode LeftoverMode = lomNormal;
  bool ShowPaths = false;
  bool ShowAppTypes = true;

  // The window's bounds, written by Settings_Save.
  bool WindowMaximized = false;
  int32_t WindowLeft = 0;
  int32_t WindowTop = 0;
  int32_t WindowWidth = 0;
  int32_t WindowHeight = 0;

  // The data review dialog's two boxes, written only once it has been shown.
  bool ShowDataFormShown = false;
  bool AutoReboot = true;
  bool NoAutoKill = true;
};

// Restores boxes, sort and searches when "SaveFilters" is 1 (the defaults
// otherwise), and always the leftover mode and the list's two display choices.
// A "SortMode" outside 0 to 5 leaves the sort as it is.
void Settings_Load(TSettingsStore& store, TMainSettings& settings);
// Does nothing within 1000 ms of the previous save, nor unless "SaveSettings"
// is 1 (default 0 for a portable copy, 1 otherwise).
void Settings_Save(TSettingsStore& store, const TMainSettings& settings);
