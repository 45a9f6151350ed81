/*
 * Keeps the set of captured windows and processes in step with what the uninstaller's process tree
 * has open. On a root tick the tree grows first, then vanished windows are released, new ones
 * captured, and ended processes dropped with the windows they still have. The records live in
 * GLOB_Automator, and a captured window owns a timer that must be stopped when its record goes.
 * After a run, the kept LastTree answers whether the uninstaller is still at work.
 */
#include <algorithm>
#include <set>
#include <string>

#include "platform/Machine.h"
#include "removal/automation/Automator.h"
#include "removal/automation/AutomationSupport.h"

namespace {


bool ListsProcess(const std::vector<uint32_t>* list, uint32_t id) {
  return list && std::find(list->begin(), list->end(), id) != list->end();
}

}  // namespace

// Appends to the list without clearing it, unlike SnapshotTopWindows. An empty snapshot counts as
// a failure, since at least the calling process must be in it.
void SnapshotProcessIDs(std::vector<uint32_t>& List) {
  std::vector<platform::ProcessSnapshotEntry> entries;
  if (platform::Current().processes().Snapshot(entries) != platform::Status::Ok || entries.empty())
    RaiseAutomationError(u"The process snapshot cannot be read.");
  for (auto& e : entries) List.push_back(e.id);
}

void SnapshotTopWindows(std::vector<uint64_t>& List) {
  List.clear();
  std::vector<platform::TopWindow> windows;
  if (platform::Current().topWindows().Enumerate(65536, windows) != platform::Status::Ok)
    RaiseAutomationError(u"The top-level windows cannot be listed.");
  // A handle listed twice is kept at its first place, so the order of the enumeration survives.
  std::set<uint64_t> seen;
  for (auto& w : windows)
    if (seen.insert(w.handle).second) List.push_back(w.handle);
}

void UpdateProcessTree() {
  TAutomator& a = GLOB_Automator;
  if (a.TreeProcesses) GrowProcessTree(*a.TreeProcesses, a.ForeignProcesses.get());
}

// Members are added and never removed, so an ended parent still vouches for its children. A failed
// snapshot leaves the tree as it was.
void GrowProcessTree(std::map<uint32_t, uint64_t>& tree, const std::vector<uint32_t>* foreign) {
  TAutomator& a = GLOB_Automator;
  platform::Processes& processes = platform::Current().processes();
  std::vector<platform::ProcessSnapshotEntry> entries;
  if (processes.Snapshot(entries) != platform::Status::Ok) return;
  // A child joins when its parent is a member and it started after its parent
  // and after the launch; a member's id that now names a younger process was
  // reused, so its children are not ours. Repeated until nothing joins, as
  // the snapshot lists children before parents at times.
  for (bool joined = true; joined;) {
    joined = false;
    // With 10 in the tree and a snapshot listing 30 (parent 20) before 20 (parent 10), the first
    // pass adds 20, the second adds 30 and the third adds nothing and ends the loop.
    for (auto& e : entries) {
      // An id of the list taken before the launch may have been reused since
      // (Wine reuses ids at once): the start time decides, the list only
      // when the launch's start time is unknown.
      if (tree.count(e.id) || (a.LaunchTime == 0 && ListsProcess(foreign, e.id))) continue;
      auto parent = tree.find(e.parentId);
      if (parent == tree.end()) continue;
      uint64_t parentNow = 0;
      // A parent whose start time can't be read, for example because it has exited, does not bar
      // the child: a launcher may start a copy of itself and quit. A stored time of 0 means
      // unknown and matches any.
      if (processes.CreationTime(e.parentId, parentNow) == platform::Status::Ok && parent->second != 0 &&
          parentNow != parent->second)
        continue;
      uint64_t started = 0;
      // Without a start time the child can't be placed, so it stays out for now and is asked again
      // in a later pass or call.
      if (processes.CreationTime(e.id, started) != platform::Status::Ok) continue;
      // Equal times pass. With the launch at 100 and the parent at 120, a child started at 110 is
      // refused and one started at 120 joins.
      if (started < a.LaunchTime || started < parent->second) continue;
      tree[e.id] = started;
      AutomationLog(u"Process tree: #" + AutomationNumber(e.id) + u" of #" + AutomationNumber(e.parentId));
      joined = true;
    }
  }
}

