// A program for the tests to start, find and end:
//   ContractChild exit N        returns N at once;
//   ContractChild window TITLE  opens a top-level window of the class
//                               "SweepnovaContractChild" with that title and
//                               runs until it is ended.
// Its version resource and string table are fixtures too (ContractChild.rc).
#include <windows.h>

#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

int RunWindow(const wchar_t* title) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"SweepnovaContractChild";
  if (!RegisterClassW(&windowClass)) return 2;
  HWND window = CreateWindowExW(0, windowClass.lpszClassName, title, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, windowClass.hInstance, nullptr);
  if (!window) return 3;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && wcscmp(argv[1], L"exit") == 0) return _wtoi(argv[2]);
  if (argc == 3 && wcscmp(argv[1], L"window") == 0) return RunWindow(argv[2]);
  return 1;
}
