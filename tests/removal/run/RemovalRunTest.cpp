/*
 * Drives whole removal runs through btnUninstallClick on the fake machine and compares what they
 * leave behind: calls from the step table, events and reports from the run's windows, messages and
 * questions from the host below. Some tests click several times on one run object, so the logs
 * keep growing unless a test clears them between clicks. The last two tests ask the run directly
 * for its percentage and its statistics lines.
 */
#include "engine/model/store/AppxUninstallCommand.h"
#include "removal/run/RunFixture.h"

namespace {

class RemovalRun : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // One program header and one drive path, the least that passes the data check, so a click gets
    // as far as the question. RestorePoint 0 keeps restore points out of the tests that don't ask
    // for one.
    host.memo = u"Acme\r\nC:\\Acme\\\r\n";
    host.settings[u"RestorePoint"] = 0;
  }
  // Keeps the finishing steps in the order they were recorded. A recorded call can begin with just
  // one of the seven prefixes, so none is added twice.
  std::vector<Text> FinishCalls() {
    std::vector<Text> found;
    for (const Text& c : calls)
      for (TextView step : {u"KillAll", u"ExeFileRegEntries", u"TempDirs", u"All_MainDirs", u"All_SetupAutoBatchFile",
                            u"All_FromMemo", u"DeleteAtReboot"})
        if (c.starts_with(step)) found.push_back(c);
    return found;
  }
};

TEST_F(RemovalRun, DataCheckWantsADrivePathOrARegistryLine) {
  // The key's case doesn't matter, and a drive path counts even in the middle of a header line. A
  // name with neither path nor key fails, as does an empty memo.
  const std::pair<TextView, bool> cases[] = {
      {u"Acme\r\nHKEY_CURRENT_USER\\Software\\Acme\\\r\n", true},
      {u"Acme\r\nhkey_local_machine\\software\\acme\\\r\n", true},
      // Every data line deleted, the installation folder's header line kept.
      {u"Acme\r\nInstallation folder: C:\\Program Files\\Acme\r\n", true},
      {u"Acme\r\n(no data)\r\n", false},
      {u"", false},
  };
  for (const auto& [memo, passes] : cases) {
    SCOPED_TRACE(std::string(memo.begin(), memo.end()));
    host.memo = Text(memo);
    // Answering no stops an accepted memo right at the question, so the one event "confirm" shows
    // that the check passed and nothing else ran.
    host.answerYes = false;
    runHost.events.clear();
    host.messages.clear();
    run.btnUninstallClick();
    if (passes) {
      EXPECT_EQ(runHost.events, (std::vector<Text>{u"confirm"}));
    } else {
      // A refused memo gets the message and closes the dialog without the question being asked.
      EXPECT_EQ(runHost.events, (std::vector<Text>{u"message", u"hide"}));
      EXPECT_EQ(host.messages, (std::vector<Text>{u"Please choose at least one software."}));
    }
  }
}

TEST_F(RemovalRun, ConfirmationAddsTheCloseAllTextBeforeTheRebootText) {
  // Added in reverse order on purpose: the text must list Acme Editor before Beta Tool.
  model.FAppNames.Add(u"Beta Tool");
  model.FAppNames.Add(u"Acme Editor");
  const Text first =
      u"You are about to uninstall: Acme Editor, Beta Tool\r\n\r\nPlease notice that Sweepnova does not create any "
      u"backups.\r\n\r\nThis is your final confirmation: Have you carefully reviewed the list of data to be removed "
      u"and wish to start the uninstallation?";
  const Text closeAll =
      u"\r\n\r\nAll running software will be automatically closed. This is recommended. However, if you don't want "
      u"this to happen, you can uncheck the \"Close running programs\" option.";
  const Text reboot =
      u"\r\n\r\nAfter the uninstallation is complete, the computer will be restarted. This is recommended. However, "
      u"if you don't want the computer to be restarted, you can uncheck the \"Restart afterwards\" option.";
  EXPECT_EQ(run.ConfirmationText(), first);
  runHost.autoReboot = true;
  EXPECT_EQ(run.ConfirmationText(), first + reboot);
  // Switched on after the reboot option, yet its paragraph must come first, so the order belongs
  // to the text and not to the clicks.
  runHost.autoKill = true;
  EXPECT_EQ(run.ConfirmationText(), first + closeAll + reboot);
}

TEST_F(RemovalRun, DecliningChangesNothing) {
  host.answerYes = false;
  // A script name from before the click must survive a no, so the model may not be reset until the
  // question has been answered.
  model.FBatFilename = u"earlier.bat";
  run.btnUninstallClick();
  EXPECT_EQ(runHost.events, (std::vector<Text>{u"confirm"}));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(model.FBatFilename, u"earlier.bat");
}

