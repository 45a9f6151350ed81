/*
 * Lets a test run the whole removal without deleting anything: the run gets a host that logs its
 * window calls and a table of steps that log theirs. FakeRunHost passes the memo, questions,
 * messages and settings on to the FakeShowDataHost it is given, so a test prepares and reads those
 * there. RunTest ties both to one model and one run. Tests change single steps through run.Steps()
 * and read the outcome from calls, saved and the host's logs.
 */
#pragma once
// The removal run over the review's fake machine and host, with a host for the
// run's windows kept as plain fields and a step table that records every call
// of the other parts by name.
#include <functional>
#include <vector>

#include "platform/fake/FakeMessagePump.h"
#include "removal/review/ReviewFixture.h"
#include "removal/run/RemovalRun.h"

// The order of events is what tests compare, so every window action is logged at the moment it
// happens.
class FakeRunHost : public TRunHost {
 public:
  // Holds only a reference, so the host passed in must outlive this one.
  explicit FakeRunHost(FakeShowDataHost& review) : FReview(review) {}
  Text MemoText() override { return FReview.memo; }
  bool AutoKillChecked() override { return autoKill; }
  bool AutoRebootChecked() override { return autoReboot; }
  Text AutoKillCaption() override { return u"Close running programs"; }
  Text AutoRebootCaption() override { return u"Restart afterwards"; }
  // Logged before the hook and the answer, so the event is there even when the answer is no.
  bool Confirm(TextView question) override {
    events.push_back(u"confirm");
    if (onConfirm) onConfirm();
    return FReview.Confirm(question);
  }
  void ShowMessage(TextView message) override {
    events.push_back(u"message");
    FReview.ShowMessage(message);
  }
  int32_t Setting_Load(TextView name, int32_t fallback) override { return FReview.Setting_Load(name, fallback); }
  Text Translate(TextView english, TextView key, std::span<const Text> args) override {
    return FReview.Translate(english, key, args);
  }
  void HideDialog() override { events.push_back(u"hide"); }
  void UI_UninstallProgress_Start() override { events.push_back(u"progress start"); }
  // One text per report in the form name|item|percent; empty parts leave their bars standing, as
  // in "||100".
  void UI_UninstallProgress_Report(TextView appName, TextView item, int32_t percent) override {
    reports.push_back(Text(appName) + u"|" + Text(item) + u"|" + IntToStr(percent));
  }
  void Taskbar_ProgressNone() override { events.push_back(u"taskbar none"); }
  void Rescan() override { events.push_back(u"rescan"); }

  bool autoKill = false, autoReboot = false;
  // Nothing here empties these. A test that clicks twice clears them itself or looks only at the
  // end.
  std::vector<Text> events, reports;
  std::function<void()> onConfirm;

 private:
  FakeShowDataHost& FReview;
};

class RunTest : public ReviewTest {
 protected:
  // The run is a member and so exists before SetUp. The model is switched to uninstalling only
  // here, before the first click.
  void SetUp() override {
    ReviewTest::SetUp();
    model.InitAsUninstall();
  }

