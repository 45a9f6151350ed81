// The vendor uninstaller and Store package steps over the fake machine, with
// the automation recorded (or the real one over the fake desktop).
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/store/AppxUninstallCommand.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "removal/automation/Automator.h"
#include "removal/run/RunFixture.h"
#include "removal/vendor/StorePackageRemoval.h"
#include "removal/vendor/UninstallCommandLine.h"
#include "removal/vendor/VendorUninstaller.h"

namespace {

// The path holds a blank, so kCommand has to quote it. Tests compare the program started with this
// bare path and the command line with the quoted text, which keeps the two apart.
constexpr TextView kUninstaller = u"C:\\Program Files\\Acme Tool\\unins000.exe";
constexpr TextView kCommand = u"\"C:\\Program Files\\Acme Tool\\unins000.exe\" /S";
// Ends in a backslash because the expected command joins "choco.exe" straight onto it; the result
// must equal kChocoExe.
constexpr TextView kChocoDir = u"C:\\ProgramData\\chocolatey\\";
constexpr TextView kChocoExe = u"C:\\ProgramData\\chocolatey\\choco.exe";
constexpr TextView kPowerShell = u"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";
constexpr TextView kPackage = u"Acme.Tool_1.2.0.0_x64__8wekyb3d8bbwe";

// What one start of the automation was given. The texts are owned copies because the door receives
// views, and `at` is the fake clock's tick at the launch, from which the tests measure waits.
struct TBegun {
  Text cmdLine, fallbackExe;
  bool hideWindows = false, autoBrowserKill = false, perUserCommand = false;
  int32_t maxIdle = 0, wndInterval = 0, ctrlInterval = 0;
  uint64_t at = 0;
};

// Runs the vendor and Store steps on the fake machine `m`. Closings, starts of the automation and
// the step table's calls all go into the one list `calls`, so a test can check their order across
// these parts.
class VendorSteps : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    // The automator is a global that outlives a test. An end time left in it would keep the next
    // run waiting for readiness, so it is reset both here and in TearDown.
    GLOB_Automator = TAutomator{};
    m.fs.AddFileOfSize(kUninstaller, 1000);
    // The Store step starts nothing when this file is missing, so the tests that expect a start
    // depend on it; one test removes it again.
    m.fs.AddFileOfSize(kPowerShell, 1000);
    m.procs.onStart = [](const platform::StartRequest&, uint32_t) -> std::optional<uint32_t> { return 0; };
  }
  void TearDown() override {
    GLOB_Automator = TAutomator{};
    // The folder is global too. Left set, it would reach later tests, while the check for "no
    // platform found by the scan" begins from an empty one.
    GLOB_ChocolateyInstallDir.clear();
    RunTest::TearDown();
  }

  // `perUserEntry` says that the command came from an entry the user can write. That alone is
  // enough for the command to run unelevated, wherever its program lies.
  std::shared_ptr<TApp> Vendor(TextView name, TextView command = kCommand, bool perUserEntry = false) {
    std::shared_ptr<TApp> app = Program(name);
    app->SetUninstallString(command, u"test", perUserEntry);
    return app;
  }
  // Both halves are needed: the folder as the scan would have found it and the choco.exe inside
  // it. With the folder alone, a Chocolatey command is still refused.
  void InstallChocolatey() {
    GLOB_ChocolateyInstallDir = Text(kChocoDir);
    m.fs.AddFileOfSize(kChocoExe, 1000);
  }

  // Records every start of the automation among the step table's calls.
  TAutomationDoor RecordingAutomation() {
    // The lambdas read `ready`, `onBegin` and `treeRunning` when they are called, so a test may
    // replace these after the door is built. They hold `this`, so the door must not outlive the
    // fixture.
    return {[this] { return ready(); },
            [this](TextView cmdLine, bool hide, bool browserKill, int32_t idle, int32_t wnd, int32_t ctrl,
                   TextView fallback, bool perUser) {
              // The braces fill TBegun in its member order, which is not the parameter order:
              // `fallback` comes second and `perUser` before the three numbers. Exchanging two
              // flags or two numbers would still compile.
              begun.push_back(
                  {Text(cmdLine), Text(fallback), hide, browserKill, perUser, idle, wnd, ctrl, m.time.TickCount64()});
              // Noted before `onBegin` runs, so a start that throws still leaves its "Begin" row
              // for the test to find.
              calls.push_back(u"Begin " + Text(cmdLine));
              if (onBegin) onBegin();
              return TUninstallerLaunch::Launched;
            },
            [this] { return treeRunning(); }};
  }
  // The step, with `closedAgain` noting the closing after the uninstaller.
  void Uninstall_Automate_Then(const std::function<void()>& closedAgain, TApp& app) {
    // The step calls its closer with true before the uninstaller and with false after it. Only the
    // second call is passed on, and closings are not added to `calls` here.
    TVendorUninstaller(
        model, runHost, RecordingSteps(), [&](bool anyProgram) { if (!anyProgram) closedAgain(); }, RecordingAutomation())
        .Uninstall_Automate(app);
  }
  // Without an argument the automation is only recorded. With RealAutomation() the launch goes
  // through to the fake process table, where `started` and `startedUnelevated` show what was asked
  // for.
  TVendorUninstaller Uninstaller(std::optional<TAutomationDoor> automation = std::nullopt) {
    return TVendorUninstaller(
        model, runHost, RecordingSteps(),
        [this](bool anyProgram) { calls.push_back(anyProgram ? u"close any" : u"close this one"); },
        automation ? *automation : RecordingAutomation());
  }

  // By default the automation is ready at once and the uninstaller's tree has already ended, so a
  // test that changes neither spends no time on the fake clock.
  std::function<bool()> ready = [] { return true; };
  std::function<bool()> treeRunning = [] { return false; };
  std::function<void()> onBegin;
  std::vector<TBegun> begun;
};

