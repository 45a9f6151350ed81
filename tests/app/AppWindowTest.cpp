// The program itself on a (virtual) display: it starts, shows its main window
// with the scan's wait panel and then the list of what the scan found, in the
// light and the dark scheme at 100 % and 200 % density, a second start is refused, and Shift+Escape, the close button and the system's close
// request end it. Each run uses its own copy of the program, whose settings
// file beside it chooses the scheme.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Scheme {
  const char* Name;
  int DarkMode;           // the "DarkMode" setting
  COLORREF TitleBar;      // the own title bar
  COLORREF Background;    // the wait panel
  COLORREF Dots;          // the wait animation's brightest dot
  COLORREF SkipBorder;    // the "Skip analysis" button's outline
  COLORREF List;          // the list's own colour between its rows
};

const Scheme kLight{"light", 3, RGB(0x55, 0x69, 0x91), RGB(0xFF, 0xFF, 0xFF), RGB(0x28, 0xA0, 0xFF), RGB(0xC0, 0xC0, 0xC0),
                    RGB(0xF3, 0xF3, 0xF3)};
const Scheme kDark{"dark", 2, RGB(0x18, 0x1F, 0x2A), RGB(0x18, 0x1F, 0x2A), RGB(0xFF, 0x7A, 0x54), RGB(0xFF, 0xFF, 0xFF),
                   RGB(0x0E, 0x15, 0x20)};

bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The program under test, copied into the test run's prefix.
fs::path ProgramPath() {
  const char* exe = std::getenv("SWEEPNOVA_EXE");
  return exe != nullptr ? fs::path(exe) : fs::path();
}

