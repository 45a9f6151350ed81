// The fix-information command: the programs whose uninstall keys tell Windows
// something else than the scan found, on the fixer's page.
#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/index/AppStoreLookup.h"
#include "engine/model/record/App.h"
#include "tools/fixer/FixInfo.h"
#include "ui/mainwindow/MainForm.h"
#include "ui/translation/TransTranslate.h"

void TMainForm::btnFixInfoClick() {
  if (FAppState != asMain) return;
  // Finalising and examining pump messages. Meanwhile the window is no longer
  // in its list's state, so no command acts (a new scan that would empty the
  // store among them), and the programs stay alive in the snapshot.
  struct TExamining {
    TAppState& state;
    bool found = false;
    explicit TExamining(TAppState& s) : state(s) { state = asFix; }
    ~TExamining() {
      if (!found) state = asMain;
    }
  } examining(FAppState);
  FFixInfoForm.Init_Main();
  std::vector<TFixAppFacts> apps;
  const uint64_t generation = GLOB_AppListGeneration;
  for (const std::shared_ptr<TApp>& app : AppListSnapshot()) {
    if (!app || app->UninstallKey().empty() || app->IsMicrosoftApp()) continue;
    // Settles the version, size and uninstall command compared below.
    app->Finalize_PrepareForShowing();
    if (GLOB_AppListGeneration != generation) return;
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
  examining.found = true;
  UI_UpdateAppState();
}
