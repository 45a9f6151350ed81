#pragma once
// The program the removal tests take away ("Quillmark Notes", built by
// build-installers.sh), and the user's answers to the run's boxes.
#include <windows.h>

#include <cstdint>

#include "platform/Machine.h"

namespace e2e::quillmark {

inline constexpr uint32_t kInstallTimeoutMs = 120'000;
inline constexpr TextView kUninstallKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillmark Notes";
// Written by the uninstaller once its own work is done.
inline constexpr TextView kUninstalledMark = u"C:\\SweepnovaInstallers\\quillmark-uninstalled.txt";

// Answers the run's boxes as the user would: Yes to the confirmation, OK to the last message.
inline void CALLBACK AnswerRemovalBoxes(HWND, UINT, UINT_PTR, DWORD) {
  if (HWND box = FindWindowW(L"SweepnovaWindow", L"Confirm"); box != nullptr && IsWindowVisible(box))
    PostMessageW(box, WM_KEYDOWN, 'Y', 0);
  if (HWND box = FindWindowW(L"SweepnovaWindow", L"Information"); box != nullptr && IsWindowVisible(box))
    PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
}

inline bool KeyThere(platform::RegRoot root, TextView key) {
  return platform::Current().registry().KeyExists(root, key, platform::RegView::Key64) == platform::Status::Ok;
}

}  // namespace e2e::quillmark