// What the screen shows inside a window, taken once. One thread.
class ScreenShot {
 public:
  explicit ScreenShot(const RECT& r) : FRect(r) {
    HDC screen = GetDC(nullptr);
    FDC = CreateCompatibleDC(screen);
    FBitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
    FOld = SelectObject(FDC, FBitmap);
    BitBlt(FDC, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  ~ScreenShot() {
    SelectObject(FDC, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FDC);
  }
  int Width() const { return FRect.right - FRect.left; }
  int Height() const { return FRect.bottom - FRect.top; }
  COLORREF At(int x, int y) const { return GetPixel(FDC, x, y); }
  // Pixels near `color` in the window's rectangle [x0, x1) × [y0, y1).
  int Count(int x0, int y0, int x1, int y1, COLORREF color, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += Near(At(x, y), color, tolerance) ? 1 : 0;
    }
    return n;
  }

 private:
  RECT FRect;
  HDC FDC;
  HBITMAP FBitmap;
  HGDIOBJ FOld;
};

class AppWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path program = ProgramPath();
    ASSERT_FALSE(program.empty()) << "SWEEPNOVA_EXE names the program";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    FFolder = fs::path(temp) / ("sweepnova-app-" + std::to_string(GetCurrentProcessId()) + "-" +
                                std::to_string(++FRuns));
    fs::create_directories(FFolder);
    ASSERT_TRUE(CopyFileW(program.wstring().c_str(), (FFolder / "Sweepnova.exe").wstring().c_str(), FALSE))
        << program.string() << " error " << GetLastError();
  }
  void TearDown() override {
    for (PROCESS_INFORMATION& pi : FStarted) {
      if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 1);
      WaitForSingleObject(pi.hProcess, 5000);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    }
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
  }

  void WriteSettings(int darkMode) {
    std::ofstream out(FFolder / "Sweepnova.dat", std::ios::binary);
    out << "[Settings]\r\nDarkMode=" << darkMode << "\r\n";
  }

  PROCESS_INFORMATION Start() {
    std::wstring line = L"\"" + (FFolder / "Sweepnova.exe").wstring() + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    EXPECT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, FFolder.wstring().c_str(),
                               &si, &pi));
    FStarted.push_back(pi);
    return pi;
  }

  static bool WaitFor(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done()) {
      if (GetTickCount() - start > ms) return false;
      Sleep(50);
    }
    return true;
  }

  struct WindowSearch {
    DWORD Pid;
    HWND Found;
  };
  static BOOL CALLBACK MatchWindow(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<WindowSearch*>(p);
    DWORD owner = 0;
    GetWindowThreadProcessId(w, &owner);
    wchar_t title[64] = {};
    GetWindowTextW(w, title, 64);
    if (owner == s->Pid && IsWindowVisible(w) && std::wstring(title) == L"Sweepnova") {
      s->Found = w;
      return FALSE;
    }
    return TRUE;
  }
  // The visible top-level window titled "Sweepnova" of process `pid`.
  static HWND MainWindowOf(DWORD pid) {
    WindowSearch search{pid, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
  }

  // `settleMs`: until the wait animation runs, the window may still be building.
  HWND WaitForWindow(const PROCESS_INFORMATION& pi, DWORD settleMs = 1500) {
    HWND window = nullptr;
    WaitFor([&] { return (window = MainWindowOf(pi.dwProcessId)) != nullptr; }, 30000);
    Sleep(settleMs);
    return window;
  }

  static bool Ends(const PROCESS_INFORMATION& pi, DWORD ms, DWORD* code = nullptr) {
    if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) return false;
    if (code != nullptr) GetExitCodeProcess(pi.hProcess, code);
    return true;
  }

  // The title bar at pixels a user would look at.
  static void ExpectTitleBar(const ScreenShot& shot, const Scheme& scheme, int titleHeight) {
    const int w = shot.Width();
    EXPECT_TRUE(Near(shot.At(w / 3, titleHeight / 2), scheme.TitleBar, 8)) << "title bar";
    EXPECT_TRUE(Near(shot.At(w / 3, titleHeight - 3), scheme.TitleBar, 8)) << "title bar height";
  }
  // While it scans, the small logo sits where the list's menu button comes later:
  // the badge's blue and teal, unlike the bar.
  static bool ShowsSmallLogo(const ScreenShot& shot, int titleHeight) {
    return shot.Count(0, 0, titleHeight, titleHeight, RGB(0x2F, 0x7B, 0xF5), 70) > titleHeight * titleHeight / 8;
  }
  // The wait panel with its animation and the "Skip analysis" button.
  static bool ShowsWaitPanel(const ScreenShot& shot, const Scheme& scheme, int titleHeight) {
    const int w = shot.Width(), h = shot.Height();
    return Near(shot.At(w / 10, h / 2), scheme.Background, 8) &&
           shot.Count(w / 3, titleHeight, 2 * w / 3, h, scheme.Dots, 24) > 20 &&
           shot.Count(w / 4, h / 3, 3 * w / 4, h, scheme.SkipBorder, 8) > 100;
  }
  // The list: its own colour shows in the middle, at least between its rows (the
  // prefix may hold a few programs, whose rows then cover most of it). Neither
  // the wait panel nor the title bar has that colour.
  static bool ShowsList(const ScreenShot& shot, const Scheme& scheme) {
    const int w = shot.Width(), h = shot.Height();
    return shot.Count(w / 4, h / 3, 3 * w / 4, 2 * h / 3, scheme.List, 3) > w * h / 200;
  }
  static RECT BoundsOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }
  // From the window's first paint: the wait panel while it scans, then the
  // list; both under the title bar. The scan of the test prefix takes seconds.
  static void ExpectScanThenList(HWND window, const Scheme& scheme, int titleHeight) {
    bool sawWait = false, sawList = false;
    WaitFor(
        [&] {
          ScreenShot shot(BoundsOf(window));
          sawWait = sawWait || (ShowsWaitPanel(shot, scheme, titleHeight) && ShowsSmallLogo(shot, titleHeight));
          sawList = ShowsList(shot, scheme);
          return sawList;
        },
        180000);
    EXPECT_TRUE(sawWait) << "wait panel during the scan";
    ASSERT_TRUE(sawList) << "list after the scan";
    // Painted in full once the list shows.
    Sleep(500);
    ScreenShot shot(BoundsOf(window));
    ExpectTitleBar(shot, scheme, titleHeight);
    EXPECT_TRUE(ShowsList(shot, scheme));
  }

  fs::path FFolder;
  std::vector<PROCESS_INFORMATION> FStarted;
  static inline int FRuns = 0;
};

