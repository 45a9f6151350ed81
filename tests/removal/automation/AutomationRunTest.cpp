#include <gtest/gtest.h>

#include <algorithm>

#include "AutomationFixture.h"

using namespace testsupport;
using Kind = platform::WindowAction::Kind;

namespace {

const std::u16string kCommand = u"\"" + std::u16string(kUninstaller) + u"\" /x";

class AutomationRun : public AutomationTest {
 protected:
  uint64_t RunLength() const { return GLOB_Automator.EndTime - FStart; }
  void NoteStart() { FStart = m.time.TickCount64(); }
  bool RunNow(std::u16string_view command = kCommand, int32_t maxIdle = 60000) {
    NoteStart();
    return Run(command, maxIdle);
  }
  std::string RaisedBy(std::u16string_view command = kCommand) {
    try {
      Run(command);
    } catch (const EAutomationError& e) {
      return e.what();
    }
    return "";
  }
  void ShowPage(uint64_t window, std::initializer_list<std::u16string> buttons) {
    std::vector<uint64_t> old;
    for (auto& c : m.controls.controls)
      if (c.parent == window) old.push_back(c.control.handle);
    for (uint64_t h : old) m.controls.Remove(h);
    for (auto& caption : buttons) AddControl(window, caption, u"Button", kPushButton, caption != u"< &Back");
  }

