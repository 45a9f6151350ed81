#include <gtest/gtest.h>

#include <algorithm>

#include "AutomationFixture.h"

using namespace testsupport;
using Kind = platform::WindowAction::Kind;

namespace {

class AutomationProcesses : public AutomationTest {
 protected:
  bool Running(uint32_t id) {
    std::vector<platform::ProcessSnapshotEntry> entries;
    (void)m.procs.Snapshot(entries);
    return std::any_of(entries.begin(), entries.end(), [&](auto& e) { return e.id == id; });
  }
};

TEST_F(AutomationProcesses, BrowsersAreEndedByTheirWholeNameOnlyWhileTheRunAsksForIt) {
  const uint32_t chrome = AddProcess(u"C:\\Program Files\\Google\\Chrome\\chrome.exe", 0);
  const uint32_t edge = AddProcess(u"C:\\Program Files\\Edge\\MSEDGE.EXE", 0);
  const uint32_t webview = AddProcess(u"C:\\Program Files\\Edge\\msedgewebview2.exe", 0);
  const uint32_t proxy = AddProcess(u"C:\\Program Files\\Edge\\msedge_proxy.exe", 0);
  const uint32_t editor = AddProcess(u"C:\\Program Files\\Editor\\editor.exe", 0);

  KillBrowsers();  // no run: nothing asks for it
  EXPECT_TRUE(Running(chrome));
  GLOB_Automator.AutoBrowserKill = true;
  m.debugging.SetAttached(true);
  KillBrowsers();
  EXPECT_TRUE(Running(chrome));
  m.debugging.SetAttached(false);
  KillBrowsers();
  EXPECT_FALSE(Running(chrome));
  EXPECT_FALSE(Running(edge));
  EXPECT_FALSE(Running(webview));
  EXPECT_TRUE(Running(proxy));
  EXPECT_TRUE(Running(editor));
}

TEST_F(AutomationProcesses, UninstallerLikeNamesAreSeenButNeverOurOwn) {
  struct Case {
    std::u16string path;
    bool uninstallerLike;
  };
  const Case cases[] = {
      {u"C:\\Windows\\System32\\unsecapp.exe", true}, {u"C:\\x\\setup.exe", true},
      {u"C:\\Windows\\System32\\msiexec.exe", true},  {u"C:\\Temp\\is-ABC.tmp", true},
      {u"C:\\x\\Reinstaller.exe", true},              {u"C:\\x\\editor.exe", false},
      {u"C:\\Program Files\\Sweepnova\\SweepnovaUninstall.exe", false},
  };
  for (const Case& c : cases) {
    platform::FakeMachine other;
    platform::ScopedMachine scope(other);
    other.procs.Add({0, 0, c.path});
    EXPECT_EQ(IsUninstallerRunning(), c.uninstallerLike) << testing::PrintToString(c.path);
  }
}

TEST_F(AutomationProcesses, OtherProgramsWindowsAreMinimisedButNotTheShellsOrOurs) {
  const uint32_t editor = AddProcess(u"C:\\Program Files\\Editor\\editor.exe", 0);
  const uint32_t hung = AddProcess(u"C:\\Program Files\\Hung\\hung.exe", 0);
  m.controls.hungProcesses.insert(hung);
  struct Case {
    uint32_t process;
    std::u16string caption, className;
    bool visible, minimised;
  };
  const Case cases[] = {
      {editor, u"notes.txt - Editor", u"EditorMain", true, true},
      {editor, u"hidden", u"EditorMain", false, false},
      {editor, u"", u"SHELL_TrayWnd", true, false},
      {editor, u"", u"WindowsForms10.Window", true, false},
      {editor, u"Program Manager", u"Progman", true, false},
      {editor, u"Sweepnova helper", u"Other", true, false},
      {m.procs.selfId, u"Acme", u"Other", true, false},
      {hung, u"Hung", u"HungMain", true, true},  // asked, with a bounded wait
  };
  std::vector<uint64_t> windows;
  for (const Case& c : cases) {
    windows.push_back(AddWindow(c.process, c.caption, c.visible));
    m.windows.windows.front().className = c.className;
  }
  MinimizeOtherWindows();  // no run asks for it
  EXPECT_TRUE(m.controls.actions.empty());
  GLOB_Automator.AutoBrowserKill = true;
  MinimizeOtherWindows();
  for (size_t i = 0; i < windows.size(); ++i) {
    const bool asked = std::any_of(m.controls.actions.begin(), m.controls.actions.end(),
                                   [&](auto& a) { return a.kind == Kind::Minimize && a.handle == windows[i]; });
    EXPECT_EQ(asked, cases[i].minimised) << testing::PrintToString(cases[i].className);
  }
  EXPECT_EQ(GetWindowProcessFileName(windows[0]), u"C:\\Program Files\\Editor\\editor.exe");
}

}  // namespace
