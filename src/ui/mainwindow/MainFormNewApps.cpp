// After a scan that follows the new-software monitor: the programs it saw
// installed, in the data review.
#include <set>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "ui/mainwindow/MainForm.h"

namespace {

// An empty text never matches, even if the list holds an empty entry.
bool NamedIn(const TStringList& names, TextView text) { return !text.empty() && names.IndexOf(text) >= 0; }

}  // namespace

void TMainForm::Scan_ShowNewAppData() {
  FAppState = asInfoLoading;
  UI_UpdateAppState();
  Settings_Save();
  FShowDataForm.InitAsInfo();
  const TStringList& wanted = *FAppInitShow;
  std::set<Text> taken;
  const auto take = [&](const auto& matches) {
    for (const auto& [id, app] : *GLOB_AppList) {
      // The limit spans both passes, since they share the set of programs taken.
      if (static_cast<int32_t>(taken.size()) >= wanted.Count()) return;
      if (!app || app->Name().empty() || taken.count(app->AppID()) != 0 || !matches(*app)) continue;
      taken.insert(app->AppID());
      FShowDataForm.AddAppData(*app, FLeftoverMode);
    }
  };
  // Full names go first, so the looser name elements of the second pass only fill the places left.
  take([&](TApp& app) {
    return NamedIn(wanted, app.Name()) || NamedIn(wanted, app.NameNoVersion()) ||
           NamedIn(wanted, app.NameNoVersionEx());
  });
  take([&](TApp& app) {
    for (const Text& elem : app.GetFuzzyNameSearchElems(false))
      if (NamedIn(wanted, elem)) return true;
    return false;
  });
  // Emptied only after both passes have read it through wanted. Left filled, it would make the
  // next Scan_Finalize open the review again.
  FAppInitShow->Clear();
  FShowDataForm.PrepareShow();
  FAppState = asInfo;
  UI_UpdateAppState();
}
