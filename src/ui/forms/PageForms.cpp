#include "ui/forms/PageForms.h"

TSettingsForm::TSettingsForm(ui::Component* owner) : ui::Form(owner) {
  vlistTrans = new TGUIPanelVList(this);
  vlistTrans->SetParent(this);
  lbTranslations = new ui::ListBox(vlistTrans);
  lbTranslations->SetParent(vlistTrans);
}

void TSettingsForm::LoadSettings() { FSettingsLoaded = true; }
