#pragma once
// What the data review dialog's model asks of its window: the memo, message
// boxes and the save dialog, the settings file, the translation and the main
// window. The form implements it over its controls; tests over plain fields.
#include <cstdint>
#include <optional>
#include <span>

#include "foundation/text/Text.h"

class TShowDataHost {
 public:
  virtual ~TShowDataHost() = default;

  // The memo: emptied, added to as one block (the memo ends every addition
  // with a line break of its own), read as it stands, made read-only or not.
  virtual void Memo_Clear() = 0;
  virtual void Memo_AddBlock(TextView block) = 0;
  virtual Text Memo_Text() = 0;
  virtual void Memo_SetReadOnly(bool readOnly) = 0;
  // The whole text replaced at once, the window updated once.
  virtual void Memo_SetText(TextView text) = 0;
  // The caret at the start, nothing selected.
  virtual void Memo_CaretToStart() = 0;
  // Scrolled back to the first line, the caret at the start.
  virtual void Memo_ScrollHome() = 0;
  // The selection stays visible while the memo lacks the focus.
  virtual void Memo_KeepSelectionVisible() = 0;
  virtual void Memo_ScrollLineDown() = 0;

  // Whether the dialog is shown.
  virtual bool Dialog_Visible() = 0;
  // The search box: its text as typed, and the focus with the caret after its
  // end when it can take it (any failure of this is the host's to swallow).
  virtual Text Search_Text() = 0;
  virtual void Search_Focus() = 0;
  // The search timer (700 ms). Switching it on while it is on keeps its interval.
  virtual void SearchTimer_SetEnabled(bool enabled) = 0;

  // A question with Yes, No and Cancel, Cancel the default: true for Yes only.
  virtual bool Confirm(TextView question) = 0;
  virtual void ShowMessage(TextView message) = 0;
  virtual void ShowError(TextView message) = 0;
  // The save dialog with its one filter for text files; nothing when cancelled.
  virtual std::optional<Text> AskSaveFileName() = 0;

  // An integer setting of the settings file, `fallback` when missing or not a number.
  virtual int32_t Setting_Load(TextView name, int32_t fallback) = 0;
  // The loaded language's text of `key`, "{1}".. replaced by `args` unquoted.
  virtual Text Translate(TextView english, TextView key, std::span<const Text> args = {}) = 0;

  // The main window: whether every unselected program's publisher is
  // unrelated to `publisher`, a size in KB as the list shows it, and its header label.
  virtual bool AreAllSoftwareFromPublisherSelected(TextView publisher) = 0;
  virtual Text FormatFilesize(int64_t sizeKB) = 0;
  virtual void SetFormDesc(TextView text) = 0;
};
