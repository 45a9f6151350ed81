/*
 * Runs one uninstaller automation at a time on the calling thread, with its state in
 * GLOB_Automator. Automation_Begin opens the utility window, posts the start message and loops;
 * the loop hands that message to Automation_Init, which notes what is already there, launches the
 * command and starts the root timer. Timer ticks then drive the work until RootTimerTick or a
 * failure calls Automation_Quit, which drops the run's data and posts the quit that ends the loop.
 * EndAutomation closes the window and resets the settings on the way out.
 */
#include "removal/automation/Automator.h"
#include "removal/automation/AutomationSupport.h"

#include <string>

#include "foundation/search/FastStringSearchUtils.h"
#include "platform/Machine.h"
#include "removal/automation/CaptionWords.h"

TAutomator GLOB_Automator;

namespace {


void DispatchLoopEvent(const platform::LoopEvent& e) {
  using Kind = platform::LoopEvent::Kind;
  // The root timer has a fixed id; other timer ids belong to single windows and go to their own
  // tick.
  if (e.kind == Kind::Timer) {
    if (e.id == kRootTimer)
      RootTimerTick();
    else
      WndAutomatorTick(e.id);
  } else if (e.kind == Kind::Message) {
    switch (e.id) {
      case kMsgInit: Automation_Init(); break;
      case kMsgQuit: Automation_Quit(); break;
      case kMsgCaptureWnd: CaptureWnd(e.param); break;
      case kMsgReleaseWnd: ReleaseWnd(e.param); break;
      case kMsgReleaseProcess: ReleaseProcess(static_cast<uint32_t>(e.param)); break;
      default: break;
    }
  }
}

}  // namespace

void AutomationLog(TextView Msg) {
  if (GLOB_Automator.Log) GLOB_Automator.Log(Msg);
}

void RaiseAutomationError(TextView Msg) {
  std::string narrow;
  // The exception carries narrow text, so each unit outside ASCII becomes a question mark.
  for (char16_t c : Msg) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  throw EAutomationError(narrow);
}

// False as soon as Automation_Quit has run, though the window stays open until EndAutomation; in
// between, IsAutomationReady is false as well.
bool IsAutomationRunning() { return GLOB_Automator.Wnd && !GLOB_Automator.EndingRequested; }

bool IsAutomationReady() {
  if (GLOB_Automator.Wnd) return false;
  const uint64_t now = AutomationNow();
  // A new run has to wait 4 seconds after the last action and after the last end. With EndTime
  // 10000, 13999 is refused and 14000 accepted. Zero means that there was none yet.
  if (GLOB_Automator.LastActionTime != 0 && now - GLOB_Automator.LastActionTime < 4000) return false;
  if (GLOB_Automator.EndTime != 0 && now - GLOB_Automator.EndTime < 4000) return false;
  return true;
}

void SetupAutomator(int32_t MaxIdleTime, int32_t WndSearchInterval, int32_t CtrlSearchInterval, TextView CmdLine,
                    bool HideWindows, bool AutoBrowserKill, TLogProc Log) {
  TAutomator& a = GLOB_Automator;
  a.MaxIdleTime = MaxIdleTime;
  a.WndSearchInterval = WndSearchInterval;
  a.CtrlSearchInterval = CtrlSearchInterval;
  a.CmdLine = Text(CmdLine);
  a.HideWindows = HideWindows;
  a.AutoBrowserKill = AutoBrowserKill;
  a.Log = std::move(Log);
  // Cleared here both for a new run and when EndAutomation resets the settings; otherwise
  // IsAutomationRunning would stay false during the next run.
  a.EndingRequested = false;
}