 private:
  uint64_t FStart = 0;
};

TEST_F(AutomationRun, ClicksThroughAWizardUntilTheUninstallerHasEnded) {
  uint64_t window = 0;
  std::vector<std::string> pages;
  onLaunch = [&](uint32_t id) {
    window = AddWindow(id, u"Acme Tool Uninstall");
    ShowPage(window, {u"< &Back", u"&Next >", u"Cancel"});
    pages.push_back("welcome");
  };
  m.controls.onAction = [&](const platform::WindowAction& a) {
    if (a.kind == Kind::KeyPress && a.handle == window && a.key == platform::kVirtualKeyReturn && pages.size() == 1) {
      ShowPage(window, {u"< &Back", u"&Uninstall", u"Cancel"});
      pages.push_back("confirm");
    } else if (a.kind == Kind::PostClick && m.controls.Control(a.handle) &&
               m.controls.Control(a.handle)->control.text == u"&Uninstall") {
      ShowPage(window, {u"< &Back", u"&Finish", u"Cancel"});
      pages.push_back("finish");
    } else if (a.kind == Kind::PostClick && m.controls.Control(a.handle) &&
               m.controls.Control(a.handle)->control.text == u"&Finish") {
      m.controls.Remove(window);
      m.procs.Exit(launched, 0);
      pages.push_back("ended");
    }
  };
  EXPECT_TRUE(RunNow());
  EXPECT_EQ(pages, (std::vector<std::string>{"welcome", "confirm", "finish", "ended"}));
  EXPECT_EQ(CountActions(Kind::MoveBelowScreen, window), 1u);
  // No uninstaller-like process is left: the first root tick after 16 s ends the run.
  EXPECT_EQ(RunLength(), 16100u);
  EXPECT_FALSE(GLOB_Automator.Wnd);
  EXPECT_EQ(GLOB_Automator.AutoWindows, nullptr);
  EXPECT_FALSE(m.loop.IsOpen());
  ASSERT_EQ(m.procs.started.size(), 1u);
  EXPECT_EQ(m.procs.started[0].application, kUninstaller);
}

TEST_F(AutomationRun, OnlyTheUninstallersOwnProcessTreeIsCapturedAndClicked) {
  const uint32_t shell = AddProcess(u"C:\\Windows\\explorer.exe", 0);
  const uint32_t service = AddProcess(u"C:\\Windows\\System32\\svchost.exe", 0);
  const uint64_t oldWindow = AddWindow(shell, u"Acme Tool Uninstall");
  const uint64_t oldButton = AddControl(oldWindow, u"&Uninstall");
  uint64_t copyWindow = 0, copyButton = 0, ime = 0, imeOtherCase = 0, decoy = 0, decoyButton = 0, serviceDialog = 0;
  uint32_t copyId = 0;
  // A process that ran at the launch and ends: its id goes to the copy, as Wine reuses ids at once.
  const uint32_t reusedId = AddProcess(u"C:\\Temp\\setup.exe", shell);
  onLaunch = [&](uint32_t id) {
    // The uninstaller copies itself to the temp folder, starts the copy and ends.
    m.procs.Exit(reusedId, 0);
    const uint32_t copy =
        m.procs.Add({reusedId, id, u"C:\\Users\\User\\AppData\\Local\\Temp\\~nsu.tmp\\Un_A.exe"});
    copyId = copy;
    m.procs.Exit(id, 0);
    copyWindow = AddWindow(copy, u"Acme Tool Uninstall");
    copyButton = AddControl(copyWindow, u"&Uninstall");
    ime = AddWindow(copy, u"Default IME", false);
    imeOtherCase = AddWindow(copy, u"default IME", false);
    // A process older than the launch opens a dialog during the run.
    serviceDialog = AddWindow(service, u"Acme Tool Uninstall");
  };
  // Meanwhile the user starts another program whose dialog looks the same.
  m.loop.At(m.time.TickCount64() + 2000, [&] {
    const uint32_t user = AddProcess(u"C:\\Program Files\\Other\\other.exe", shell);
    decoy = AddWindow(user, u"Acme Tool Uninstall");
    decoyButton = AddControl(decoy, u"&Uninstall");
    AddControl(decoy, u"Yes", u"Button", kAutoCheckBoxStyle);
  });
  EXPECT_TRUE(RunNow());
  EXPECT_GT(CountActions(Kind::PostClick, copyButton), 10u);
  EXPECT_EQ(CountActions(Kind::MoveBelowScreen, copyWindow), 1u);
  EXPECT_EQ(CountActions(Kind::MoveBelowScreen, imeOtherCase), 1u);
  EXPECT_EQ(TouchesOf(ime), 0u);
  EXPECT_EQ(TouchesOf(oldWindow) + TouchesOf(oldButton), 0u);
  EXPECT_EQ(TouchesOf(serviceDialog), 0u);
  ASSERT_NE(decoy, 0u);
  for (auto& c : m.controls.controls) {
    if (c.parent != decoy) continue;
    EXPECT_EQ(TouchesOf(c.control.handle), 0u) << "the decoy's control was touched";
  }
  EXPECT_EQ(TouchesOf(decoy) + TouchesOf(decoyButton), 0u);
  // The copy keeps running (its name is uninstaller-like): the 31-second cap ends the run.
  EXPECT_EQ(RunLength(), 31500u);
  // The removal waits for the copy, not for the user's program.
  EXPECT_TRUE(IsUninstallerTreeRunning());
  m.procs.Exit(copyId, 0);
  EXPECT_FALSE(IsUninstallerTreeRunning());
}

TEST_F(AutomationRun, TheRunEndsByItsTimeLimits) {
  struct Case {
    const char* what;
    bool uninstallerEnds;
    int32_t maxIdle;
    uint64_t length;
  };
  const Case cases[] = {
      {"an uninstaller that ends after 5 s", true, 60000, 16100},
      {"an uninstaller that keeps running", false, 60000, 31500},
      {"an idle limit above the cap", false, 45000, 31500},
      {"an idle limit of 0", false, 0, 700},
      {"a negative idle limit", false, -1, 700},
      {"an idle limit of 2 s", false, 2000, 2100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.time.Advance(10000);
    onLaunch = [&](uint32_t id) {
      if (c.uninstallerEnds) m.loop.At(m.time.TickCount64() + 5000, [this, id] { m.procs.Exit(id, 0); });
    };
    EXPECT_TRUE(RunNow(kCommand, c.maxIdle));
    EXPECT_EQ(RunLength(), c.length);
    if (!c.uninstallerEnds) m.procs.Exit(launched, 0);
  }
}

TEST_F(AutomationRun, ANewRunWaitsFourSecondsAfterTheLastOneAndNeverOverlapsIt) {
  EXPECT_TRUE(IsAutomationReady());  // the very first run
  std::string nested;
  onLaunch = [&](uint32_t id) {
    nested = RaisedBy();
    m.loop.At(m.time.TickCount64() + 1000, [this, id] { m.procs.Exit(id, 0); });
  };
  EXPECT_TRUE(RunNow(kCommand, 0));
  EXPECT_EQ(nested, "Automation is already running.");
  onLaunch = nullptr;
  EXPECT_FALSE(IsAutomationReady());
  EXPECT_EQ(RaisedBy(), "Automation not ready!");
  m.time.Advance(3999);
  EXPECT_EQ(RaisedBy(), "Automation not ready!");
  m.time.Advance(1);
  EXPECT_TRUE(IsAutomationReady());
  GLOB_Automator.ForeignWindows = std::make_unique<std::vector<uint64_t>>();
  EXPECT_EQ(RaisedBy(), "Inconsistent environment.");
  GLOB_Automator.ForeignWindows.reset();
  EXPECT_TRUE(RunNow(kCommand, 0));
}

TEST_F(AutomationRun, SomeoneElsesQuitEndsTheRunAndGoesBackToTheThread) {
  m.loop.At(m.time.TickCount64() + 2000, [this] { m.loop.QuitFromElsewhere(3); });
  EXPECT_TRUE(RunNow());
  EXPECT_EQ(RunLength(), 2000u);
  EXPECT_EQ(m.loop.repostedQuits, std::vector<uint64_t>{3});
  EXPECT_EQ(GLOB_Automator.AutoProcesses, nullptr);
  EXPECT_EQ(GLOB_Automator.ForeignWindows, nullptr);
  // The quit waits for the program's own loop: a next run ends on it at once,
  // hands it back again, and is not refused as inconsistent.
  m.time.Advance(4000);
  m.procs.Exit(launched, 0);
  EXPECT_TRUE(RunNow(kCommand, 0));
  EXPECT_EQ(m.loop.repostedQuits, (std::vector<uint64_t>{3, 3}));
  EXPECT_EQ(GLOB_Automator.AutoProcesses, nullptr);
}

TEST_F(AutomationRun, ARunThatCannotStartItsUninstallerOrItsTimerEndsAtOnce) {
  EXPECT_TRUE(RunNow(u"\"C:\\Program Files\\Acme Tool\\missing.exe\""));
  EXPECT_LT(RunLength(), 1000u);
  EXPECT_EQ(GLOB_Automator.AutoProcesses, nullptr);

  m.time.Advance(4000);
  m.loop.failTimers = true;
  EXPECT_TRUE(RunNow());
  EXPECT_LT(RunLength(), 1000u);
  EXPECT_EQ(GLOB_Automator.AutoProcesses, nullptr);
  m.loop.failTimers = false;
  m.procs.Exit(launched, 0);
  m.time.Advance(4000);
  EXPECT_TRUE(RunNow(kCommand, 0));  // not "Inconsistent environment."
}

TEST_F(AutomationRun, AnUnquotedCommandStartsTheLongestExistingProgramNeverAShorterPlantedOne) {
  m.fs.AddFileOfSize(u"C:\\Users\\User\\Programs\\Foo.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe", 10);
  m.fs.AddFileOfSize(u"C:\\Windows\\System32\\MsiExec.exe", 10);
  struct Case {
    std::u16string command, fallback, application, commandLine;
  };
  const Case cases[] = {
      // The program's own command line names it quoted, so it reads its arguments whole.
      {u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe /S", u"", u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe",
       u"\"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe\" /S"},
      {u"  C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe", u"", u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe",
       u"\"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe\""},
      {u"C:\\Users\\User\\Programs\\Foo.exe Bar\\uninstall.exe", u"", u"C:\\Users\\User\\Programs\\Foo.exe",
       u"C:\\Users\\User\\Programs\\Foo.exe Bar\\uninstall.exe"},
      {u"\"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe\" /S", u"", u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe",
       u"\"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe\" /S"},
      {u"MsiExec.exe /X{12345678-1234-1234-1234-123456789012}", u"", u"C:\\Windows\\System32\\MsiExec.exe",
       u"MsiExec.exe /X{12345678-1234-1234-1234-123456789012}"},
      {u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall /S", u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe",
       u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe", u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall /S"},
      {u"C:\\Users\\User\\Programs\\Foo Bar\\gone.exe", u"", u"", u"C:\\Users\\User\\Programs\\Foo Bar\\gone.exe"},
      // Arguments that look like programs below folders that are not there.
      {u"C:\\Users\\User\\Programs\\Foo.exe /log \\a.exe \\b.exe x.exe", u"", u"C:\\Users\\User\\Programs\\Foo.exe",
       u"C:\\Users\\User\\Programs\\Foo.exe /log \\a.exe \\b.exe x.exe"},
      {u"uninstall.exe", u"", u"", u"uninstall.exe"},  // never from the current folder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LaunchApplication(c.command, c.fallback), c.application) << testing::PrintToString(c.command);
    EXPECT_EQ(LaunchCommandLine(c.command, c.fallback), c.commandLine) << testing::PrintToString(c.command);
  }

  m.procs.onStart = [](const platform::StartRequest&, uint32_t) -> std::optional<uint32_t> { return 0; };
  EXPECT_TRUE(Run(u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe /S", 0));
  ASSERT_EQ(m.procs.started.size(), 1u);
  EXPECT_EQ(m.procs.started[0].application, u"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe");
  EXPECT_EQ(m.procs.started[0].commandLine, u"\"C:\\Users\\User\\Programs\\Foo Bar\\uninstall.exe\" /S");
}

}  // namespace
