// The contract of what the wizard automation needs of the seam: process start
// times and sessions, another program's windows and controls with clicks,
// keys, moves and minimising, and the utility window's timer loop. Natively
// the fake machine plays the wizard test program; in the Windows build the
// real one runs in the run's prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Machine.h"

#ifndef _WIN32
#include "platform/fake/FakeMachine.h"
#endif

using namespace platform;

namespace {

// A wizard program is started, its window found by process id, and its controls read and driven
// through WindowControls; separate tests cover process times and sessions and the timer loop.
// Natively the fake's onStart callback creates the window and its first page, and onAction turns
// pages in answer to posted keys and clicks. Windows and controls may appear some time after the
// start, so the helpers poll for them. The real program ends itself when a key or click reaches
// it, while the fake keeps running, so the tests end it and drop its windows by hand.
constexpr std::u16string_view kWizard = u"C:\\SweepnovaSeam\\WizardChild.exe";
// The low four bits of a button's style hold its type: 0x50000001 & 0xF is 1.
constexpr uint32_t kBsTypeMask = 0xF;

#ifndef _WIN32
// The first pages of the wizard test program, as the fake plays them.
void FakeWizardPage(FakeMachine& m, uint64_t window, int page) {
  // The handles are collected first and removed afterwards, because removing controls while
  // looping over their list would invalidate the loop.
  std::vector<uint64_t> old;
  for (auto& c : m.controls.controls)
    if (c.parent == window) old.push_back(c.control.handle);
  for (uint64_t h : old) m.controls.Remove(h);
  // Each page has its own range of handles, so a handle kept from an old page never names a
  // control of the new one. Control 2 on page 2 of window 0x41000 is 0x41202.
  const uint64_t base = window + 0x100 * page;
  auto add = [&](uint64_t n, std::u16string cls, std::u16string text, uint32_t style, bool enabled) {
    m.controls.AddControl(window, {base + n, std::move(cls), std::move(text), style | 0x50000000u, true, enabled});
  };
  if (page == 1) {
    add(1, u"Static", u"Welcome to the Acme Tool uninstaller.", 0, true);
    add(2, u"Button", u"< &Back", 0, false);
    // Style 1 marks the default button, which the dialog test reads back through kBsTypeMask.
    add(3, u"Button", u"&Next >", 1, true);
    add(4, u"Button", u"Cancel", 0, true);
  } else if (page == 2) {
    add(1, u"Button", u"Yes, remove my settings", 3, true);
    add(2, u"Button", u"&Uninstall", 0, true);
    add(3, u"Button", u"Cancel", 0, true);
  } else {
    add(1, u"Static", u"You must restart your computer to complete the removal.", 0, true);
    add(2, u"Button", u"Restart &Now", 0, true);
    add(3, u"Button", u"Restart &Later", 0, true);
  }
}
#endif

class WindowAutomationContract : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    FMachine = &Current();
#else
    FFake = std::make_unique<FakeMachine>();
    FakeMachine& m = *FFake;
    m.fs.AddFileOfSize(kWizard, 100000);
    m.procs.Add({m.procs.selfId, 0, u"C:\\SweepnovaSeam\\platform_tests.exe"});
    m.procs.onStart = [&m](const StartRequest&, uint32_t id) -> std::optional<uint32_t> {
      // Windows of different processes lie 0x1000 apart, which leaves room for their controls: the
      // highest offset used is 0x303, for the third control of page 3. Process 5 gets window
      // 0x45000.
      const uint64_t window = 0x40000 + id * 0x1000;
      // The last value is the thread id, set to id + 1 so that it is not zero, as the dialog test
      // requires.
      m.windows.windows.insert(m.windows.windows.begin(),
                               TopWindow{window, id, u"SweepnovaWizardChild", u"Acme Tool Uninstall", true, id + 1});
      FakeWizardPage(m, window, 1);
      // The window is captured by value because this local is gone when the action arrives. There
      // is one handler for the whole machine, so a second wizard would take it over from the
      // first; each test starts one.
      m.controls.onAction = [&m, window](const WindowAction& a) {
        // Enter counts only when posted to the wizard's window itself, not to one of its controls.
        if (a.kind == WindowAction::Kind::KeyPress && a.handle == window && a.key == kVirtualKeyReturn)
          FakeWizardPage(m, window, 2);
        // The control is looked up before its text is read, since a click may name a handle that
        // no longer exists.
        if (a.kind == WindowAction::Kind::PostClick && m.controls.Control(a.handle) &&
            m.controls.Control(a.handle)->control.text == u"&Uninstall")
          FakeWizardPage(m, window, 3);
      };
      return std::nullopt;
    };
    FMachine = FFake.get();
#endif
  }

  Machine& m() { return *FMachine; }
  WindowControls& wc() { return m().windowControls(); }

  // Needed on the fake after Terminate, so that the ended wizard's window is no longer found. In
  // the Windows build a process's windows go with it, and nothing is done. The handles are copied
  // first, so that removal cannot disturb the loop.
  void ForgetWindowsOf(uint32_t id) {
#ifndef _WIN32
    std::vector<uint64_t> gone;
    for (auto& w : FFake->windows.windows)
      if (w.processId == id) gone.push_back(w.handle);
    for (uint64_t h : gone) FFake->controls.Remove(h);
#else
    (void)id;
#endif
  }

  std::unique_ptr<ProcessHandle> StartWizard() {
    StartRequest request;
    request.application = std::u16string(kWizard);
    request.commandLine = u"\"" + request.application + u"\" decoy";
    Status status = Status::Failed;
    auto handle = m().processes().Start(request, status);
    EXPECT_EQ(status, Status::Ok);
    return handle;
  }

  // Returns the handle by value, so nothing depends on the list read in that round. Zero means the
  // window never showed, and callers check for it.
  uint64_t WindowOf(uint32_t id) {
    for (int round = 0; round < 200; ++round) {
      std::vector<TopWindow> windows;
      EXPECT_EQ(m().topWindows().Enumerate(4096, windows), Status::Ok);
      for (auto& w : windows)
        if (w.processId == id && w.className == u"SweepnovaWizardChild") return w.handle;
      m().clock().Sleep(50);
    }
    return 0;
  }

  // The window's controls once one of them reads `caption`.
  std::vector<ChildControl> ControlsOnceShown(uint64_t window, std::u16string_view caption) {
    // A window can be listed before its controls exist, so seeing the window is not enough. When
    // the caption never shows, the failure is recorded and the last list is returned, so a later
    // Find may give null.
    std::vector<ChildControl> controls;
    for (int round = 0; round < 200; ++round) {
      controls.clear();
      EXPECT_EQ(wc().Descendants(window, controls), Status::Ok);
      for (auto& c : controls)
        if (c.text == caption) return controls;
      m().clock().Sleep(50);
    }
    ADD_FAILURE() << "no control reads the caption";
    return controls;
  }

  // The result points into the given vector, which must stay alive and unchanged while it is used.
  // With equal captions the first one wins.
  static const ChildControl* Find(const std::vector<ChildControl>& controls, std::u16string_view caption) {
    auto it = std::find_if(controls.begin(), controls.end(), [&](auto& c) { return c.text == caption; });
    return it == controls.end() ? nullptr : &*it;
  }

 private:
