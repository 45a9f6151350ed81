#pragma once
// The system's save dialog, as the platform's save dialog component: a filter,
// the folder it opens in and the file name chosen. Execute runs it through the
// installed file dialogs; natively there are none and it answers "cancelled".
// The dialog asks nothing about existing files: callers ask themselves.
// User-interface thread only.
#include "foundation/text/Text.h"
#include "ui/window/core/Component.h"

namespace ui {

class SaveDialog : public Component {
 public:
  explicit SaveDialog(Component* owner) : Component(owner) {}

  const Text& Filter() const { return FFilter; }
  void SetFilter(TextView value) { FFilter = Text(value); }
  const Text& InitialDir() const { return FInitialDir; }
  void SetInitialDir(TextView value) { FInitialDir = Text(value); }
  // Shown at the start, and the full path chosen after Execute.
  const Text& FileName() const { return FFileName; }
  void SetFileName(TextView value) { FFileName = Text(value); }

  // Answers whether the user chose a file (FileName holds it then).
  bool Execute();

 private:
  Text FFilter;
  Text FInitialDir;
  Text FFileName;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Shows `dialog` modally; on a choice stores its file name and answers true.
  virtual bool ExecuteSave(SaveDialog& dialog) = 0;
};

// Installs `dialogs` (not owned) and answers the previous ones.
FileDialogs* SetFileDialogs(FileDialogs* dialogs);

}  // namespace ui