bool Automation_Begin(TextView CmdLine, bool HideWindows, bool AutoBrowserKill, int32_t MaxIdleTime,
                      int32_t WndSearchInterval, int32_t CtrlSearchInterval, TLogProc Log, TextView FallbackExe,
                      bool PerUserCommand) {
  TAutomator& a = GLOB_Automator;
  AutomationLog(u"Automation_Begin");
  if (IsAutomationRunning()) RaiseAutomationError(u"Automation is already running.");
  if (!IsAutomationReady()) RaiseAutomationError(u"Automation not ready!");
  // Anything left here means that an earlier run wasn't wound up, and its data would mix with this
  // one's.
  if (a.Log || a.ForeignWindows || a.ForeignProcesses || a.AutoProcesses || a.AutoWindows)
    RaiseAutomationError(u"Inconsistent environment.");
  if (!GLOB_FSS_Proceed) Automation_InitSearchEngines();
  if (!GLOB_FSS_Proceed) RaiseAutomationError(u"GLOB_FSS_Proceed nil");
  SetupAutomator(MaxIdleTime, WndSearchInterval, CtrlSearchInterval, CmdLine, HideWindows, AutoBrowserKill,
                 std::move(Log));
  a.FallbackExe = Text(FallbackExe);
  a.PerUserCommand = PerUserCommand;
  a.LastLaunch = TUninstallerLaunch::Failed;

  platform::TimerLoop& loop = platform::Current().timerLoop();
  bool repostQuit = false;
  uint64_t quitCode = 0;
  // Its destructor runs on each way out from here, thrown errors included, so the window is closed
  // and the settings are reset even when the start fails.
  struct Closing {
    ~Closing() {
      EndAutomation();
      AutomationLog(u"Main Automation loop: Done");
    }
  } closing;
  AutomationLog(u"Main Automation loop: Starting...");
  a.LastActionTime = a.StartTime = AutomationNow();
  a.EndTime = 0;
  if (loop.Open() != platform::Status::Ok) RaiseAutomationError(u"The utility window cannot be created.");
  a.Wnd = true;
  // Posted, not called, so that the launch runs inside the loop, where its exceptions are caught.
  if (loop.Post(kMsgInit, 0) != platform::Status::Ok) RaiseAutomationError(u"The start message cannot be posted.");
  KillBrowsers();
  MinimizeOtherWindows();
  for (;;) {
    // EndTime is zero until Automation_Quit sets it. If the quit message doesn't come through, the
    // loop gives up after 5 seconds; this is checked between events, as Next blocks.
    if (a.EndTime != 0 && AutomationNow() - a.EndTime > 5000) {
      AutomationLog(u"Main Automation loop: timeout");
      break;
    }
    const platform::LoopEvent e = loop.Next();
    if (e.kind == platform::LoopEvent::Kind::Failed) break;
    if (e.kind == platform::LoopEvent::Kind::Quit) {
      // Someone else's quit ends the run properly and goes back to the thread
      // after the loop, so the program can still end.
      if (!e.ours) {
        // False, because the loop is already leaving and needs no quit of its own. AutoProcesses
        // is null when Automation_Quit has already run.
        if (a.AutoProcesses) Automation_Quit(false);
        repostQuit = true;
        quitCode = e.param;
      }
      break;
    }
    try {
      DispatchLoopEvent(e);
    } catch (const std::exception& error) {
      AutomationLog(u"Main Automation loop: ROOT EXCEPTION " + AutomationAscii(error.what()));
      // One failed event doesn't end a run that still has processes to follow. If the launch
      // itself throws, AutoProcesses is still empty and the run ends here.
      if (!a.Wnd || !a.AutoProcesses || a.AutoProcesses->empty()) Automation_Quit();
    }
  }
  if (repostQuit) loop.RepostQuit(quitCode);
  return true;
}