  // Every operation of the other parts records "<name> <argument>"; the
  // checked door lets through what `removable` allows.
  TRunSteps RecordingSteps() {
    TRunSteps s;
    // Makes a step that logs its name and its one argument. The inner lambda keeps its own copy of
    // the name, as it is called long after this function has returned.
    auto one = [this](TextView name) { return [this, name = Text(name)](TextView a) { calls.push_back(name + u" " + Text(a)); }; };
    // Starts the script with a single header row and names the file after the tag: "Main" gives
    // "Main.bat". The prune steps below count on that one row.
    s.Init_HelperFile_Batch = [this](TStringList& rows, Text& file, TextView tag) {
      rows.Clear();
      rows.Add(u"@rem " + Text(tag));
      file = Text(tag) + u".bat";
      calls.push_back(u"Init_HelperFile_Batch " + Text(tag));
    };
    s.Init_HelperFile_Reg = [this](TStringList& rows, Text& file, TextView tag) {
      rows.Clear();
      rows.Add(u"Windows Registry Editor Version 5.00");
      file = Text(tag) + u".reg";
      calls.push_back(u"Init_HelperFile_Reg " + Text(tag));
    };
    // True means that nothing but the header is left, so there is nothing to save. One deletion
    // row is enough to make it false.
    s.PruneBatRows = [](TStringList& rows) { return rows.Count() <= 1; };
    s.PruneRegRows = [](TStringList& rows) { return rows.Count() <= 1; };
    s.SaveScript = [this](const TStringList& rows, TextView file) {
      calls.push_back(u"SaveScript " + Text(file));
      // Keyed by file name, so a later save of the same script replaces the earlier rows.
      saved[Text(file)] = rows.Strings();
    };
    s.AddRegImportRow = [this](TStringList& rows, TextView file) {
      rows.Add(u"@reg import \"" + Text(file) + u"\"");
      calls.push_back(u"AddRegImportRow " + Text(file));
    };
    s.AddProgressEchoRows = [](TStringList& rows) { rows.Add(u"@echo progress"); };
    // Only logs; none of the script's rows take effect on the fake machine.
    s.RunBatFile = [this](TextView file, uint32_t timeout) {
      calls.push_back(u"RunBatFile " + Text(file) + u" " + IntToStr(timeout));
    };
    // Despite the name, true lets the item through: the run then takes it into FAllAppPaths, and
    // false keeps it out.
    s.CannotBeRemoved = [this](TextView item) { return removable(item); };
    // Adds a row as well as logging, so that the script grows beyond its header and counts as
    // worth saving. The file step does the same, while entries and keys go into the registry
    // script.
    s.DeleteDirOrScript = [this](TextView dir, TStringList& bat) {
      calls.push_back(u"DeleteDirOrScript " + Text(dir));
      bat.Add(u"@rmdir \"" + Text(dir) + u"\"");
    };
    s.DeleteFileOrScript = [this](TextView file, TStringList& bat) {
      calls.push_back(u"DeleteFileOrScript " + Text(file));
      bat.Add(u"@del \"" + Text(file) + u"\"");
    };
    s.DeleteEntryOrScript = [this](TextView entry, TStringList&, TStringList& reg) {
      calls.push_back(u"DeleteEntryOrScript " + Text(entry));
      reg.Add(u"-" + Text(entry));
    };
    s.Uninstall_PostProcess_Delete_Key = [this](TextView key, TStringList&, TStringList& reg) {
      calls.push_back(u"Delete_Key " + Text(key));
      reg.Add(u"[-" + Text(key) + u"]");
    };
    s.DeleteShortcut = one(u"DeleteShortcut");
    s.DoDeleteFDBothViews = one(u"DoDeleteFDBothViews");
    s.DoDeleteKeyAndTwins = one(u"DoDeleteKeyAndTwins");
    s.DeleteRegEntryAndTwins = [this](TextView key, TextView name) {
      calls.push_back(u"DeleteRegEntryAndTwins " + Text(key) + u" : " + Text(name));
    };
    s.Uninstall_Automate = [this](TApp& app) { calls.push_back(u"Uninstall_Automate " + app.Name()); };
    s.Uninstall_AppX = [this](TApp& app) { calls.push_back(u"Uninstall_AppX " + app.Name()); };
    s.Init_OnlyFilenameToFullPath = [this] { calls.push_back(u"Init_OnlyFilenameToFullPath"); };
    s.KillAllRunningProcesses = [this] { calls.push_back(u"KillAllRunningProcesses"); };
    s.Uninstall_PostProcess_ExeFileRegEntries = [this](TRemovalRun&) { calls.push_back(u"ExeFileRegEntries"); };
    s.Uninstall_PostProcess_TempDirs = [this](TRemovalRun&) { calls.push_back(u"TempDirs"); };
    s.Uninstall_PostProcess_All_MainDirs = [this](TRemovalRun&) { calls.push_back(u"All_MainDirs"); };
    s.Uninstall_PostProcess_All_SetupAutoBatchFile = [this](TRemovalRun&) { calls.push_back(u"All_SetupAutoBatchFile"); };
    s.Uninstall_PostProcess_All_FromMemo = [this](TRemovalRun&) { calls.push_back(u"All_FromMemo"); };
    s.Uninstall_PostProcess_DeleteAtReboot = [this](TRemovalRun&) { calls.push_back(u"DeleteAtReboot"); };
    return s;
  }

  // The calls whose text begins with `prefix`.
  std::vector<Text> CallsStarting(TextView prefix) const {
    std::vector<Text> found;
    for (const Text& c : calls)
      if (c.compare(0, prefix.size(), prefix) == 0) found.push_back(c);
    return found;
  }

  // A program in the store and under review.
  std::shared_ptr<TApp> Program(TextView name) {
    // Entered in three places: the store under its ID, the model's list of IDs that the rounds
    // look up there, and the names shown in the question.
    std::shared_ptr<TApp> app = MakeApp(name);
    (*GLOB_AppList)[app->AppID()] = app;
    model.FAppList.Add(app->AppID());
    model.FAppNames.Add(app->NameNoVersion());
    return app;
  }

  // Read anew at each call, so a test can replace it at any time, even between two clicks.
  std::function<bool(TextView)> removable = [](TextView) { return true; };
  std::vector<Text> calls;
  std::map<Text, std::vector<Text>> saved;
  FakeRunHost runHost{host};
  // Built while the fixture is still being constructed. That works because the steps only capture
  // this and touch the logs when they are called.
  TRemovalRun run{model, runHost, RecordingSteps()};
  platform::FakeMessagePump pump;
  platform::ScopedMessagePump scopedPump{pump};
};
