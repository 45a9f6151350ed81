/*
 * Checks how the finish waits for other installers and then tries again what is left: the search
 * for running installers, the wait built on it, the test for remaining paths, the second run of
 * the main script and the retry of failed deletions. The methods are called directly, without a
 * click, so each test fills the model's lists itself. Time, processes, files and keys all come
 * from the fake machine.
 */
#include "engine/knowledge/facts/RegPathExistence.h"
#include "removal/run/RunFixture.h"

namespace {

using platform::RegRoot;

class WaitAndRetry : public RunTest {
 protected:
  void Running(TextView exeName) { m.procs.Add({0, 0, u"C:\\Apps\\" + Text(exeName)}); }
  // The milliseconds a wait of `maxSeconds` lasted.
  uint64_t Wait(int32_t maxSeconds) {
    // Measured on the fake machine's clock, the one the expected 500 and 3000 refer to.
    const uint64_t start = m.time.TickCount64();
    run.Uninstall_PostProcess_DelayIfNeeded(maxSeconds);
    return m.time.TickCount64() - start;
  }
};

TEST_F(WaitAndRetry, RunningInstallersAreToldByTheirNames) {
  // cmd.exe must match as a whole, so cmdhelper.exe and mycmd.exe don't count, whereas "setup"
  // counts anywhere in the name. Upper and lower case are the same. A name beginning with the
  // program's own is left out even if it contains "setup".
  const std::pair<TextView, bool> cases[] = {
      {u"cmd.exe", true},           {u"CMD.EXE", true},       {u"cmdhelper.exe", false},
      {u"mycmd.exe", false},        {u"msiexec.exe", true},   {u"MySetup.exe", true},
      {u"SETUP64.EXE", true},       {u"unins000.exe", true},  {u"UnWise32.exe", true},
      {u"Sweepnova_setup.exe", false}, {u"sweepnovaCmd.exe", false}, {u"notepad.exe", false},
  };
  for (const auto& [name, counts] : cases) {
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    // A new machine for every name, so that a process from the case before can't give the answer.
    platform::FakeMachine fresh;
    platform::ScopedMachine scope(fresh);
    // Listed first, so the walk has to go on past a process that doesn't count.
    fresh.procs.Add({0, 0, u"C:\\Windows\\explorer.exe"});
    fresh.procs.Add({0, 0, u"C:\\Apps\\" + Text(name)});
    EXPECT_EQ(run.IsAnythingRunning(), counts);
  }
}

TEST_F(WaitAndRetry, ProcessWalkLooksAtTwoThousandAndOneEntries) {
  // 2,000 entries that don't count put cmd.exe at the last place still looked at; one more,
  // further down, moves it out of reach.
  for (int i = 0; i < 2000; ++i) Running(u"idle.exe");
  Running(u"cmd.exe");  // the 2,001st entry
  EXPECT_TRUE(run.IsAnythingRunning());
  platform::FakeMachine fresh;
  platform::ScopedMachine scope(fresh);
  for (int i = 0; i < 2001; ++i) fresh.procs.Add({0, 0, u"C:\\Apps\\idle.exe"});
  fresh.procs.Add({0, 0, u"C:\\Windows\\cmd.exe"});  // the 2,002nd
  EXPECT_FALSE(run.IsAnythingRunning());
}

TEST_F(WaitAndRetry, WaitEndsAtTheFirstProbeThatFindsNothing) {
  // Even a wait of zero or less pauses once, for 500 ms, before its first look, and a longer limit
  // is not used up when nothing is running.
  for (int32_t max : {30, 0, -5}) {
    SCOPED_TRACE(max);
    EXPECT_EQ(Wait(max), 500u);
  }
  // A command interpreter kept open makes the wait last its whole time.
  Running(u"cmd.exe");
  const uint64_t waited = Wait(3);
  EXPECT_GE(waited, 3000u);
  // Leaves room for one more 500 ms pause past the limit, but not for two.
  EXPECT_LT(waited, 3600u);
  // At most or less, one pause and one probe.
  EXPECT_EQ(Wait(0), 500u);
  // A debugger ends every wait after its first pause.
  m.debugging.SetAttached(true);
  // cmd.exe is still in the process list; with a debugger attached the answer is no regardless.
  EXPECT_FALSE(run.IsAnythingRunning());
  EXPECT_EQ(Wait(30), 500u);
}

TEST_F(WaitAndRetry, AllPathsGoneLooksAtTheValidPathsThatRemain) {
  // An empty list counts as gone, which is how a run without any recorded paths skips the second
  // script run and the retry.
  EXPECT_TRUE(run.AllPathsGone());
  // Neither file nor key, so it must be passed over and not be taken for something that remains.
  model.FAllAppPaths.Add(u"not a path");
  model.FAllAppPaths.Add(u"C:\\Gone\\file.txt");
  model.FAllAppPaths.Add(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Gone");
  EXPECT_TRUE(run.AllPathsGone());
  m.fs.AddFile(u"C:\\Here\\file.txt", "x");
  model.FAllAppPaths.Add(u"C:\\Here\\file.txt");
  EXPECT_FALSE(run.AllPathsGone());
  // Taken out again so that the registry key alone has to produce the next answer.
  model.FAllAppPaths.Delete(model.FAllAppPaths.IndexOf(u"C:\\Here\\file.txt"));
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Here");
  model.FAllAppPaths.Add(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Here");
  EXPECT_FALSE(run.AllPathsGone());
}

TEST_F(WaitAndRetry, ReRunSavesWhatIsLeftAndRunsTheMainScriptEvenWhenNothingIs) {
  model.FBatFilename = u"Main.bat";
  model.FRegFilename = u"Main.reg";
  // One path that still exists is needed, otherwise the second run returns before it does
  // anything.
  model.FAllAppPaths.Add(u"C:\\Here");
  m.fs.AddFolder(u"C:\\Here");
  model.FBatFile.Add(u"@rem Main");
  model.FRegFile.Add(u"Windows Registry Editor Version 5.00");
  run.Uninstall_PostProcess_ReRunBatch();
  // Both scripts hold only their header, so neither is saved, yet the main script runs all the
  // same.
  EXPECT_EQ(calls, (std::vector<Text>{u"RunBatFile Main.bat 300000"}));

  calls.clear();
  model.FBatFile.Add(u"@rmdir \"C:\\Here\"");
  model.FRegFile.Add(u"[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Here]");
  run.Uninstall_PostProcess_ReRunBatch();
  // Both files have to be written before the script starts.
  EXPECT_EQ(calls, (std::vector<Text>{u"SaveScript Main.bat", u"SaveScript Main.reg", u"RunBatFile Main.bat 300000"}));

  // Once every path is gone there is nothing to do.
  calls.clear();
  m.fs.Remove(u"C:\\Here");
  run.Uninstall_PostProcess_ReRunBatch();
  run.Uninstall_PostProcess_RetryFailed();
  EXPECT_TRUE(calls.empty());
}

TEST_F(WaitAndRetry, RetryWalksBothFailureListsAndKeepsATwinThatStays) {
  const Text key = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme";
  // The same key as the 32-bit view stores it.
  const Text twin = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Acme";
  // A value is written as its key, a closing backslash, " : " and the value's name; the retry
  // splits it there into the two arguments of DeleteRegEntryAndTwins.
  const Text value = u"HKEY_CURRENT_USER\\Software\\Run\\ : Acme";
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Acme");
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\WOW6432Node\\Acme");
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Run", platform::RegValue::Sz(u"Acme", u"x"));
  m.fs.AddFile(u"C:\\Acme\\locked.dll", "x");
  m.fs.AddFile(u"C:\\Acme\\freed.dll", "x");
  for (const Text& path : {key, value}) model.FAllAppPaths.Add(path);
  model.FAllAppPaths.Add(u"C:\\Acme\\locked.dll");
  // The run asked before the deletions, so the cache holds "present".
  EXPECT_FALSE(run.AllPathsGone());
  // The retry has to look past this remembered answer, or the deleted key would stay in the
  // failure list.
  EXPECT_TRUE(RegPathExistsCached(key));

  model.FStats_FS_Fail->Add(u"C:\\Acme\\freed.dll");
  model.FStats_FS_Fail->Add(u"C:\\Acme\\locked.dll");
  model.FStats_REG_Fail->Add(key);
  model.FStats_REG_Fail->Add(value);
  TRunSteps& steps = run.Steps();
  steps.DoDeleteFDBothViews = [&](TextView path) {
    calls.push_back(u"DoDeleteFDBothViews " + Text(path));
    // Only this file goes. locked.dll stays on the disk and must therefore stay in the failure
    // list.
    if (path == u"C:\\Acme\\freed.dll") m.fs.Remove(path);
  };
  // The key goes, its twin stays and is sorted in as every registry deletion does.
  steps.DoDeleteKeyAndTwins = [&](TextView k) {
    calls.push_back(u"DoDeleteKeyAndTwins " + Text(k));
    if (k == key) m.reg.DeleteKey(RegRoot::LocalMachine, u"SOFTWARE\\Acme");
    // Runs for the key and again for the twin itself, yet the twin is expected only once at the
    // end, so adding it a second time must change nothing.
    model.FStats_REG_Fail->Add(twin);
  };
  steps.DeleteRegEntryAndTwins = [&](TextView k, TextView name) {
    calls.push_back(u"DeleteRegEntryAndTwins " + Text(k) + u" : " + Text(name));
    m.reg.DeleteValue(RegRoot::CurrentUser, u"Software\\Run", name);
  };
  run.Uninstall_PostProcess_RetryFailed();

  // Files come first, then the registry list in sorted order, which puts HKEY_CURRENT_USER ahead
  // of the key that was added before it.
  EXPECT_EQ(calls, (std::vector<Text>{u"DoDeleteFDBothViews C:\\Acme\\freed.dll",
                                      u"DoDeleteFDBothViews C:\\Acme\\locked.dll",
                                      u"DeleteRegEntryAndTwins HKEY_CURRENT_USER\\Software\\Run\\ : Acme",
                                      u"DoDeleteKeyAndTwins HKEY_LOCAL_MACHINE\\SOFTWARE\\Acme",
                                      // sorted in after the tested key: retried in the same walk
                                      u"DoDeleteKeyAndTwins HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\Acme"}));
  EXPECT_EQ(model.FStats_FS_Fail->Strings(), (std::vector<Text>{u"C:\\Acme\\locked.dll"}));
  // The key and the value are gone and drop out; the twin still exists and remains as a failure.
  EXPECT_EQ(model.FStats_REG_Fail->Strings(), (std::vector<Text>{twin}));
}

}  // namespace
