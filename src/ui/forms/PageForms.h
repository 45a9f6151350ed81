#pragma once
// The pages the main window hosts in its sub-form panel: the settings page,
// the new-software monitor, the discrepancy fixer and the data review dialog.
// Each is a form created once at start-up; their bodies are built by their
// own parts, so here they carry what the main window reads of them.
// User-interface thread only.
#include <cstdint>

#include "ui/controls/GUIPanelHVList.h"
#include "ui/forms/FixInfoForm.h"
#include "ui/forms/NewAppForm.h"
#include "ui/forms/ShowDataForm.h"
#include "ui/window/core/Form.h"
#include "ui/window/widgets/ListBox.h"

class TSettingsForm : public ui::Form {
 public:
  explicit TSettingsForm(ui::Component* owner);

  // Reads the page's boxes from the settings file.
  void LoadSettings();
  // The page has read its settings once.
  bool SettingsLoaded() const { return FSettingsLoaded; }

  // The language list: its panel and the list box of "English - Native" items.
  TGUIPanelVList* vlistTrans;
  ui::ListBox* lbTranslations;
  int32_t FDefaultTranslationIdx = -1;

 private:
  bool FSettingsLoaded = false;
};