TEST_F(RemovalRun, RestorePointOnlyWhenTheSettingIsOneOrMissing) {
  const std::pair<std::optional<int32_t>, bool> cases[] = {{0, false}, {2, false}, {1, true}, {std::nullopt, true}};
  for (const auto& [setting, made] : cases) {
    m.restore.calls.clear();
    // Erase first: the case before the last one stores 1, and without this the absent setting
    // would be tested with that 1 still in place.
    host.settings.erase(u"RestorePoint");
    if (setting) host.settings[u"RestorePoint"] = *setting;
    run.btnUninstallClick();
    // value_or(-1) only labels the absent setting in a failure message.
    EXPECT_EQ(m.restore.Count(u"SRSetRestorePoint 100"), made ? 1 : 0) << setting.value_or(-1);
  }
}

TEST_F(RemovalRun, RoundsGoInOrderAndSkipUnknownAndNamelessPrograms) {
  std::shared_ptr<TApp> both = Program(u"Both");
  // This program has both kinds of uninstaller, so it must show up in both uninstall rounds before
  // the first PreProcess script.
  both->SetUninstallString(u"\"C:\\Both\\unins000.exe\"", u"test");
  both->SetAppxUninst(MakeAppxUninstallCommand(u"Contoso.Both"));
  // Has no uninstaller of its own and so appears only through a PreProcess and PostProcess pair.
  // Two usable programs give two pairs; a third pair would mean that one of the two entries below
  // was not skipped.
  std::shared_ptr<TApp> leftover = Program(u"Leftover");
  // An ID without an entry in GLOB_AppList, which the rounds have to pass over.
  model.FAppList.Add(u"no-such-program");
  std::shared_ptr<TApp> nameless = TApp::Create(u"");
  (*GLOB_AppList)[nameless->AppID()] = nameless;
  model.FAppList.Add(nameless->AppID());

  run.btnUninstallClick();
  std::vector<Text> rounds;
  for (const Text& c : calls)
    if (c.starts_with(u"Uninstall_") || c.starts_with(u"Init_HelperFile_Batch Pre") ||
        c.starts_with(u"Init_HelperFile_Batch Post"))
      rounds.push_back(c);
  EXPECT_EQ(rounds, (std::vector<Text>{u"Uninstall_Automate Both", u"Uninstall_AppX Both",
                                       u"Init_HelperFile_Batch PreProcess", u"Init_HelperFile_Batch PostProcess",
                                       u"Init_HelperFile_Batch PreProcess", u"Init_HelperFile_Batch PostProcess"}));
}

TEST_F(RemovalRun, AnEditedListThatShowedEverythingSkipsReRunAndRetry) {
  std::shared_ptr<TApp> app = Program(u"Acme");
  m.fs.AddFile(u"C:\\Acme\\acme.exe", "x");
  app->AddData(u"C:\\Acme\\acme.exe", TPathType::ptFile, u"test", true);
  // Entered by hand, since the recording steps never report a failure themselves.
  model.FStats_FS_Fail->Add(u"C:\\Acme\\acme.exe");
  // Refuses every path, so FAllAppPaths stays empty. The finish then counts everything as gone
  // although acme.exe is still on the disk.
  removable = [](TextView) { return false; };
  run.btnUninstallClick();
  EXPECT_EQ(model.FAllAppPaths.Count(), 0);
  EXPECT_TRUE(CallsStarting(u"RunBatFile Main").empty());
  EXPECT_TRUE(CallsStarting(u"DoDeleteFDBothViews").empty());

  // Allowed, the same path makes the finish re-run the main script and retry it.
  removable = [](TextView) { return true; };
  run.btnUninstallClick();
  EXPECT_EQ(model.FAllAppPaths.Count(), 1);
  // The calls of the first click are still in the log; a single entry is right because that click
  // recorded neither a main script nor a retry.
  EXPECT_EQ(CallsStarting(u"RunBatFile Main"), (std::vector<Text>{u"RunBatFile Main.bat 300000"}));
  EXPECT_EQ(CallsStarting(u"DoDeleteFDBothViews"), (std::vector<Text>{u"DoDeleteFDBothViews C:\\Acme\\acme.exe"}));
}

TEST_F(RemovalRun, FinishRunsItsStepsInOrderClosingProgramsFirstAndLast) {
  // With this option on, programs are closed once before the finishing steps and once after them,
  // hence the two entries in the list.
  runHost.autoKill = true;
  run.btnUninstallClick();
  EXPECT_EQ(CallsStarting(u"Init_OnlyFilenameToFullPath").size(), 1u);
  EXPECT_EQ(FinishCalls(),
            (std::vector<Text>{u"KillAllRunningProcesses", u"ExeFileRegEntries", u"TempDirs", u"All_MainDirs",
                               u"All_SetupAutoBatchFile", u"All_FromMemo", u"DeleteAtReboot",
                               u"KillAllRunningProcesses"}));
  // An error in one finishing step skips the rest of the finish, and the run goes on.
  calls.clear();
  // Throws without recording itself, so the list ends at the step before it. The closing
  // KillAllRunningProcesses is skipped as well.
  run.Steps().Uninstall_PostProcess_TempDirs = [](TRemovalRun&) { throw std::runtime_error("pass failed"); };
  run.btnUninstallClick();
  EXPECT_EQ(FinishCalls(), (std::vector<Text>{u"KillAllRunningProcesses", u"ExeFileRegEntries"}));
  EXPECT_EQ(runHost.events.back(), u"message");
}

