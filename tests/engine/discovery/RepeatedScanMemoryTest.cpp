// Scans repeated on one machine keep no more memory than the first ones did:
// whatever the scan state keeps for the run must stop growing once it has seen
// the machine's programs.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

#include "engine/discovery/PassFixture.h"
#include "engine/discovery/scan/ScanDriver.h"
#include "support/EngineStart.h"
#include "support/SyntheticMachine.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SWEEPNOVA_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define SWEEPNOVA_ASAN 1
#endif

#if defined(SWEEPNOVA_ASAN)
// The sanitizer's runtime counts the bytes the program holds; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::optional<size_t> HeapInUse() {
#if defined(SWEEPNOVA_ASAN)
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return std::nullopt;
#endif
}

using RepeatedScanMemory = PassTest;

TEST_F(RepeatedScanMemory, TenScansOfOneMachineKeepNoMoreThanTheSecond) {
  if (!HeapInUse()) GTEST_SKIP() << "no heap figures on this platform";
  StartEngineAsTheProgramDoes();
  testsupport::BuildSyntheticMachine(m, {24, 2, 6});
  constexpr int kScans = 10;
  // The first scan builds what lives for the run (built-in sets, string trees).
  size_t afterSecond = 0;
  size_t afterLast = 0;
  for (int scan = 1; scan <= kScans; ++scan) {
    Main_InstalledApps_GenerateList(TScanMode::smNormal);
    ASSERT_GE(GLOB_AppList->size(), 24u);
    if (scan == 2) afterSecond = *HeapInUse();
    if (scan == kScans) afterLast = *HeapInUse();
  }
  // Slack for allocator bookkeeping and the few bytes a scan still leaves
  // behind (about 1.5 KiB); a kept list or memo that grows with each scan's
  // programs shows as eight scans' worth of it.
  constexpr size_t kSlack = 48 * 1024;
  EXPECT_LE(afterLast, afterSecond + kSlack) << "kept after scan 2: " << afterSecond << ", after scan 10: " << afterLast;
}

}  // namespace
