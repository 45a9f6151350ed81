#include "foundation/runtime/Win64bitDetector.h"

#include <mutex>

#include "platform/Machine.h"

std::atomic<int32_t> GLOB_IsWow64State{-1};

namespace {

std::mutex g_switchesLock;
bool g_switchesAsked = false;  // both under g_switchesLock
bool g_switchesFound = false;

// The state a thread's outermost switch-off saved, and how deep it is nested.
struct RedirectionNesting {
  int depth = 0;
  bool switched = false;
  void* oldValue = nullptr;
};
thread_local RedirectionNesting t_nesting;

platform::Wow64& Wow64() { return platform::Current().wow64(); }

// Looked up once the process is known to run under WOW64, also when the first
// ask at start-up failed: otherwise redirection would stay on for good and
// the 32-bit twin would be tested and deleted in place of the real folder.
bool SwitchesFound() {
  std::lock_guard guard(g_switchesLock);
  if (!g_switchesAsked && GLOB_IsWow64State == 1) {
    g_switchesAsked = true;
    g_switchesFound = Wow64().HasRedirectionSwitches();
  }
  return g_switchesFound;
}

}  // namespace

void InitFsRedirectionApi() {
  GLOB_IsWow64State = -1;
  {
    std::lock_guard guard(g_switchesLock);
    g_switchesAsked = false;
    g_switchesFound = false;
  }
  if (IsWindows64Bit()) SwitchesFound();
}

bool IsWindows64Bit() {
  if (GLOB_IsWow64State >= 0) return GLOB_IsWow64State == 1;
  switch (Wow64().IsWow64Process()) {
    case platform::Wow64Answer::Failed:
      return false;  // not settled: the next call asks again
    case platform::Wow64Answer::Yes:
      GLOB_IsWow64State = 1;
      return true;
    case platform::Wow64Answer::Missing:
    case platform::Wow64Answer::No:
      break;
  }
  GLOB_IsWow64State = 0;
  return false;
}

void DisableFsRedirection() {
  if (t_nesting.depth++ > 0) return;
  // A refused switch-off leaves nothing to switch back.
  if (IsWindows64Bit() && SwitchesFound()) t_nesting.switched = Wow64().DisableFsRedirection(t_nesting.oldValue);
}

void RevertFsRedirection() {
  if (t_nesting.depth == 0 || --t_nesting.depth > 0) return;
  if (t_nesting.switched) Wow64().RevertFsRedirection(t_nesting.oldValue);
  t_nesting.switched = false;
  t_nesting.oldValue = nullptr;
}

bool FsRedirectionOffHere() { return t_nesting.switched; }