// The tree is grown before it is searched, so a process started after the run ended is found too.
// A member that can't be opened counts as not running.
bool IsUninstallerTreeRunning() {
  TAutomator& a = GLOB_Automator;
  if (a.LastTree.empty()) return false;
  GrowProcessTree(a.LastTree, nullptr);
  platform::Processes& processes = platform::Current().processes();
  for (const auto& [id, started] : a.LastTree) {
    uint64_t now = 0;
    // A reused id names another process.
    if (processes.CreationTime(id, now) != platform::Status::Ok || (started != 0 && now != started)) continue;
    platform::Status status = platform::Status::Failed;
    const std::shared_ptr<platform::ProcessHandle> process = processes.Open(id, status);
    // An ended process can still be opened while someone holds a handle to it; a wait of zero that
    // times out shows that it really runs.
    if (process && process->Wait(0) == platform::WaitResult::TimedOut) return true;
  }
  return false;
}

// The start time is read again on each call, so a member's id that passed to another process no
// longer counts. A stored time of 0 accepts the id alone.
bool IsInProcessTree(uint32_t ProcessId) {
  TAutomator& a = GLOB_Automator;
  if (!a.TreeProcesses) return false;
  auto member = a.TreeProcesses->find(ProcessId);
  if (member == a.TreeProcesses->end()) return false;
  uint64_t started = 0;
  if (platform::Current().processes().CreationTime(ProcessId, started) != platform::Status::Ok) return false;
  return member->second == 0 || started == member->second;
}

void RootAutomatorTick() {
  TAutomator& a = GLOB_Automator;
  AutomationLog(u"ROOT automator start");
  // Must come before the captures below, because CaptureWnd refuses windows of processes that have
  // not joined the tree yet.
  UpdateProcessTree();
  std::vector<uint64_t> top;
  // Raises when the listing fails, which ends the tick before an empty list could pass for every
  // captured window being gone.
  SnapshotTopWindows(top);
  std::vector<uint64_t> fresh;
  const std::set<uint64_t> foreign(a.ForeignWindows ? a.ForeignWindows->begin() : top.end(),
                                   a.ForeignWindows ? a.ForeignWindows->end() : top.end());
  for (uint64_t h : top)
    if (!foreign.count(h)) fresh.push_back(h);
  const std::set<uint64_t> freshSet(fresh.begin(), fresh.end());
  // Handles are gathered first and released afterwards, because ReleaseWnd erases from the map
  // that is walked here.
  std::vector<uint64_t> gone;
  if (a.AutoWindows)
    for (auto& [handle, info] : *a.AutoWindows)
      if (!freshSet.count(handle)) gone.push_back(handle);
  for (uint64_t h : gone) ReleaseWnd(h);
  // A window that CaptureWnd turned down is not recorded, so it is offered again on the next tick
  // and can be taken once its process has joined the tree.
  for (uint64_t h : fresh)
    if (a.AutoWindows && !a.AutoWindows->count(h)) CaptureWnd(h);
  std::vector<uint32_t> ended;
  if (a.AutoProcesses)
    for (auto& [id, info] : *a.AutoProcesses)
      if (!IsProcessRunning(info)) ended.push_back(id);
  for (uint32_t id : ended) ReleaseProcess(id);
  AutomationLog(u"ROOT automator OK");
}

// A record without a handle is opened by its id just for this check, and a failed open counts as
// ended. A wait that fails outright raises instead of guessing.
bool IsProcessRunning(const TAutoProcess& info) {
  std::shared_ptr<platform::ProcessHandle> process = info.Process;
  if (!process) {
    platform::Status status = platform::Status::Failed;
    process = platform::Current().processes().Open(info.ProcessId, status);
    if (!process) return false;
  }
  switch (process->Wait(0)) {
    case platform::WaitResult::Exited: return false;
    case platform::WaitResult::TimedOut: return true;
    default: RaiseAutomationError(u"A process cannot be waited for.");
  }
}