TEST_F(VendorSteps, CommandLinesAreRewrittenOnlyForMsiAndChocolatey) {
  InstallChocolatey();
  struct Case {
    TextView command;
    std::optional<TextView> prepared;  // nothing: refused
  };
  // The first row loses its two trailing blanks before the switches are added. In the second,
  // "/PASSIVE" counts as present whatever its letter case, and then "/norestart" is not added
  // either. A Chocolatey command must be exactly "choco uninstall", one plain package name and
  // "-y"; a blank in the name, a further switch or another verb refuses it.
  const Case cases[] = {
      {u"MsiExec.exe /X{1A2B-3C4D}  ", u"MsiExec.exe /X{1A2B-3C4D} /passive /norestart"},
      {u"msiexec /x {1A2B-3C4D} /PASSIVE", u"msiexec /x {1A2B-3C4D} /PASSIVE"},
      {kCommand, kCommand},
      {u"\"C:\\Windows\\System32\\msiexec.exe\" /x {1A}", u"\"C:\\Windows\\System32\\msiexec.exe\" /x {1A} /passive /norestart"},
      {u"C:\\Windows\\System32\\MSIEXEC /x {1A}", u"C:\\Windows\\System32\\MSIEXEC /x {1A} /passive /norestart"},
      // Only msiexec itself takes the switches, and only after a closed quote.
      {u"\"C:\\Tools\\msiexec-like.exe\" /x", u"\"C:\\Tools\\msiexec-like.exe\" /x"},
      {u"C:\\Tools\\msiexec-cleanup\\uninst.exe /S", u"C:\\Tools\\msiexec-cleanup\\uninst.exe /S"},
      {u"MsiExec.exe /X{1A} LOGFILE=\"C:\\Temp\\un install.log", u"MsiExec.exe /X{1A} LOGFILE=\"C:\\Temp\\un install.log"},
      {u"Choco uninstall acme.tool -y", u"\"C:\\ProgramData\\chocolatey\\choco.exe\" uninstall acme.tool -y"},
      {u"choco uninstall Acme-Tool_2 -y", u"\"C:\\ProgramData\\chocolatey\\choco.exe\" uninstall Acme-Tool_2 -y"},
      {u"Choco uninstall acme&calc -y", std::nullopt},
      {u"Choco uninstall \"&calc&\" -y", std::nullopt},
      {u"Choco uninstall $(calc) -y", std::nullopt},
      {u"Choco uninstall %COMSPEC% -y", std::nullopt},
      {u"Choco uninstall acme tool -y", std::nullopt},
      {u"Choco uninstall  -y", std::nullopt},
      {u"Choco uninstall acme -y -force", std::nullopt},
      {u"choco.exe install evil -y", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.command)));
    const std::optional<TPreparedUninstall> prepared = PrepareUninstallCommandLine(c.command, kUninstaller);
    // Has to stop the test on a mismatch, because both optionals are read below once `prepared`
    // holds a value.
    ASSERT_EQ(prepared.has_value(), c.prepared.has_value());
    if (!prepared) continue;
    EXPECT_EQ(prepared->FCmdLine, Text(*c.prepared));
    // A Chocolatey command gets no fallback program, and the others keep the one passed in. The
    // expected line's start tells them apart: a quoted path under C:\ProgramData gives an empty
    // text, while kCommand gives kUninstaller.
    EXPECT_EQ(prepared->FFallbackExe, FastStartsText(u"\"C:\\ProgramData", *c.prepared) ? Text() : Text(kUninstaller));
  }
}

