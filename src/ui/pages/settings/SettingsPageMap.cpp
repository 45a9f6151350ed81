/*
 * Moves the settings page's choices between the settings store and a plain struct. Loading turns
 * stored numbers into flags and radio values, with box defaults that depend on whether the copy is
 * portable. Saving first builds the ordered list while the store still holds the old colour mode,
 * then hands it over in one call.
 */
#include "ui/pages/settings/SettingsPageMap.h"

#include "foundation/text/TextShaping.h"

int32_t SettingsPage_RadioValue(int32_t stored) { return stored == 2 || stored == 3 ? stored : 1; }

TSettingsPageLoaded SettingsPage_Load(TSettingsStore& store, int32_t colorModeInForce) {
  TSettingsPageLoaded loaded;
  const bool portable = store.AppMode() == amPortable;
  loaded.PortableNote = portable && store.Setting_Load(u"SaveSettings", 0) != 1;
  TSettingsPageChoices& c = loaded.Choices;
  // Unlike SettingsPage_RadioValue, an unknown mode such as 0 becomes Never here, not the system
  // choice.
  c.ColorMode = colorModeInForce == ColorModeSystem || colorModeInForce == ColorModeAlways ? colorModeInForce
                                                                                           : ColorModeNever;
  for (size_t i = 0; i < SettingsPageBoxCount; ++i) {
    const TSettingsPageBoxKey& key = SettingsPageBoxKeys[i];
    // A stored number other than 1 leaves the box off; the default covers a missing key only.
    c.Boxes[i] = store.Setting_Load(key.Key, portable ? key.PortableDefault : key.Default) == 1;
  }
  c.LeftoversMode = SettingsPage_RadioValue(store.Setting_Load(u"LeftoversMode", 1));
  c.ScanMode = SettingsPage_RadioValue(store.Setting_Load(u"ScanMode", 1));
  return loaded;
}

std::vector<TSettingValue> SettingsPage_Values(TSettingsStore& store, const TSettingsPageChoices& choices) {
  std::vector<TSettingValue> values;
  const int32_t colorMode = SettingsPage_RadioValue(choices.ColorMode);
  // The raw stored number is compared: a stored 7 differs from a chosen 1, so the key is written.
  // A missing key counts as 1.
  if (store.Setting_Load(u"DarkMode", 1) != colorMode) values.push_back({u"DarkMode", IntToStr(colorMode)});
  values.push_back({u"SaveSettings", u"1"});
  if (choices.Translation) values.push_back({u"Translation", *choices.Translation});
  for (size_t i = 0; i < SettingsPageBoxCount; ++i)
    values.push_back({Text(SettingsPageBoxKeys[i].Key), choices.Boxes[i] ? u"1" : u"0"});
  values.push_back({u"LeftoversMode", IntToStr(SettingsPage_RadioValue(choices.LeftoversMode))});
  values.push_back({u"ScanMode", IntToStr(SettingsPage_RadioValue(choices.ScanMode))});
  return values;
}

bool SettingsPage_Save(TSettingsStore& store, const TSettingsPageChoices& choices) {
  // Has to run before Setting_Save, after which the stored mode would equal the choice and no
  // change would show.
  const std::vector<TSettingValue> values = SettingsPage_Values(store, choices);
  // The list is never empty, as "SaveSettings" is always in it, and "DarkMode" can stand only in
  // front.
  const bool colorModeChanged = values.front().Name == u"DarkMode";
  store.Setting_Save(values);
  return colorModeChanged;
}

Text SettingsPage_LanguageName(TextView rowText) {
  const size_t dash = rowText.find(u'-');
  // Trimmed before blanks are replaced: "Old Norse - X" is cut to "Old Norse ", which would
  // otherwise end up as "Old_Norse_".
  Text name = Trim(dash == TextView::npos ? rowText : rowText.substr(0, dash));
  for (char16_t& c : name)
    if (c == u' ') c = u'_';
  return name;
}
