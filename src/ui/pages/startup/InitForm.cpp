#include "ui/pages/startup/InitForm.h"

#include "ui/startup/SingleInstance.h"

TInitForm::TInitForm(ui::Component* owner, TMainWindowHost& host) : ui::Form(owner), FHost(host) {}

bool TInitForm::FormCreate() {
  try {
    SetBounds(-100000, 0, 0, 0);
    SetAlphaBlend(true);
  } catch (...) {
  }
  Text blocked;
  if (!Init_SingleInstance(SingleInstanceName, false, &blocked)) {
    // A second copy ends silently; a name taken by someone else is said.
    if (!blocked.empty()) FHost.ShowMessage(blocked);
    FHost.Terminate();
    return false;
  }
  // The pages exist before the main window so that it can host them; the
  // main window's creation runs as the first of the program's forms.
  FSettingsForm = new TSettingsForm(this);
  FShowDataForm = new TShowDataForm(this);
  FNewAppForm = new TNewAppForm(this);
  FFixInfoForm = new TFixInfoForm(this);
  FMainForm = new TMainForm(this, FHost, *FSettingsForm, *FNewAppForm, *FFixInfoForm, *FShowDataForm);
  FMainForm->OnScanInit = [main = FMainForm] { main->Scan_Init(); };
  FMainForm->FormCreate();

  FMainForm->SetAlphaBlendValue(0);
  FMainForm->SetAlphaBlend(true);
  FMainForm->Init_Translation();
  FMainForm->UI_Translate();
  FMainForm->Show();
  FMainForm->SetAlphaBlend(false);
  FHost.Redraw(*FMainForm);
  // Shown while transparent, the placement checks skipped themselves; now they count.
  FMainForm->UI_KeepInsideMonitor();
  FMainForm->UI_Responsive();
  return true;
}
