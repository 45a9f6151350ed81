#pragma once
// What edit boxes and memos share: the text (the control's caption), read-only
// state, border, the selection, and OnChange, raised whenever the text changes,
// by the program or by the user. Positions are 0-based code units, as the
// platform's edit controls count them. Once a window exists the caret and
// selection live there and are read through `EditWindow`.
// User-interface thread only.
#include <cstdint>

#include "ui/window/core/Control.h"

namespace ui {

enum class EditBorder : uint8_t { None, Single };

// What an edit asks of its window.
class EditWindow {
 public:
  virtual ~EditWindow() = default;
  virtual void GetSelection(int32_t& start, int32_t& length) = 0;
  virtual void SetSelection(int32_t start, int32_t length) = 0;
};

class CustomEdit : public Control {
 public:
  explicit CustomEdit(Component* owner);

  const Text& GetText() const { return Caption(); }
  void SetText(TextView value) { SetCaption(value); }
  void Clear() { SetCaption(u""); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  EditBorder BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(EditBorder value);

  int32_t SelStart() const;
  int32_t SelLength() const;
  // Puts the caret at `value` (clamped to the text) with nothing selected.
  void SetSelStart(int32_t value);
  void SetSelLength(int32_t value);
  void SelectAll();

  // The view reports what the user typed.
  void TextEditedInView(TextView text) { SetCaption(text); }

  NotifyEvent OnChange;

 protected:
  void TextChanged() override;
  void OptionsChanged();

 private:
  void Select(int32_t start, int32_t length);
  EditWindow* Window() const;

  bool FReadOnly = false;
  EditBorder FBorderStyle = EditBorder::Single;
  int32_t FSelStart = 0;
  int32_t FSelLength = 0;
};

}  // namespace ui
