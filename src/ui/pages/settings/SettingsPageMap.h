#pragma once
// The settings page's choices as the settings file keeps them: which key each
// control writes, what it shows when the key is missing, and the order of a
// save. Pure data and functions over the settings store; no window.
// User-interface thread only (the store is).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/text/Text.h"
#include "settings/SettingsStore.h"

// The page's Boolean boxes in the order a save writes them.
enum TSettingsPageBox : uint8_t {
  spbAutoReboot,
  spbNoAutoKill,
  spbSaveWinPos,
  spbSaveFilters,
  spbRestorePoint,
  spbNormalFrame,
  spbShowAppTypes,
  spbShowAppPaths,
};
inline constexpr size_t SettingsPageBoxCount = 8;

struct TSettingsPageBoxKey {
  TextView Key;
  int32_t Default;          // shown when the key is missing
  int32_t PortableDefault;  // ... in a portable copy
};

inline constexpr std::array<TSettingsPageBoxKey, SettingsPageBoxCount> SettingsPageBoxKeys{{
    {u"AutoReboot", 1, 1},
    {u"NoAutoKill", 1, 1},
    {u"SaveWinPos", 1, 0},
    {u"SaveFilters", 0, 0},
    {u"RestorePoint", 1, 1},
    {u"NormalFrame", 0, 0},
    {u"ShowAppTypes", 1, 1},
    {u"ShowAppPaths", 0, 0},
}};

// Colour modes: 1 follows the system, 2 always dark, 3 never dark.
inline constexpr int32_t ColorModeSystem = 1, ColorModeAlways = 2, ColorModeNever = 3;
// Radio group values as stored: "LeftoversMode" 1 Normal, 2 Minimal, 3 None;
// "ScanMode" 1 Normal, 2 Faster, 3 Fast.
inline constexpr int32_t ScanModeNormal = 1, ScanModeFaster = 2, ScanModeFast = 3;

struct TSettingsPageChoices {
  int32_t ColorMode = ColorModeSystem;
  // The language to store; none while the language list cannot say one.
  std::optional<Text> Translation;
  std::array<bool, SettingsPageBoxCount> Boxes{};
  int32_t LeftoversMode = 1;
  int32_t ScanMode = ScanModeNormal;
};

struct TSettingsPageLoaded {
  TSettingsPageChoices Choices;
  // A portable copy that has never saved its settings says so on the page.
  bool PortableNote = false;
};

// What the page shows: the colour mode in force (not the stored one), the
// boxes and the two radio groups from their keys; no language (the list has its own).
TSettingsPageLoaded SettingsPage_Load(TSettingsStore& store, int32_t colorModeInForce);

// What a save writes, in order: "DarkMode" only when it differs from the
// stored value, "SaveSettings" 1, the language when there is one, the boxes,
// "LeftoversMode" and "ScanMode".
std::vector<TSettingValue> SettingsPage_Values(TSettingsStore& store, const TSettingsPageChoices& choices);

// Writes the choices in one write of the file; true when the colour mode changed.
bool SettingsPage_Save(TSettingsStore& store, const TSettingsPageChoices& choices);

// The mode a stored colour mode, leftovers mode or scan mode shows: 2 and 3
// stand, anything else is the first choice.
int32_t SettingsPage_RadioValue(int32_t stored);

// A language row ("German - Deutsch") as the settings keep it: the text
// before the first "-", trimmed, blanks as "_".
Text SettingsPage_LanguageName(TextView rowText);
