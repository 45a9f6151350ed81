// The clipboard, the save dialog and taskbar progress of the window layer
// against the system under Wine on a (virtual) display.
#include <gtest/gtest.h>

#include "Win32WindowLayerFixture.h"
#include "ui/window/dialogs/SaveDialog.h"
#include "ui/window/shell/Clipboard.h"
#include "ui/window/shell/TaskbarProgress.h"

namespace {

using uitest::Win32WindowLayer;

TEST_F(Win32WindowLayer, ClipboardKeepsUnicodeTextOnTheSystemClipboard) {
  const Text text = u"\"Ünïcode Ltd\", \"\u4E2D\u6587 \U0001F600\"\r\n\"\", \"Second\"\r\n";
  ASSERT_TRUE(ui::CurrentClipboard().SetAsText(text));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_EQ(ui::CurrentClipboard().AsText(), text);
  ASSERT_TRUE(ui::CurrentClipboard().SetAsText(u""));
  EXPECT_EQ(ui::CurrentClipboard().AsText(), Text());
}

TEST_F(Win32WindowLayer, TaskbarProgressCallsNeverFail) {
  std::unique_ptr<ui::TaskbarProgress> taskbar = ui::CreateTaskbarProgress(*form);
  // A system without the shell's taskbar list gives no object, and the
  // program goes on without taskbar progress.
  if (taskbar == nullptr) GTEST_SKIP() << "no taskbar list here: no taskbar progress object";
  // The shown form's taskbar button takes every state and value.
  EXPECT_TRUE(taskbar->SetProgressState(ui::TTaskBarProgressState::Normal));
  EXPECT_TRUE(taskbar->SetProgressValue(83, 166));
  EXPECT_TRUE(taskbar->SetProgressState(ui::TTaskBarProgressState::Indeterminate));
  EXPECT_TRUE(taskbar->SetProgressState(ui::TTaskBarProgressState::None));
  taskbar.reset();

  // A window gone since answers no, without asking the shell about it.
  ui::Form other(nullptr);
  std::unique_ptr<ui::TaskbarProgress> orphan = ui::CreateTaskbarProgress(other);
  ASSERT_NE(orphan, nullptr);
  other.DestroyHandle();
  EXPECT_FALSE(orphan->SetProgressState(ui::TTaskBarProgressState::Normal));
  EXPECT_FALSE(orphan->SetProgressValue(1, 2));
}

// Fills in the open save dialog (or cancels it) from a thread timer.
struct SaveScript {
  Text Choice;  // empty: cancel
  bool Seen = false;
  int Ticks = 0;
};
SaveScript* g_save = nullptr;

BOOL CALLBACK FindSaveDialog(HWND window, LPARAM param) {
  wchar_t className[16]{};
  GetClassNameW(window, className, 16);
  if (IsWindowVisible(window) && std::wstring_view(className) == L"#32770") {
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK SaveScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  SaveScript& script = *g_save;
  ++script.Ticks;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindSaveDialog, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr || script.Seen) return;
  script.Seen = true;
  if (script.Choice.empty()) {
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return;
  }
  // The file name box: a combo box in the newer dialog, an edit in the older.
  constexpr int kFileNameCombo = 0x47C, kFileNameEdit = 0x480;
  const auto* name = reinterpret_cast<const wchar_t*>(script.Choice.c_str());
  if (!SetDlgItemTextW(dialog, kFileNameCombo, name)) SetDlgItemTextW(dialog, kFileNameEdit, name);
  PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

bool RunSaveDialog(ui::SaveDialog& dialog, SaveScript& script) {
  g_save = &script;
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, SaveScriptTick);
  const bool chosen = dialog.Execute();
  KillTimer(nullptr, timer);
  g_save = nullptr;
  return chosen;
}

TEST_F(Win32WindowLayer, SaveDialogAnswersTheFileChosenOrACancel) {
  wchar_t temp[MAX_PATH]{};
  ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
  const Text folder(reinterpret_cast<const char16_t*>(temp));
  ui::SaveDialog dialog(nullptr);
  dialog.SetFilter(u"csv|*.csv");
  dialog.SetInitialDir(folder);

  SaveScript choose;
  choose.Choice = folder + u"sweepnova-save-test.csv";
  const bool chosen = RunSaveDialog(dialog, choose);
  EXPECT_TRUE(choose.Seen);
  EXPECT_TRUE(chosen);
  // The system may spell the folder differently (short or long names); the file's own name stands.
  EXPECT_TRUE(dialog.FileName().ends_with(u"\\sweepnova-save-test.csv"));

  SaveScript cancel;
  EXPECT_FALSE(RunSaveDialog(dialog, cancel));
  EXPECT_TRUE(cancel.Seen);
}

}  // namespace