bool IsIgnoredWindow(const TWndInfo& info) { return info.Caption == u"Default IME"; }

void CaptureWnd(uint64_t Handle) {
  TAutomator& a = GLOB_Automator;
  platform::Machine& m = platform::Current();
  if (!m.windowControls().IsWindow(Handle)) return;
  try {
    platform::TopWindow window;
    if (m.windowControls().Describe(Handle, window) != platform::Status::Ok) return;
    TWndInfo info{Handle, window.processId, window.threadId, 0, window.text, window.className};
    if (IsIgnoredWindow(info)) return;
    if (info.idThread == 0) return;
    // Only the uninstaller's own process tree: a program the user starts
    // meanwhile keeps its dialogs to itself. A process that ran before the
    // launch is never in it, whatever its id.
    if (!IsInProcessTree(info.idProcess)) return;
    if (!a.AutoProcesses || !a.AutoWindows) return;
    // An existing record is left alone, since overwriting it would drop the handle that the
    // launched process came with.
    if (!a.AutoProcesses->count(info.idProcess)) {
      (*a.AutoProcesses)[info.idProcess] = TAutoProcess{nullptr, info.idProcess};
      AutomationLog(u"Capturing PID #" + AutomationNumber(info.idProcess));
    }
    // The timer starts before the window is recorded. If it fails, the error is logged below, the
    // window stays unrecorded and the next root tick tries it again.
    if (m.timerLoop().StartTimer(Handle, static_cast<uint32_t>(a.CtrlSearchInterval)) != platform::Status::Ok)
      RaiseAutomationError(u"The window's timer cannot be started.");
    // The timer goes by the window's handle; ReleaseWnd stops it through this field.
    info.idTimer = Handle;
    (*a.AutoWindows)[Handle] = info;
    if (a.HideWindows) (void)m.windowControls().MoveBelowScreen(Handle);  // a window that stays is still automated
    AutomationLog(u"Capturing wnd 0x" + AutomationNumber(Handle) + u" [" + info.Caption + u" / " + info.ClassName + u"] in pid #" +
                  AutomationNumber(info.idProcess));
  } catch (const EAutomationError& error) {
    const std::string what = error.what();
    AutomationLog(u"CaptureWnd Exception: " + Text(what.begin(), what.end()));
  }
}

// Swallows every exception, so that one failing window does not break off the loops that release
// several.
void ReleaseWnd(uint64_t Handle) {
  TAutomator& a = GLOB_Automator;
  if (!a.AutoWindows) {
    AutomationLog(u"ReleaseWnd EXIT");
    return;
  }
  try {
    auto it = a.AutoWindows->find(Handle);
    if (it == a.AutoWindows->end()) {
      AutomationLog(u"FOREIGN WND 0x" + AutomationNumber(Handle) + u" @ ReleaseWnd");
      return;
    }
    AutomationLog(u"Releasing wnd 0x" + AutomationNumber(Handle) + u" [" + it->second.Caption + u"]");
    // Stopped before the erase, which destroys the record holding the timer's id.
    platform::Current().timerLoop().StopTimer(it->second.idTimer);
    a.AutoWindows->erase(it);
  } catch (...) {
  }
}

// Windows go before the process record, so no captured window is left without its process. An id
// that is not recorded is logged, and the erase then does nothing.
void ReleaseProcess(uint32_t ProcessId) {
  TAutomator& a = GLOB_Automator;
  AutomationLog(u"Releasing process #" + AutomationNumber(ProcessId));
  std::vector<uint64_t> windows;
  if (a.AutoWindows)
    for (auto& [handle, info] : *a.AutoWindows)
      if (info.idProcess == ProcessId) windows.push_back(handle);
  for (uint64_t h : windows) ReleaseWnd(h);
  if (!a.AutoProcesses) return;
  if (!a.AutoProcesses->count(ProcessId)) AutomationLog(u"FOREIGN PID #" + AutomationNumber(ProcessId) + u" @ ReleaseProcess");
  a.AutoProcesses->erase(ProcessId);  // closes its handle, if it has one
}
