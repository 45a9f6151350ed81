#pragma once
// The uninstaller-wizard automation: one run starts an uninstaller and, inside
// a nested message loop, captures the windows of the uninstaller's own process
// tree and clicks through them by their captions' words. The whole state of a
// run is one module-level record; only one run exists at a time.
// User-interface thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "foundation/text/Text.h"
#include "platform/Processes.h"
#include "removal/automation/UninstallerLaunch.h"

using TLogProc = std::function<void(TextView)>;

enum TControlKind { ckUnknown, ckCommandButton, ckRadioButton, ckCheckBox };

// A captured top-level window.
struct TWndInfo {
  uint64_t Handle = 0;
  uint32_t idProcess = 0;
  uint32_t idThread = 0;
  uint64_t idTimer = 0;
  Text Caption;
  Text ClassName;
};

// One descendant control of a captured window, read afresh on every window tick.
struct TCtrlInfo {
  uint64_t Handle = 0;
  Text ClassName;
  Text Caption;
  TControlKind Kind = ckUnknown;
  bool Visible = false;
  bool Enabled = false;
};

// A process under automation; only the launched one comes with its handle.
struct TAutoProcess {
  std::shared_ptr<platform::ProcessHandle> Process;
  uint32_t ProcessId = 0;
};

class EAutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TAutomator {
  bool Wnd = false;  // the utility window of the run exists
  TLogProc Log;
  Text CmdLine;
  Text FallbackExe;  // the program an unquoted command line falls back to
  bool PerUserCommand = false;  // the command came from a per-user uninstall entry
  // Kept after the run for its caller.
  TUninstallerLaunch LastLaunch = TUninstallerLaunch::Failed;
  bool HideWindows = false;
  bool AutoBrowserKill = false;
  int32_t MaxIdleTime = 0;
  int32_t WndSearchInterval = 0;
  int32_t CtrlSearchInterval = 0;
  std::unique_ptr<std::vector<uint32_t>> ForeignProcesses;
  std::unique_ptr<std::vector<uint64_t>> ForeignWindows;
  std::unique_ptr<std::map<uint32_t, TAutoProcess>> AutoProcesses;
  std::unique_ptr<std::map<uint64_t, TWndInfo>> AutoWindows;
  uint64_t LastActionTime = 0;
  uint64_t StartTime = 0;
  uint64_t EndTime = 0;
  bool EndingRequested = false;
  // The uninstaller's process tree: the launched process and every process
  // started after it whose parent chain leads to it, by id with its start
  // time (which tells a reused id apart). Only these are captured.
  std::unique_ptr<std::map<uint32_t, uint64_t>> TreeProcesses;
  // The last run's tree, kept when it ends: the uninstaller (or the copy it
  // started in the temp folder) may go on after the automation gave up.
  std::map<uint32_t, uint64_t> LastTree;
  // When the last launched uninstaller started (process start time); kept
  // after the run for the closing of installer processes.
  uint64_t LaunchTime = 0;
};

extern TAutomator GLOB_Automator;

// Private messages of the utility window.
constexpr uint32_t kMsgInit = 1;
constexpr uint32_t kMsgQuit = 2;
constexpr uint32_t kMsgCaptureWnd = 3;
constexpr uint32_t kMsgReleaseWnd = 4;
constexpr uint32_t kMsgReleaseProcess = 5;
constexpr uint64_t kRootTimer = 1;
// Bound on requests that wait for another process (clicks, check states, minimising).
constexpr uint32_t kForeignReplyTimeoutMs = 2000;

// The loop (Automator.cpp).
bool Automation_Begin(TextView CmdLine, bool HideWindows, bool AutoBrowserKill, int32_t MaxIdleTime,
                      int32_t WndSearchInterval, int32_t CtrlSearchInterval, TLogProc Log,
                      TextView FallbackExe = {}, bool PerUserCommand = false);
bool IsAutomationRunning();
bool IsAutomationReady();
void SetupAutomator(int32_t MaxIdleTime, int32_t WndSearchInterval, int32_t CtrlSearchInterval, TextView CmdLine,
                    bool HideWindows, bool AutoBrowserKill, TLogProc Log);
void AutomationLog(TextView Msg);
[[noreturn]] void RaiseAutomationError(TextView Msg);
void Automation_Init();
// `postQuit` false: the loop is ending already (a quit of someone else's).
void Automation_Quit(bool postQuit = true);
void EndAutomation();
// The root timer's end test, then the root tick.
void RootTimerTick();
// The program a command line starts: a quoted first element; else the longest
// prefix ending in ".exe" that exists (a bare name in the system folder); else
// `fallback` when it exists; empty when none.
Text LaunchApplication(TextView CmdLine, TextView fallback);
// The command line the program is given: a bare first element with blanks is quoted.
Text LaunchCommandLine(TextView CmdLine, TextView fallback);
// A command from a per-user entry, or a program that a process without the
// administrator's rights could replace or put a library beside, runs with the
// signed-in user's unelevated token.
bool LaunchesUnelevated(TextView program, bool perUserCommand);
// Raises EAutomationError when nothing could start; nothing with `launch`
// NoUnelevatedToken when the command had to run unelevated and could not.
std::unique_ptr<platform::ProcessHandle> LaunchProcess(TextView CmdLine, TextView FallbackExe, bool perUserCommand,
                                                       TUninstallerLaunch& launch);

// Window capture (WindowCapture.cpp).
void SnapshotProcessIDs(std::vector<uint32_t>& List);
void SnapshotTopWindows(std::vector<uint64_t>& List);
void RootAutomatorTick();
void UpdateProcessTree();
// Adds to `tree` the processes started after the launch whose parent is a member.
void GrowProcessTree(std::map<uint32_t, uint64_t>& tree, const std::vector<uint32_t>* foreign);
bool IsInProcessTree(uint32_t ProcessId);
// Whether a process of the last run's tree, or one it started since, still runs.
bool IsUninstallerTreeRunning();
void CaptureWnd(uint64_t Handle);
void ReleaseWnd(uint64_t Handle);
void ReleaseProcess(uint32_t ProcessId);
bool IsProcessRunning(const TAutoProcess& info);
bool IsIgnoredWindow(const TWndInfo& info);

// Wizard clicking (WizardClicking.cpp).
void WndAutomatorTick(uint64_t Handle);
void AutomateWnd(uint64_t Handle);
void CollectChildControls(uint64_t Handle, std::vector<TCtrlInfo>& List);
TControlKind GetControlKind(uint32_t Style, TextView ClassName);
bool ContainsWholeWord(TextView Text, TextView Word);

// Process services (AutomationProcesses.cpp).
void KillBrowsers();
void MinimizeOtherWindows();
bool IsUninstallerRunning();
Text GetWindowProcessFileName(uint64_t Handle);
