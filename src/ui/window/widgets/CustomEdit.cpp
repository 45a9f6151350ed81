/*
 * Keeps an edit's options and selection and hands changes to its window when there is one. The
 * selection fields hold what the program last set, while the window knows what the user has
 * selected since, so reading asks the window first. Each setter of the selection ends in Select,
 * which clamps to the caption.
 */
#include "ui/window/widgets/CustomEdit.h"

#include <algorithm>

#include "ui/window/core/ControlView.h"

namespace ui {

CustomEdit::CustomEdit(Component* owner) : Control(owner, true) {
  SetTabStop(true);
  SetColor(clWindow);
  SetBounds(0, 0, 121, 23);
}

void CustomEdit::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  OptionsChanged();
}

void CustomEdit::SetBorderStyle(EditBorder value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  OptionsChanged();
}

void CustomEdit::OptionsChanged() {
  if (View() != nullptr) View()->ContentChanged();
  Invalidate();
}

// Null both without a view and with a view that is no EditWindow; callers then use the fields.
EditWindow* CustomEdit::Window() const { return dynamic_cast<EditWindow*>(View()); }

int32_t CustomEdit::SelStart() const {
  int32_t start = FSelStart, length = FSelLength;
  if (EditWindow* window = Window()) window->GetSelection(start, length);
  return start;
}

int32_t CustomEdit::SelLength() const {
  int32_t start = FSelStart, length = FSelLength;
  if (EditWindow* window = Window()) window->GetSelection(start, length);
  return length;
}

void CustomEdit::SetSelStart(int32_t value) { Select(value, 0); }

// The start comes from SelStart, not from the field, because the user may have moved the caret in
// the window.
void CustomEdit::SetSelLength(int32_t value) { Select(SelStart(), value); }

void CustomEdit::SelectAll() { Select(0, static_cast<int32_t>(Caption().size())); }

void CustomEdit::Select(int32_t start, int32_t length) {
  const int32_t size = static_cast<int32_t>(Caption().size());
  FSelStart = std::clamp(start, 0, size);
  // Needs the start already clamped: in a text of 10, start 8 and length 5 select 2.
  FSelLength = std::clamp(length, 0, size - FSelStart);
  if (EditWindow* window = Window()) window->SetSelection(FSelStart, FSelLength);
}

void CustomEdit::TextChanged() {
  // New text puts the caret at its start, as the platform's edits do.
  FSelStart = FSelLength = 0;
  // Raised after the reset, so that a selection the handler sets is not wiped.
  if (OnChange) OnChange(*this);
}

}  // namespace ui
