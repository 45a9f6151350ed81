/*
 * Turns failed checks into a composed text and counters held in one shared state. AssertEx filters
 * the failures and passes the rest to ReportLocked, which sets the unit up on first use. g_lock
 * isn't recursive, so the functions ending in Locked rely on their caller holding it.
 */
#include "foundation/runtime/AssertUnit.h"

#include <mutex>

#include "foundation/runtime/CriticalSectionEx.h"
#include "foundation/text/TextShaping.h"
#include "foundation/runtime/ThreadHelper.h"
#include "platform/Machine.h"

TThreadHelper* GLOB_ThreadHelper = nullptr;
TCriticalSectionEx* GLOB_AssertLock = nullptr;

namespace {

constexpr int32_t kMaxCountedFailures = 20;
constexpr uint64_t kReportInterval = 5000;

std::mutex g_lock;  // guards g_state and the first report's set-up
TAssertUnitState g_state;

void SetUpLocked() {
  if (g_state.setUp) return;
  g_state.setUp = true;
  // Survives a reset by InitAssertUnitGlobals, so a later set-up keeps the existing lock.
  if (GLOB_AssertLock == nullptr) GLOB_AssertLock = new TCriticalSectionEx();
  g_state.lastReportTick = 0;
  g_state.failureCount = 0;
}

void ReportLocked(TextView desc) {
  SetUpLocked();
  const Text trimmed = Trim(desc);
  // The report goes nowhere: it is composed, not shown, logged or written.
  g_state.lastReport = Text(u"AssertEx FAILED! Desc: ") + (trimmed.empty() ? Text(u"(none)") : trimmed);
  ++g_state.reports;
  const uint64_t now = platform::Current().clock().TickCount64();
  if (platform::Current().debugger().IsAttached() || g_state.lastReportTick == 0 || now - g_state.lastReportTick >= kReportInterval)
    g_state.lastReportTick = now;
}

}  // namespace

void InitAssertUnitGlobals() {
  std::lock_guard guard(g_lock);
  g_state = TAssertUnitState{};
  delete GLOB_ThreadHelper;
  GLOB_ThreadHelper = new TThreadHelper();
}

void InitAssertUnit() {
  std::lock_guard guard(g_lock);
  SetUpLocked();
}

void AssertEx(bool condition, TextView desc) {
  if (condition) return;
  const bool debugger = platform::Current().debugger().IsAttached();
  std::lock_guard guard(g_lock);
  // Tested before counting: at 20 one more failure passes and makes it 21, after which failures
  // return here unless a debugger is attached.
  if (!debugger && g_state.failureCount > kMaxCountedFailures) return;
  ++g_state.failureCount;
  // Only a direct repeat is dropped, after being counted: A, B, A still composes the second A.
  if (!debugger && desc == g_state.lastDesc) return;
  g_state.lastDesc = Text(desc);
  ReportLocked(desc);
}

TAssertUnitState AssertUnitState() {
  std::lock_guard guard(g_lock);
  return g_state;
}