#ifndef _WIN32
  std::unique_ptr<FakeMachine> FFake;
#endif
  Machine* FMachine = nullptr;
};

TEST_F(WindowAutomationContract, ProcessesTellTheirStartAndSession) {
  Processes& p = m().processes();
  uint64_t selfStart = 0, childStart = 0;
  // The starting values differ, so two calls that wrote nothing could not pass as the same
  // session.
  uint32_t selfSession = 99, childSession = 98;
  ASSERT_EQ(p.CreationTime(p.CurrentProcessId(), selfStart), Status::Ok);
  ASSERT_EQ(p.SessionId(p.CurrentProcessId(), selfSession), Status::Ok);
  auto child = StartWizard();
  ASSERT_NE(child, nullptr);
  ASSERT_EQ(p.CreationTime(child->Id(), childStart), Status::Ok);
  ASSERT_EQ(p.SessionId(child->Id(), childSession), Status::Ok);
  // Equal times are allowed, because both starts may fall within one step of the clock.
  EXPECT_GE(childStart, selfStart);
  EXPECT_EQ(childSession, selfSession);
  EXPECT_EQ(child->Terminate(1), Status::Ok);
  EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
  // Its handle still tells when it started.
  uint64_t throughHandle = 0;
  ASSERT_EQ(child->CreationTime(throughHandle), Status::Ok);
  EXPECT_EQ(throughHandle, childStart);
  uint64_t gone = 0;
  EXPECT_NE(p.CreationTime(0xFFFFFFF0u, gone), Status::Ok);
}

