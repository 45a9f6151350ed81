// The fix-information command: the programs whose uninstall keys tell Windows
// something else than the scan found, on the fixer's page.
#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "tools/fixer/FixInfo.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/translation/TransTranslate.h"

void TMainForm::btnFixInfoClick() {
  if (FAppState != asMain) return;
  FFixInfoForm.Init_Main();
  std::vector<TFixAppFacts> apps;
  for (const auto& [id, app] : *GLOB_AppList) {
    if (!app || app->UninstallKey().empty() || app->IsMicrosoftApp()) continue;
    // Settles the version, size and uninstall command compared below.
    app->Finalize_PrepareForShowing();
    apps.push_back(TFixAppFacts{app->Name(), app->UninstallKey(), app->Version(), app->UninstalString(),
                                FixInfo_SizeKB(app->GetInstallSizeB())});
  }
  TFixIssues issues;
  FixInfo_ExamineAll(apps, issues);
  if (issues.IssueAppNames.Empty()) {
    FHost.ShowMessage(Trans_TranslateOne(
        u"Congratulations! No discrepancies were found from Windows Settings > Apps.", u"Uninstaller.fix-none"));
    return;
  }
  FFixInfoForm.SetData(issues.IssueAppNames, issues.AppNameToIssues, issues.IssuesList);
  FAppState = asFix;
  UI_UpdateAppState();
}
