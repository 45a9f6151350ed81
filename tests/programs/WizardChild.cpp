// An uninstaller-like wizard for the tests of the wizard automation:
//   WizardChild wizard RESULT    shows the wizard "Acme Tool Uninstall"; when
//                                it is finished, writes its outcome to the
//                                file RESULT and returns it;
//   WizardChild launcher RESULT  starts a copy of itself as the wizard, as
//                                uninstallers that copy themselves do, waits
//                                for it and returns its outcome;
//   WizardChild decoy            the same first page in another program,
//                                which returns 77 at the first click or key.
// Pages: 1 Back (disabled), Next, Cancel, left by the Enter key; 2 a box
// "Yes, remove my settings", Uninstall, Cancel; 3 a restart prompt with
// "Restart Now" and "Restart Later", left by Escape; 4 Finish. The outcome:
// 40, plus 1 when the box ended ticked, plus 100 when "Restart Now" was
// pressed; Cancel returns 2.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

enum : int { kBack = 100, kNext, kCancel, kBox, kUninstall, kRestartNow, kRestartLater, kFinish };

HWND gWindow = nullptr;
int gPage = 0;
bool gDecoy = false;
bool gBoxTicked = false;
bool gRestartNow = false;
const wchar_t* gResultFile = nullptr;

void Finish(int outcome) {
  if (gResultFile) {
    if (FILE* f = _wfopen(gResultFile, L"w")) {
      std::fprintf(f, "%d\n", outcome);
      std::fclose(f);
    }
  }
  PostQuitMessage(outcome);
}

void Add(const wchar_t* className, const wchar_t* text, DWORD style, int id, int y, bool enabled = true) {
  HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, y, 300, 24, gWindow,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  if (!enabled) EnableWindow(control, FALSE);
}

void ShowPage(int page) {
  for (HWND child = GetWindow(gWindow, GW_CHILD); child; child = GetWindow(gWindow, GW_CHILD)) DestroyWindow(child);
  gPage = page;
  switch (page) {
    case 1:
      Add(L"Static", L"Welcome to the Acme Tool uninstaller.", 0, 0, 10);
      Add(L"Button", L"< &Back", BS_PUSHBUTTON, kBack, 40, false);
      Add(L"Button", L"&Next >", BS_DEFPUSHBUTTON, kNext, 70);
      Add(L"Button", L"Cancel", BS_PUSHBUTTON, kCancel, 100);
      break;
    case 2:
      Add(L"Button", L"Yes, remove my settings", BS_AUTOCHECKBOX, kBox, 10);
      Add(L"Button", L"&Uninstall", BS_PUSHBUTTON, kUninstall, 40);
      Add(L"Button", L"Cancel", BS_PUSHBUTTON, kCancel, 70);
      break;
    case 3:
      Add(L"Static", L"You must restart your computer to complete the removal.", 0, 0, 10);
      Add(L"Button", L"Restart &Now", BS_PUSHBUTTON, kRestartNow, 40);
      Add(L"Button", L"Restart &Later", BS_PUSHBUTTON, kRestartLater, 70);
      break;
    default:
      Add(L"Static", L"Acme Tool has been removed.", 0, 0, 10);
      Add(L"Button", L"&Finish", BS_PUSHBUTTON, kFinish, 40);
      break;
  }
}

void Command(int id) {
  if (gDecoy) {
    PostQuitMessage(77);
    return;
  }
  switch (id) {
    case kCancel: Finish(2); break;
    case kUninstall:
      gBoxTicked = SendDlgItemMessageW(gWindow, kBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
      ShowPage(3);
      break;
    case kRestartNow: gRestartNow = true; break;
    case kFinish: Finish(40 + (gBoxTicked ? 1 : 0) + (gRestartNow ? 100 : 0)); break;
    default: break;
  }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(w) == BN_CLICKED) Command(LOWORD(w));
      return 0;
    case WM_KEYDOWN:
      if (gDecoy) {
        PostQuitMessage(77);
      } else if (w == VK_RETURN && gPage == 1) {
        ShowPage(2);
      } else if (w == VK_ESCAPE && gPage == 3) {
        ShowPage(4);
      }
      return 0;
    case WM_CLOSE: return 0;
    default: return DefWindowProcW(window, message, w, l);
  }
}

int RunWizard() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"SweepnovaWizardChild";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  if (!RegisterClassW(&windowClass)) return 3;
  gWindow = CreateWindowExW(0, windowClass.lpszClassName, L"Acme Tool Uninstall", WS_OVERLAPPED | WS_CAPTION, 40, 40,
                            340, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (!gWindow) return 4;
  ShowPage(1);
  ShowWindow(gWindow, SW_SHOWNOACTIVATE);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

int RunLauncher(const wchar_t* result) {
  wchar_t self[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return 5;
  std::wstring command = L"\"" + std::wstring(self) + L"\" wizard \"" + result + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return 6;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 7;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return static_cast<int>(code);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && wcscmp(argv[1], L"wizard") == 0) {
    gResultFile = argv[2];
    return RunWizard();
  }
  if (argc == 3 && wcscmp(argv[1], L"launcher") == 0) return RunLauncher(argv[2]);
  if (argc == 2 && wcscmp(argv[1], L"decoy") == 0) {
    gDecoy = true;
    return RunWizard();
  }
  return 1;
}