TEST_F(AppWindow, ShowsItsMainWindowInBothSchemesAndASecondStartIsRefused) {
  for (const Scheme* scheme : {&kLight, &kDark}) {
    SCOPED_TRACE(scheme->Name);
    WriteSettings(scheme->DarkMode);
    PROCESS_INFORMATION first = Start();
    HWND window = WaitForWindow(first, 0);
    ASSERT_NE(window, nullptr);
    ExpectScanThenList(window, *scheme, 32);
    // Resized, it lays itself out again: bar and list follow.
    SetWindowPos(window, nullptr, 60, 40, 1100, 720, SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT resized = BoundsOf(window);
    EXPECT_EQ(resized.right - resized.left, 1100);
    // The repaint after the resize takes longer on a loaded machine: wait for it.
    EXPECT_TRUE(WaitFor([&] { return ShowsList(ScreenShot(BoundsOf(window)), *scheme); }, 15000));
    ScreenShot shot(BoundsOf(window));
    ExpectTitleBar(shot, *scheme, 32);

    // A second start ends at once, without a window of its own.
    PROCESS_INFORMATION second = Start();
    DWORD code = 1;
    EXPECT_TRUE(Ends(second, 20000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(MainWindowOf(second.dwProcessId), nullptr);
    EXPECT_FALSE(Ends(first, 0));

    // The system's close request ends the first.
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(first, 20000));
  }
}

TEST_F(AppWindow, ShiftEscapeAndTheCloseButtonEndTheProgram) {
  WriteSettings(kLight.DarkMode);
  {
    PROCESS_INFORMATION pi = Start();
    HWND window = WaitForWindow(pi);
    ASSERT_NE(window, nullptr);
    // A plain Escape while the scan's wait panel shows ends nothing.
    SetForegroundWindow(window);
    INPUT esc[2] = {};
    esc[0].type = esc[1].type = INPUT_KEYBOARD;
    esc[0].ki.wVk = esc[1].ki.wVk = VK_ESCAPE;
    esc[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, esc, sizeof(INPUT));
    EXPECT_FALSE(Ends(pi, 1500));
    INPUT shiftEsc[4] = {};
    for (INPUT& in : shiftEsc) in.type = INPUT_KEYBOARD;
    shiftEsc[0].ki.wVk = shiftEsc[3].ki.wVk = VK_SHIFT;
    shiftEsc[1].ki.wVk = shiftEsc[2].ki.wVk = VK_ESCAPE;
    shiftEsc[2].ki.dwFlags = shiftEsc[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SetForegroundWindow(window);
    SendInput(4, shiftEsc, sizeof(INPUT));
    EXPECT_TRUE(Ends(pi, 20000)) << "Shift+Escape";
  }
  {
    PROCESS_INFORMATION pi = Start();
    HWND window = WaitForWindow(pi);
    ASSERT_NE(window, nullptr);
    // The close button is the title bar's rightmost, 46 pixels wide.
    RECT r{};
    GetWindowRect(window, &r);
    POINT at{r.right - 20, r.top + 12};
    HWND bar = WindowFromPoint(at);
    ASSERT_NE(bar, nullptr);
    ScreenToClient(bar, &at);
    PostMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(Ends(pi, 20000)) << "close button";
  }
}

// Run by run-at-density.sh in a prefix of its own whose system density is
// 192 pixels per inch (Wine reads it when its server starts).
TEST_F(AppWindow, ShowsItsMainWindowAtDoubleDensity) {
  const char* density = std::getenv("SWEEPNOVA_DENSITY");
  if (density == nullptr) GTEST_SKIP() << "needs a prefix at double density";
  for (const Scheme* scheme : {&kLight, &kDark}) {
    SCOPED_TRACE(scheme->Name);
    WriteSettings(scheme->DarkMode);
    PROCESS_INFORMATION pi = Start();
    HWND window = WaitForWindow(pi, 0);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    const int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(window, dc);
    ASSERT_EQ(ppi, std::atoi(density));
    ExpectScanThenList(window, *scheme, 64);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Ends(pi, 20000));
  }
}

}  // namespace