void Automation_Init() {
  TAutomator& a = GLOB_Automator;
  AutomationLog(u"_Init");
  a.ForeignProcesses = std::make_unique<std::vector<uint32_t>>();
  a.ForeignWindows = std::make_unique<std::vector<uint64_t>>();
  a.AutoProcesses = std::make_unique<std::map<uint32_t, TAutoProcess>>();
  a.AutoWindows = std::make_unique<std::map<uint64_t, TWndInfo>>();
  a.TreeProcesses = std::make_unique<std::map<uint32_t, uint64_t>>();
  a.LastTree.clear();
  AutomationLog(u"Enumerating windows...");
  // Taken before the launch, so that whatever was already running or open isn't mistaken for the
  // uninstaller's.
  SnapshotProcessIDs(*a.ForeignProcesses);
  SnapshotTopWindows(*a.ForeignWindows);
  AutomationLog(u"Launching: " + a.CmdLine + u"...");
  std::shared_ptr<platform::ProcessHandle> process =
      LaunchProcess(a.CmdLine, a.FallbackExe, a.PerUserCommand, a.LastLaunch);
  if (!process) {
    AutomationLog(u"No unelevated token: the command is not started.");
    Automation_Quit();
    return;
  }
  const uint32_t id = process->Id();
  uint64_t started = 0;
  // Read through the launch's own handle, so that an uninstaller that has
  // ended already (one that relaunched a copy of itself) still tells it.
  if (process->CreationTime(started) != platform::Status::Ok) started = 0;
  // Zero stands for an unknown start time.
  a.LaunchTime = started;
  (*a.TreeProcesses)[id] = started;
  (*a.AutoProcesses)[id] = TAutoProcess{std::move(process), id};
  // Without its root timer nothing could end the run.
  if (platform::Current().timerLoop().StartTimer(kRootTimer, static_cast<uint32_t>(a.WndSearchInterval)) !=
      platform::Status::Ok) {
    AutomationLog(u"The root timer cannot be started.");
    Automation_Quit();
  }
}

void Automation_Quit(bool postQuit) {
  TAutomator& a = GLOB_Automator;
  platform::TimerLoop& loop = platform::Current().timerLoop();
  AutomationLog(u"_Quit");
  // Set first, so that IsAutomationRunning is false throughout the teardown.
  a.EndingRequested = true;
  if (a.Wnd) loop.StopTimer(kRootTimer);
  a.EndTime = AutomationNow();
  // The timer ids are kept in AutoWindows, so the timers must be stopped before it is dropped.
  if (a.AutoWindows)
    for (auto& [handle, info] : *a.AutoWindows) loop.StopTimer(info.idTimer);
  a.AutoWindows.reset();
  a.AutoProcesses.reset();  // closes the launched process's handle; the processes go on running
  a.ForeignWindows.reset();
  a.ForeignProcesses.reset();
  // The process tree outlives the run in LastTree. On a second call TreeProcesses is null and the
  // saved copy stays as it is.
  if (a.TreeProcesses) a.LastTree = *a.TreeProcesses;
  a.TreeProcesses.reset();
  if (a.Wnd && postQuit) loop.PostQuit();
}

void EndAutomation() {
  TAutomator& a = GLOB_Automator;
  // Both must come before SetupAutomator below, which clears AutoBrowserKill and would turn them
  // into no-ops.
  KillBrowsers();
  MinimizeOtherWindows();
  try {
    if (a.Wnd) platform::Current().timerLoop().Close();
    a.Wnd = false;
    SetupAutomator(0, 0, 0, u"", false, false, nullptr);
    a.FallbackExe.clear();
    a.PerUserCommand = false;
    a.EndTime = AutomationNow();
  } catch (...) {
  }
}

void RootTimerTick() {
  TAutomator& a = GLOB_Automator;
  const uint64_t now = AutomationNow();
  bool ends = false;
  // A negative limit ends the run at the first tick. It is tested before the cast, which would
  // turn it into a huge unsigned number.
  if (a.MaxIdleTime < 0 || now - a.LastActionTime > static_cast<uint64_t>(a.MaxIdleTime)) {
    ends = true;
  } else {
    const uint64_t seconds = (now - a.StartTime) / 1000;
    // Whole seconds: 30999 ms gives 30 and passes, 31000 ms ends the run however active it is.
    // From 16 to 30 seconds it goes on only while an uninstaller seems to be running, so the
    // process list isn't read before then.
    if (seconds > 30)
      ends = true;
    else if (seconds > 15 && !IsUninstallerRunning())
      ends = true;
  }
  if (!ends) {
    RootAutomatorTick();
    return;
  }
  AutomationLog(u"TIMEOUT, exiting");
  Automation_Quit();
}