TEST_F(VendorSteps, AChocolateyCommandRunsOnlyThePlatformsOwnChocoExe) {
  EXPECT_FALSE(PrepareUninstallCommandLine(u"Choco uninstall acme -y", u"")) << "no platform found by the scan";
  GLOB_ChocolateyInstallDir = Text(kChocoDir);
  EXPECT_FALSE(PrepareUninstallCommandLine(u"Choco uninstall acme -y", u"")) << "its choco.exe is missing";
  // A choco.exe in the system folder or beside the program is never taken.
  m.fs.AddFileOfSize(u"C:\\Windows\\System32\\choco.exe", 1000);
  EXPECT_FALSE(PrepareUninstallCommandLine(u"Choco uninstall acme -y", u""));
  // The folder has been set since the second check, so this file alone completes the platform and
  // the same command is now accepted.
  m.fs.AddFileOfSize(kChocoExe, 1000);

  std::shared_ptr<TApp> app = Vendor(u"acme", u"Choco uninstall acme -y");
  Uninstaller().Uninstall_Automate(*app);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0].cmdLine, u"\"C:\\ProgramData\\chocolatey\\choco.exe\" uninstall acme -y");

  // The real automation starts that very program.
  m.procs.Add({m.procs.selfId, 0, u"C:\\Program Files\\Sweepnova\\Sweepnova.exe"});
  GLOB_Automator = TAutomator{};
  Uninstaller(RealAutomation()).Uninstall_Automate(*app);
  ASSERT_EQ(m.procs.started.size(), 1u);
  EXPECT_EQ(m.procs.started[0].application, kChocoExe);
  // `begun` still holds just the recorded run, since the second one went through the real
  // automation. Both must have used the same line.
  EXPECT_EQ(m.procs.started[0].commandLine, begun[0].cmdLine);
}

