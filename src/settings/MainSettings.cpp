/*
 * Copies the main window's settings between a plain record and the keyed settings store. Loading
 * gives the filter group either its stored values or fixed defaults, then reads the display
 * choices in both cases. Saving is held back by a time stamp kept in the store and by the
 * "SaveSettings" key, then hands its values over in one call. "SaveFilters", "LeftoversMode" and
 * the two display keys are only read here, so a change to them in the record is not saved.
 */
#include "settings/MainSettings.h"

#include <vector>

#include "platform/Machine.h"

namespace {

// The box's position becomes part of the key ("AppType3"), so reordering the boxes changes what
// stored keys mean.
Text Numbered(TextView prefix, size_t i) { return Text(prefix) + IntToStr(static_cast<int64_t>(i)); }

}  // namespace

void Settings_Load(TSettingsStore& store, TMainSettings& settings) {
  if (store.Setting_Load(u"SaveFilters", 0) == 1) {
    // A missing key means on for a type box; a stored number other than 1 means off.
    for (size_t i = 0; i < settings.AppTypes.size(); ++i)
      settings.AppTypes[i] = store.Setting_Load(Numbered(u"AppType", i), 1) == 1;
    // Missing keys give on, off, off, the same as the defaults in the other branch.
    for (size_t i = 0; i < settings.Filters.size(); ++i)
      settings.Filters[i] = store.Setting_Load(Numbered(u"Filter", i), i == 0 ? 1 : 0) == 1;
    const int32_t sortMode = store.Setting_Load(u"SortMode", 0);
    if (sortMode >= 0 && sortMode <= 5) settings.SortMode = sortMode;
    settings.SearchPos = store.Setting_Load(u"SearchPos", u"");
    settings.SearchNeg = store.Setting_Load(u"SearchNeg", u"");
  } else {
    settings.AppTypes.fill(true);
    settings.Filters = {true, false, false};
    settings.SortMode = 0;
    settings.SearchPos.clear();
    settings.SearchNeg.clear();
  }

  // The stored numbers start at 1 while the enum starts at 0, so they are mapped by hand: 2 is
  // lomMinimal, although its enum value is 1.
  switch (store.Setting_Load(u"LeftoversMode", 1)) {
    case 2: settings.LeftoverMode = lomMinimal; break;
    case 3: settings.LeftoverMode = lomNone; break;
    default: settings.LeftoverMode = lomNormal; break;
  }
  settings.ShowPaths = store.Setting_Load(u"ShowAppPaths", 0) == 1;
  settings.ShowAppTypes = store.Setting_Load(u"ShowAppTypes", 1) == 1;
}

void Settings_Save(TSettingsStore& store, const TMainSettings& settings) {
  const uint64_t now = platform::Current().clock().TickCount64();
  // Zero stands for no save yet. After a save at tick 5000, a call at 5999 is dropped and one at
  // 6000 goes on.
  if (store.FLastSettingSave != 0 && now - store.FLastSettingSave < 1000) return;
  // Stamped before the key test and the write, so an attempt that ends without saving also holds
  // back the next second's calls.
  store.FLastSettingSave = now;

  if (store.Setting_Load(u"SaveSettings", store.AppMode() == amPortable ? 0 : 1) != 1) return;

  std::vector<TSettingValue> values;
  auto add = [&values](Text name, Text value) { values.push_back({std::move(name), std::move(value)}); };
  auto flag = [](bool on) { return Text(on ? u"1" : u"0"); };
  add(u"SortMode", IntToStr(settings.SortMode));
  for (size_t i = 0; i < settings.AppTypes.size(); ++i) add(Numbered(u"AppType", i), flag(settings.AppTypes[i]));
  for (size_t i = 0; i < settings.Filters.size(); ++i) add(Numbered(u"Filter", i), flag(settings.Filters[i]));
  add(u"SearchPos", settings.SearchPos);
  add(u"SearchNeg", settings.SearchNeg);
  add(u"SaveSettings", u"1");
  // A maximized window's bounds are left out, so they aren't handed over as its normal size.
  if (settings.WindowMaximized) {
    add(u"WindowMaximized", u"1");
  } else {
    add(u"WindowWidth", IntToStr(settings.WindowWidth));
    add(u"WindowHeight", IntToStr(settings.WindowHeight));
    add(u"WindowLeft", IntToStr(settings.WindowLeft));
    add(u"WindowTop", IntToStr(settings.WindowTop));
    add(u"WindowMaximized", u"0");
  }
  if (settings.ShowDataFormShown) {
    add(u"AutoReboot", flag(settings.AutoReboot));
    add(u"NoAutoKill", flag(settings.NoAutoKill));
  }
  // One load and one write: a failure midway must not leave half old, half new settings.
  store.Setting_Save(values);
}
