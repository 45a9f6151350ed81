// The top-level window list of the automation's every tick: a window that
// stays is listed each time, while other windows come and go around it.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/Machine.h"

namespace {

constexpr wchar_t kClass[] = L"SweepnovaTopWindowsTest";

void RegisterTestClass() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClass;
  RegisterClassW(&windowClass);
}

HWND NewTopWindow() {
  return CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TEST(TopWindows, AWindowThatStaysIsListedWhileOthersComeAndGoAboveIt) {
  RegisterTestClass();
  HWND stays = NewTopWindow();
  ASSERT_NE(stays, nullptr);
  const uint64_t handle = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(stays));

  // Each new window goes to the top of the order, above the one that stays.
  std::atomic<bool> stop{false};
  std::thread churn([&stop] {
    while (!stop) {
      HWND window = NewTopWindow();
      if (window) DestroyWindow(window);
    }
  });
  int missed = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<platform::TopWindow> windows;
    ASSERT_EQ(platform::Current().topWindows().Enumerate(65536, windows), platform::Status::Ok);
    if (std::none_of(windows.begin(), windows.end(), [handle](const platform::TopWindow& w) { return w.handle == handle; }))
      ++missed;
  }
  stop = true;
  churn.join();
  DestroyWindow(stays);
  EXPECT_EQ(missed, 0);
}

}  // namespace
#endif