// Any process of the user may write a per-user entry, or a program (or a
// library beside it) in a folder it may change: such a command gets the
// signed-in user's unelevated token, never the administrator's.
TEST_F(VendorSteps, CommandsAnUnelevatedProcessCouldHavePlantedRunUnelevated) {
  constexpr TextView kProfileUninstaller = u"C:\\Users\\Ann\\AppData\\Local\\Acme\\unins000.exe";
  constexpr TextView kOpenUninstaller = u"C:\\Program Files\\Loose Tool\\uninstall.exe";
  m.fs.AddFileOfSize(kProfileUninstaller, 1000);
  m.fs.AddFileOfSize(kOpenUninstaller, 1000);
  m.fs.AddFileOfSize(u"C:\\Windows\\System32\\cmd.exe", 1000);
  // Opens the profile folder, not the program's own. The uninstaller lies three folders further
  // down, in AppData\Local\Acme, and is expected to run unelevated all the same.
  m.fs.AllowUnelevatedChanges(u"C:\\Users\\Ann");
  m.fs.AllowUnelevatedChanges(u"C:\\Program Files\\Loose Tool");
  m.procs.Add({m.procs.selfId, 0, u"C:\\Program Files\\Sweepnova\\Sweepnova.exe"});
  struct Case {
    TextView command;
    bool perUserEntry;
    TextView program;
    bool unelevated;
  };
  // The first two rows differ only in the entry, which by itself moves the start to the unelevated
  // token. The cmd.exe row shows the same for a program in the system folder. The last two are
  // machine entries, where the folder the user may change decides.
  const Case cases[] = {
      {kCommand, false, kUninstaller, false},
      {kCommand, true, kUninstaller, true},
      {u"\"C:\\Windows\\System32\\cmd.exe\" /c copy /y C:\\Users\\Ann\\AppData\\Local\\Temp\\p.dll "
       u"C:\\Windows\\System32\\p.dll",
       true, u"C:\\Windows\\System32\\cmd.exe", true},
      {u"\"C:\\Users\\Ann\\AppData\\Local\\Acme\\unins000.exe\" /S", false, kProfileUninstaller, true},
      {u"\"C:\\Program Files\\Loose Tool\\uninstall.exe\"", false, kOpenUninstaller, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.command)) + (c.perUserEntry ? " per-user entry" : " machine entry"));
    // A fresh automator for each pass, so that LastLaunch below is this pass's answer and no
    // earlier run delays the start.
    GLOB_Automator = TAutomator{};
    m.procs.started.clear();
    m.procs.startedUnelevated.clear();
    std::shared_ptr<TApp> app = Vendor(u"Acme Tool", c.command, c.perUserEntry);
    Uninstaller(RealAutomation()).Uninstall_Automate(*app);
    // The list that should hold the start; the other one must stay empty, so a command started
    // with both tokens fails as well.
    const std::vector<platform::StartRequest>& asked = c.unelevated ? m.procs.startedUnelevated : m.procs.started;
    EXPECT_EQ((c.unelevated ? m.procs.started : m.procs.startedUnelevated).size(), 0u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].application, c.program);
    EXPECT_EQ(GLOB_Automator.LastLaunch, TUninstallerLaunch::Launched);
  }
}

TEST_F(VendorSteps, WithoutAnUnelevatedTokenTheCommandIsNotStartedAndTheStepGoesOn) {
  m.procs.Add({m.procs.selfId, 0, u"C:\\Program Files\\Sweepnova\\Sweepnova.exe"});
  m.procs.noUnelevatedToken = true;
  runHost.autoKill = true;
  model.FMaxPathIdx = 100;
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool", kCommand, true);
  Uninstaller(RealAutomation()).Uninstall_Automate(*app);
  // The fake lists the request even though it fails for want of a token, so this counts the
  // attempt and not a running program.
  EXPECT_EQ(m.procs.startedUnelevated.size(), 1u);
  EXPECT_TRUE(m.procs.started.empty()) << "never with the administrator's token instead";
  EXPECT_EQ(GLOB_Automator.LastLaunch, TUninstallerLaunch::NoUnelevatedToken);
  // Nothing is waited for; the programs are closed again and the run's progress moves on to the clean-up.
  EXPECT_EQ(calls, (std::vector<Text>{u"close any", u"close this one"}));
  EXPECT_EQ(model.FCurPathIdx, 20);
  // The same three reports as after a successful launch. A start that throws leaves just two.
  EXPECT_EQ(runHost.reports.size(), 3u);
}

TEST_F(VendorSteps, ARefusedCommandStartsNothingAndTakesNoStep) {
  InstallChocolatey();
  // With the box checked and a maximum set, missing closings and unmoved progress can only come
  // from the refusal.
  runHost.autoKill = true;
  model.FMaxPathIdx = 100;
  std::shared_ptr<TApp> app = Vendor(u"evil", u"Choco uninstall evil&calc -y");
  Uninstaller().Uninstall_Automate(*app);
  EXPECT_TRUE(begun.empty());
  EXPECT_TRUE(CallsStarting(u"close").empty());
  EXPECT_TRUE(runHost.reports.empty());
  EXPECT_EQ(model.FCurPathIdx, 0);
}

