#pragma once
// The order in which the scan's finish step settles a program's anchors and
// facts: the anchors twice, since each round's main folder, shortcut and
// executable feed the next. A template so the finish step's tests can record
// the calls on a stand-in program.

// The main folder, main shortcut and main executable, in two rounds.
template <class TProgram>
void FinishStep_DetectAnchors(TProgram& app) {
  for (int round = 0; round < 2; ++round) {
    app.FinalizeData_DetectMainDir();
    app.FinalizeData_DetectMainDir_AutoFix();
    app.FinalizeData_DetectMainShortcut();
    app.FinalizeData_DetectMainExe();
  }
}

// A program's first type guess, its anchors, then install date, version and publisher.
template <class TProgram>
void FinishStep_DetectFacts(TProgram& app) {
  app.FinalizeData_DetectAppType(false);
  FinishStep_DetectAnchors(app);
  app.FinalizeData_DetectInstallDate();
  app.FinalizeData_DetectVersion();
  app.FinalizeData_DetectPublisher();
}
