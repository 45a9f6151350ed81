/*
 * Hands a save dialog to the installed file dialogs; with none installed, Execute answers false.
 */
#include "ui/window/dialogs/SaveDialog.h"

namespace ui {

namespace {
FileDialogs* g_dialogs = nullptr;
}

bool SaveDialog::Execute() { return g_dialogs != nullptr && g_dialogs->ExecuteSave(*this); }

FileDialogs* SetFileDialogs(FileDialogs* dialogs) {
  FileDialogs* previous = g_dialogs;
  g_dialogs = dialogs;
  return previous;
}

}  // namespace ui