TEST_F(VendorSteps, TheAutomationGetsItsSettingsAndBrowsersAreClosedOnlyWhenSafe) {
  struct Case {
    TextView name;
    // `autoKill` and `debugger` are the conditions set up; `browserKill` is the flag the
    // automation must then receive. It is true only with the box checked, no debugger attached and
    // a program that is not itself a browser, whatever the letter case of its name.
    bool autoKill, debugger, browserKill;
  };
  const Case cases[] = {
      {u"Acme Tool", true, false, true},       {u"Mozilla Firefox", true, false, false},
      {u"Microsoft Edge", true, false, false}, {u"Google CHROME", true, false, false},
      {u"Opera Stable", true, false, false},   {u"Acme Tool", false, false, false},
      {u"Acme Tool", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.name)) + (c.autoKill ? " box checked" : " box unchecked") +
                 (c.debugger ? " debugger" : ""));
    begun.clear();
    runHost.autoKill = c.autoKill;
    // Set in each pass, true or false, because the fake machine keeps the state from one case to
    // the next.
    m.debugging.SetAttached(c.debugger);
    std::shared_ptr<TApp> app = Vendor(c.name);
    Uninstaller().Uninstall_Automate(*app);
    ASSERT_EQ(begun.size(), 1u);
    EXPECT_EQ(begun[0].cmdLine, Text(kCommand));
    EXPECT_EQ(begun[0].fallbackExe, app->UninstalExe());
    EXPECT_TRUE(begun[0].hideWindows);
    EXPECT_EQ(begun[0].autoBrowserKill, c.browserKill);
    EXPECT_EQ(begun[0].maxIdle, 60000);
    EXPECT_EQ(begun[0].wndInterval, 700);
    EXPECT_EQ(begun[0].ctrlInterval, 800);
  }
}

TEST_F(VendorSteps, RunningProgramsAreClosedBeforeAndAfterTheUninstallerOnlyWhenAsked) {
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool");
  runHost.autoKill = true;
  Uninstaller().Uninstall_Automate(*app);
  EXPECT_EQ(calls, (std::vector<Text>{u"close any", u"Begin " + Text(kCommand), u"close this one"}));

  calls.clear();
  // With the box unchecked, both closings fall away, not just the first.
  runHost.autoKill = false;
  Uninstaller().Uninstall_Automate(*app);
  EXPECT_EQ(calls, (std::vector<Text>{u"Begin " + Text(kCommand)}));
}

TEST_F(VendorSteps, TheUninstallersTreeIsWaitedForUpToTheIdleLimitBeforeTheProgramsAreClosedAgain) {
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool");
  runHost.autoKill = true;
  // (how long the tree runs after the launch, when the step ends after the launch)
  for (const auto& [runsFor, ends] : {std::pair<uint64_t, uint64_t>{0, 0}, {12000, 12000}, {600000, 60000}}) {
    SCOPED_TRACE(runsFor);
    uint64_t closedAt = 0;
    // `begun.back()` is this pass's launch, since the tree is asked about after the start has been
    // recorded. `runsFor` is copied because the member function object outlives the loop's pass.
    treeRunning = [&, runsFor = runsFor] { return m.time.TickCount64() - begun.back().at < runsFor; };
    Uninstall_Automate_Then([&] { closedAt = m.time.TickCount64(); }, *app);
    EXPECT_GE(closedAt - begun.back().at, ends);
    // The wait may overrun by less than one second. A tree that runs for 600000 ms must therefore
    // be given up between 60000 and 60999 ms after the launch, the idle limit the automation is
    // also given.
    EXPECT_LT(closedAt - begun.back().at, ends + 1000);
  }
}

TEST_F(VendorSteps, ProgressIsReportedAroundTheUninstallerAndAdvancesByItsShare) {
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool");
  ASSERT_FALSE(app->UninstalExe().empty());
  model.FMaxPathIdx = 200;
  model.FCurPathIdx = 30;
  Uninstaller().Uninstall_Automate(*app);
  // The first report says 1 although the index already stands at 30 of 200. The second is 30 of
  // 200, or 15 percent; the third comes after the index has moved to 50, or 25 percent, and names
  // the command instead of the program.
  EXPECT_EQ(runHost.reports, (std::vector<Text>{u"Acme Tool|" + app->UninstalExe() + u"|1",
                                                u"Acme Tool|" + app->UninstalExe() + u"|15",
                                                u"Acme Tool|" + Text(kCommand) + u"|25"}));
  EXPECT_EQ(model.FCurPathIdx, 50);
}

