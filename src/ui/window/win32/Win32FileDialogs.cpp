#include "ui/window/win32/Win32FileDialogs.h"

#include <algorithm>
#include <vector>

#include "ui/window/dialogs/FileFilter.h"
#include "ui/window/win32/Win32Gdi.h"
// After the Windows headers, which it needs.
#include <commdlg.h>

namespace ui::win32 {

namespace {

// Room for the longest path the system takes.
constexpr size_t kPathCapacity = 32768;

using SaveFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// Loaded at the first save rather than with the program: the library brings the
// printing spooler along, whose start under Wine asks for every printer.
SaveFileNameFunction SaveFileNameAsker() {
  static const SaveFileNameFunction asker = [] {
    HMODULE comdlg32 = LoadLibraryExW(L"comdlg32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (comdlg32 == nullptr) return SaveFileNameFunction{};
    return reinterpret_cast<SaveFileNameFunction>(
        reinterpret_cast<void*>(GetProcAddress(comdlg32, "GetSaveFileNameW")));
  }();
  return asker;
}

}  // namespace

bool Win32FileDialogs::ExecuteSave(SaveDialog& dialog) {
  const SaveFileNameFunction askSaveFileName = SaveFileNameAsker();
  if (askSaveFileName == nullptr) return false;
  std::vector<char16_t> path(kPathCapacity, 0);
  const Text& initial = dialog.FileName();
  std::copy_n(initial.begin(), std::min(initial.size(), kPathCapacity - 1), path.begin());
  const Text filters = SystemFilterList(ParseFileFilter(dialog.Filter()));

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = GetActiveWindow();
  ofn.lpstrFilter = filters.empty() ? nullptr : Wide(filters);
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = reinterpret_cast<wchar_t*>(path.data());
  ofn.nMaxFile = static_cast<DWORD>(kPathCapacity);
  ofn.lpstrInitialDir = dialog.InitialDir().empty() ? nullptr : Wide(dialog.InitialDir());
  ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  if (!askSaveFileName(&ofn)) return false;
  dialog.SetFileName(Text(path.data()));
  return true;
}

}  // namespace ui::win32