TEST_F(RemovalRun, EndsWithARebootOrWithTheMessageAfterTheRescan) {
  run.btnUninstallClick();
  EXPECT_EQ(runHost.events, (std::vector<Text>{u"confirm", u"hide", u"progress start", u"taskbar none", u"rescan",
                                               u"message"}));
  EXPECT_EQ(host.messages.back(), u"All done! However, you should restart your computer now to complete the process.");
  // The last report has an empty program name, an empty item and 100 percent.
  EXPECT_EQ(runHost.reports.back(), u"||100");
  EXPECT_TRUE(m.powerSwitch.requests.empty());

  runHost.events.clear();
  runHost.autoReboot = true;
  m.powerSwitch.accepts = false;  // a refused reboot simply ends the run
  run.btnUninstallClick();
  // The request was made although it is refused, and no message follows it.
  EXPECT_EQ(m.powerSwitch.requests, (std::vector<uint32_t>{platform::kExitWindowsReboot}));
  EXPECT_EQ(runHost.events.back(), u"taskbar none");

  // A debugger re-scans instead.
  runHost.events.clear();
  m.debugging.SetAttached(true);
  run.btnUninstallClick();
  // Requests are not cleared in between, so a count of one means that this run asked for no reboot
  // even with autoReboot still on.
  EXPECT_EQ(m.powerSwitch.requests.size(), 1u);
  EXPECT_EQ(runHost.events.back(), u"message");
}

TEST_F(RemovalRun, ASecondClickDuringTheRunStartsNothing) {
  runHost.autoKill = true;
  // Step 6 pumps messages while the dialog and its button are still shown.
  run.Steps().Init_OnlyFilenameToFullPath = [this] { run.btnUninstallClick(); };
  // The second way in: clicks also arrive whenever the run pumps messages, not just from within
  // the step above.
  pump.onProcess = [this] { run.btnUninstallClick(); };
  run.btnUninstallClick();
  // One question and one main script for all the nested clicks together.
  EXPECT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(CallsStarting(u"Init_HelperFile_Batch Main").size(), 1u);
  EXPECT_FALSE(run.Running());
  // Once it has ended, the next click starts a run again.
  pump.onProcess = nullptr;
  // The hook in Init_OnlyFilenameToFullPath is still set, so this run is clicked from inside too
  // and must again ask only once.
  run.btnUninstallClick();
  EXPECT_EQ(host.questions.size(), 2u);
}

TEST_F(RemovalRun, ProgressRoundsHalvesToEven) {
  // 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2, 5 of 200 is 2.5 and gives 2. A
  // maximum of 0 gives 0 instead of a division.
  const std::tuple<int32_t, int32_t, int32_t> cases[] = {
      {1, 200, 0}, {3, 200, 2}, {5, 200, 2}, {7, 200, 4}, {1, 3, 33}, {2, 3, 67}, {20, 20, 100}, {0, 0, 0}};
  for (const auto& [cur, max, percent] : cases) {
    model.FCurPathIdx = cur;
    model.FMaxPathIdx = max;
    EXPECT_EQ(run.ProgressPercent(), percent) << cur << "/" << max;
  }
}

TEST_F(RemovalRun, StatisticsBlockLineByLine) {
  model.FStats_IntErrors = 1;
  model.FStats_BatsRun = 3;
  model.FStats_FS_Del = 12;
  model.FStats_REG_Del = 7;
  // With both failure lists empty the block ends at the counts, without the two list headings.
  EXPECT_EQ(run.StatisticsLines(42),
            (std::vector<Text>{u"> Runtime: 42 seconds", u"> Internal errors: 1", u"> Bat files run: 3",
                               u"> Files and folders deleted: 12", u"> Reg data deleted: 7",
                               u"> Delete failed: 0 FS and 0 REG"}));
  model.FStats_FS_Fail->Add(u"C:\\Acme\\locked.dll");
  // Added second but expected first, as the failure lists are sorted.
  model.FStats_FS_Fail->Add(u"C:\\Acme\\a.txt");
  model.FStats_REG_Fail->Add(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme");
  const std::vector<Text> lines = run.StatisticsLines(0);
  // Skips the five lines from the runtime to the deleted registry data, which the first half has
  // already compared.
  const std::vector<Text> tail(lines.begin() + 5, lines.end());
  EXPECT_EQ(tail, (std::vector<Text>{u"> Delete failed: 2 FS and 1 REG", u"FStats_FS_Fail: ", u"C:\\Acme\\a.txt",
                                     u"C:\\Acme\\locked.dll", u"FStats_REG_Fail: ",
                                     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme"}));
}

}  // namespace