TEST_F(VendorSteps, AnAutomationThatCannotStartEndsTheStepBeforeTheClosingAndTheProgress) {
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool");
  runHost.autoKill = true;
  model.FMaxPathIdx = 100;
  // Thrown from inside the start, after it was recorded. The step lets the error through to its
  // caller, so the second closing, the third report and the advance of the index do not happen.
  onBegin = [] { throw EAutomationError("Automation is already running."); };
  EXPECT_THROW(Uninstaller().Uninstall_Automate(*app), EAutomationError);
  EXPECT_EQ(calls, (std::vector<Text>{u"close any", u"Begin " + Text(kCommand)}));
  EXPECT_EQ(runHost.reports.size(), 2u);
  EXPECT_EQ(model.FCurPathIdx, 0);
}

TEST_F(VendorSteps, AReadyAutomationMeansNoWaitAndABusyOneIsWaitedForInOneSecondTurns) {
  // Asks the program's own readiness check instead of the fixture's fixed answer; it depends on
  // GLOB_Automator and the fake clock.
  ready = [] { return IsAutomationReady(); };
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool");
  const uint64_t start = m.time.TickCount64();
  Uninstaller().Uninstall_Automate(*app);
  ASSERT_EQ(begun.size(), 1u);
  EXPECT_EQ(begun[0].at, start);

  // The previous run ended just now: ready 4000 ms later.
  GLOB_Automator.EndTime = m.time.TickCount64();
  Uninstaller().Uninstall_Automate(*app);
  ASSERT_EQ(begun.size(), 2u);
  // The recorded automation leaves EndTime alone, so it still marks the start of the wait. The
  // launch falls on the fourth one-second turn: 4 x 1000 ms.
  EXPECT_EQ(begun[1].at - GLOB_Automator.EndTime, 4000u);
  EXPECT_TRUE(CallsStarting(u"RunBatFile").empty()) << "no main script was saved";
}

TEST_F(VendorSteps, AnAutomationNotReadyWithinThirtySecondsSkipsTheUninstaller) {
  ready = [] { return false; };
  std::shared_ptr<TApp> app = Vendor(u"Acme Tool");
  runHost.autoKill = true;
  model.FMaxPathIdx = 100;
  // Rows left to run: the main scripts are saved first and the batch runs at every turn.
  model.FBatFile.Add(u"@rem Main");
  model.FBatFile.Add(u"@del \"C:\\Program Files\\Acme Tool\\a.txt\"");
  model.FBatFilename = u"Main.bat";
  // The registry script holds nothing but its header line, and so it is not saved: the SaveScript
  // calls below name Main.bat alone.
  model.FRegFile.Add(u"Windows Registry Editor Version 5.00");
  model.FRegFilename = u"Main.reg";
  const uint64_t start = m.time.TickCount64();
  Uninstaller().Uninstall_Automate(*app);
  EXPECT_TRUE(begun.empty());
  EXPECT_TRUE(runHost.reports.empty());
  EXPECT_EQ(model.FCurPathIdx, 0);
  EXPECT_TRUE(CallsStarting(u"close").empty());
  EXPECT_EQ(m.time.TickCount64() - start, 31000u);
  EXPECT_EQ(CallsStarting(u"SaveScript"), (std::vector<Text>{u"SaveScript Main.bat"}));
  // One run of the batch per one-second turn: 31 turns make the 31000 ms measured above.
  EXPECT_EQ(CallsStarting(u"RunBatFile").size(), 31u);
  EXPECT_EQ(CallsStarting(u"RunBatFile").front(), u"RunBatFile Main.bat 300000");
}