TEST_F(WindowAutomationContract, ReadsAndDrivesAnotherProgramsDialog) {
  auto child = StartWizard();
  ASSERT_NE(child, nullptr);
  const uint64_t window = WindowOf(child->Id());
  ASSERT_NE(window, 0u);
  TopWindow described;
  ASSERT_EQ(wc().Describe(window, described), Status::Ok);
  EXPECT_EQ(described.text, u"Acme Tool Uninstall");
  EXPECT_EQ(described.className, u"SweepnovaWizardChild");
  EXPECT_EQ(described.processId, child->Id());
  EXPECT_NE(described.threadId, 0u);
  EXPECT_TRUE(wc().IsWindow(window));

  std::vector<ChildControl> page = ControlsOnceShown(window, u"&Next >");
  // Four controls, with the static text first: the list holds the whole first page and keeps its
  // order.
  ASSERT_EQ(page.size(), 4u);
  EXPECT_EQ(page[0].className, u"Static");
  const ChildControl* back = Find(page, u"< &Back");
  const ChildControl* next = Find(page, u"&Next >");
  ASSERT_TRUE(back && next);
  EXPECT_EQ(back->className, u"Button");
  EXPECT_FALSE(back->enabled);
  EXPECT_TRUE(next->enabled);
  EXPECT_TRUE(next->visible);
  EXPECT_EQ(next->style & kBsTypeMask, 1u);  // BS_DEFPUSHBUTTON

  // The decoy answers any key or click by ending with 77; a move and a minimise are neither.
  EXPECT_EQ(wc().MoveBelowScreen(window), Status::Ok);
  EXPECT_EQ(wc().Minimize(window, 5000), Status::Ok);
  // Running out of time is the wanted result: the child is still alive after the move and the
  // minimise.
  EXPECT_EQ(child->Wait(300), WaitResult::TimedOut);
  EXPECT_EQ(wc().PostKeyPress(window, kVirtualKeyReturn), Status::Ok);
#ifdef _WIN32
  EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
  EXPECT_EQ(child->ExitCode(), std::optional<uint32_t>(77));
#else
  // The fake turns to its second page where the real program would end, so the new button proves
  // that the key arrived. The list is a temporary, so the found pointer is good only within this
  // statement.
  EXPECT_EQ(Find(ControlsOnceShown(window, u"&Uninstall"), u"&Uninstall")->text, u"&Uninstall");
  EXPECT_EQ(child->Terminate(77), Status::Ok);
  ForgetWindowsOf(child->Id());
#endif
  TopWindow gone;
  EXPECT_EQ(wc().Describe(window, gone), Status::NotFound);
  EXPECT_FALSE(wc().IsWindow(window));
}

TEST_F(WindowAutomationContract, ReadsAButtonsStateAndClicksIt) {
  auto child = StartWizard();
  ASSERT_NE(child, nullptr);
  const uint64_t window = WindowOf(child->Id());
  ASSERT_NE(window, 0u);
  std::vector<ChildControl> page = ControlsOnceShown(window, u"Cancel");
  const ChildControl* cancel = Find(page, u"Cancel");
  ASSERT_NE(cancel, nullptr);
  // Starts as true so that the expected false has to be written by the call.
  bool checked = true;
  // A push button reads as not ticked.
  EXPECT_EQ(wc().IsChecked(cancel->handle, 5000, checked), Status::Ok);
  EXPECT_FALSE(checked);
  // The fake's handler has no answer to Cancel, so below the test ends the fake child itself.
  EXPECT_EQ(wc().SendClick(cancel->handle, 5000), Status::Ok);
#ifdef _WIN32
  EXPECT_EQ(child->Wait(20000), WaitResult::Exited);
  EXPECT_EQ(child->ExitCode(), std::optional<uint32_t>(77));
  // The copied handle outlives its button; posting to it must be reported as a failure.
  EXPECT_NE(wc().PostClick(cancel->handle), Status::Ok);
#else
  EXPECT_EQ(child->Terminate(77), Status::Ok);
  ForgetWindowsOf(child->Id());
#endif
}

TEST_F(WindowAutomationContract, TheTimerLoopDeliversItsOwnMessagesTimersAndQuit) {
  TimerLoop& loop = m().timerLoop();
  ASSERT_EQ(loop.Open(), Status::Ok);
  ASSERT_EQ(loop.StartTimer(7, 20), Status::Ok);
  // Posted after the timer was started, yet expected first: a waiting message comes before a
  // timer.
  ASSERT_EQ(loop.Post(3, 42), Status::Ok);
  // Skips events the loop has already dispatched itself. The bound of 1000 keeps an endless run of
  // them from hanging the test.
  auto next = [&] {
    for (int i = 0; i < 1000; ++i) {
      LoopEvent e = loop.Next();
      if (e.kind != LoopEvent::Kind::Dispatched) return e;
    }
    return LoopEvent{};
  };
  LoopEvent e = next();
  EXPECT_EQ(e.kind, LoopEvent::Kind::Message);
  EXPECT_EQ(e.id, 3u);
  EXPECT_EQ(e.param, 42u);
  e = next();
  EXPECT_EQ(e.kind, LoopEvent::Kind::Timer);
  EXPECT_EQ(e.id, 7u);
  // Stopped before the quit is posted, so that no further tick can come in ahead of it.
  loop.StopTimer(7);
  loop.PostQuit();
  e = next();
  EXPECT_EQ(e.kind, LoopEvent::Kind::Quit);
  EXPECT_TRUE(e.ours);
  // A quit posted through PostQuit is marked as the loop's own; one passed on with RepostQuit is
  // not, and keeps its code 9.
  loop.RepostQuit(9);
  e = next();
  EXPECT_EQ(e.kind, LoopEvent::Kind::Quit);
  EXPECT_FALSE(e.ours);
  EXPECT_EQ(e.param, 9u);
  loop.Close();
  // A closed loop must refuse a post rather than accept a message that nobody will receive.
  EXPECT_NE(loop.Post(3, 1), Status::Ok);
}

}  // namespace
