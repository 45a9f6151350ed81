/*
 * Carries the main window's state between the settings store and TMainSettings. Loading restores
 * filters, sorting and search texts only if the user asked for that, and resets them otherwise;
 * the leftover mode and the display switches are read in either case. Saving is limited to one run
 * per second and can be switched off altogether by "SaveSettings".
 */
#include "ui/settings/MainSettings.h"

#include "platform/Machine.h"

namespace {

Text Numbered(TextView prefix, size_t i) { return Text(prefix) + IntToStr(static_cast<int64_t>(i)); }

}  // namespace

void Settings_Load(TSettingsStore& store, TMainSettings& settings) {
  if (store.Setting_Load(u"SaveFilters", 0) == 1) {
    for (size_t i = 0; i < settings.AppTypes.size(); ++i)
      settings.AppTypes[i] = store.Setting_Load(Numbered(u"AppType", i), 1) == 1;
    // With no stored keys only filter 0 is on, the same state as in the else branch.
    for (size_t i = 0; i < settings.Filters.size(); ++i)
      settings.Filters[i] = store.Setting_Load(Numbered(u"Filter", i), i == 0 ? 1 : 0) == 1;
    const int32_t sortMode = store.Setting_Load(u"SortMode", 0);
    // A number outside 0 to 5 is ignored, and the sort mode already in `settings` stays.
    if (sortMode >= 0 && sortMode <= 5) settings.SortMode = sortMode;
    settings.SearchPos = store.Setting_Load(u"SearchPos", u"");
    settings.SearchNeg = store.Setting_Load(u"SearchNeg", u"");
  } else {
    // The store may still hold filter keys, as Settings_Save writes them whatever "SaveFilters"
    // says; they are left unread here.
    settings.AppTypes.fill(true);
    settings.Filters = {true, false, false};
    settings.SortMode = 0;
    settings.SearchPos.clear();
    settings.SearchNeg.clear();
  }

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
  // Zero means no save yet. A call that comes too soon is dropped, not postponed: after a save at
  // tick 5000, one at 5999 is skipped and one at 6000 goes through.
  if (store.FLastSettingSave != 0 && now - store.FLastSettingSave < 1000) return;
  // Set before the next check, so a call which that check turns away also starts the one-second
  // wait.
  store.FLastSettingSave = now;

  if (store.Setting_Load(u"SaveSettings", store.AppMode() == amPortable ? 0 : 1) != 1) return;

  store.Setting_Save(u"SortMode", settings.SortMode);
  for (size_t i = 0; i < settings.AppTypes.size(); ++i) store.Setting_Save(Numbered(u"AppType", i), settings.AppTypes[i]);
  for (size_t i = 0; i < settings.Filters.size(); ++i) store.Setting_Save(Numbered(u"Filter", i), settings.Filters[i]);
  store.Setting_Save(u"SearchPos", TextView(settings.SearchPos));
  store.Setting_Save(u"SearchNeg", TextView(settings.SearchNeg));
  store.Setting_Save(u"SaveSettings", 1);
  // A maximized window leaves the stored size and position alone, so the last normal ones survive.
  if (settings.WindowMaximized) {
    store.Setting_Save(u"WindowMaximized", 1);
  } else {
    store.Setting_Save(u"WindowWidth", settings.WindowWidth);
    store.Setting_Save(u"WindowHeight", settings.WindowHeight);
    store.Setting_Save(u"WindowLeft", settings.WindowLeft);
    store.Setting_Save(u"WindowTop", settings.WindowTop);
    store.Setting_Save(u"WindowMaximized", 0);
  }
  // Until the flag is set, these two keys keep what is stored; the settings page writes them too.
  if (settings.ShowDataFormShown) {
    store.Setting_Save(u"AutoReboot", settings.AutoReboot);
    store.Setting_Save(u"NoAutoKill", settings.NoAutoKill);
  }
}