TEST_F(VendorSteps, TheRealAutomationStartsTheUninstallerByItsPathWhateverTheNameAndPublisherHold) {
  // Each pair is a name and a publisher, holding folder and registry paths, quotes, "&" and "%"
  // expressions. The program started and its command line must still come from kCommand alone.
  const TextView hostile[][2] = {
      {u"Tool C:\\Windows\\System32\\", u"hkey_local_machine\\software\\microsoft\\"},
      {u"\"&calc&\"", u"100% %COMSPEC%"},
  };
  m.procs.Add({m.procs.selfId, 0, u"C:\\Program Files\\Sweepnova\\Sweepnova.exe"});
  for (const auto& h : hostile) {
    SCOPED_TRACE(testing::PrintToString(Text(h[0])));
    m.procs.started.clear();
    GLOB_Automator = TAutomator{};
    std::shared_ptr<TApp> app = Program(h[0]);
    app->SetPublisher(h[1], u"test");
    app->SetUninstallString(kCommand, u"test");
    app->SetAppxUninst(MakeAppxUninstallCommand(Text(kPackage) + u"$(calc)"));
    runHost.autoKill = true;
    Uninstaller(RealAutomation()).Uninstall_Automate(*app);
    // The package name carries "$(calc)", so the Store step refuses its command. The empty
    // `shellStarted` below therefore covers both steps.
    EXPECT_FALSE(Uninstall_AppX(*app));
    ASSERT_EQ(m.procs.started.size(), 1u);
    EXPECT_EQ(m.procs.started[0].application, kUninstaller);
    EXPECT_EQ(m.procs.started[0].commandLine, kCommand);
    EXPECT_TRUE(m.procs.shellStarted.empty());
  }
}

TEST_F(VendorSteps, TheStoreStepHandsPowerShellOnlyTheSingleQuotedCommand) {
  const Text command = MakeAppxUninstallCommand(kPackage);
  struct Case {
    Text command;
    bool started;
  };
  // Only the form MakeAppxUninstallCommand builds around a plain package name is accepted. Double
  // quotes would let PowerShell expand "$(...)", a doubled quote puts further text into the name,
  // and U+2019 counts as a single quote to PowerShell, so even the builder's own output is refused
  // for such a name.
  const Case cases[] = {
      {command, true},
      {u"abcd", false},
      {u"Get-AppxPackage -all \"" + Text(kPackage) + u"\" | Remove-AppxPackage -AllUsers", false},
      {u"Get-AppxPackage -all 'Acme$(calc)' | Remove-AppxPackage -AllUsers", false},
      {u"Get-AppxPackage -all 'Acme'';calc;''' | Remove-AppxPackage -AllUsers", false},
      {MakeAppxUninstallCommand(u"Acme\u2019;calc"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.command));
    m.procs.shellStarted.clear();
    std::shared_ptr<TApp> app = Program(u"Acme Tool");
    app->SetAppxUninst(c.command);
    EXPECT_EQ(Uninstall_AppX(*app), c.started);
    ASSERT_EQ(m.procs.shellStarted.size(), c.started ? 1u : 0u);
    if (!c.started) continue;
    EXPECT_EQ(m.procs.shellStarted[0].file, kPowerShell);
    // The command follows the switches unchanged; Windows PowerShell takes what remains after them
    // as the command to run.
    EXPECT_EQ(m.procs.shellStarted[0].parameters, u"-NoLogo -NoProfile -NonInteractive " + command);
    EXPECT_EQ(m.procs.shellStarted[0].show, platform::ShowCommand::Hidden);
  }
}

TEST_F(VendorSteps, WithoutPowerShellTheStoreStepStartsNothing) {
  m.fs.Remove(kPowerShell);
  std::shared_ptr<TApp> app = Program(u"Acme Tool");
  // A command that would be accepted, so the missing program is the only reason left for the step
  // to return false.
  app->SetAppxUninst(MakeAppxUninstallCommand(kPackage));
  EXPECT_FALSE(Uninstall_AppX(*app));
  EXPECT_TRUE(m.procs.shellStarted.empty());
  // Nothing called PowerShell by a bare name the current folder could shadow.
  EXPECT_TRUE(m.procs.started.empty());
}

TEST_F(VendorSteps, TheProgramsStepTableRunsTheStoreStep) {
  std::shared_ptr<TApp> app = Program(u"Acme Tool");
  app->SetAppxUninst(MakeAppxUninstallCommand(kPackage));
  // Goes through the table a real run uses, not RecordingSteps(), to show that its Store entry
  // reaches the step that starts PowerShell.
  DefaultRunSteps(model, runHost).Uninstall_AppX(*app);
  ASSERT_EQ(m.procs.shellStarted.size(), 1u);
  EXPECT_EQ(m.procs.shellStarted[0].file, kPowerShell);
}

}  // namespace
