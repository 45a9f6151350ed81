#pragma once
// The styled message dialog: the platform's message dialog (text, type icon,
// OK or Yes/No/Cancel buttons) painted by the layer in the active window
// style, which the system's message box cannot follow into a dark look.
// Keys: the button letters Y and N, Enter and Space for the focused button,
// Tab and the arrows to move the focus, Escape for the Escape answer.
// User-interface thread only.
#include <optional>

#include "ui/window/core/Form.h"
#include "ui/window/dialogs/MessageDialogLayout.h"

namespace ui {

class MessageDialogForm : public Form {
 public:
  // Laid out for a screen of `pixelsPerInch`.
  MessageDialogForm(TextView message, TMsgDlgType type, TMsgDlgButtons buttons,
                    std::optional<TMsgDlgBtn> defaultButton, int32_t pixelsPerInch = 96);

  const MessageDialogLayout& Layout() const { return FLayout; }
  TMsgDlgType DialogType() const { return FType; }
  int32_t FocusedButton() const { return FFocused; }
  TModalResult ModalResult() const { return FModalResult; }
  // A result other than mrNone ends a modal run.
  void SetModalResult(TModalResult value) { FModalResult = value; }
  // Runs the dialog through the installed modal loop, centred in `area`;
  // closing it any other way (or having no loop) answers mrCancel.
  TModalResult ShowModal(const Rect& area);

  void KeyDown(uint16_t& key, ShiftState shift) override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseLeave() override;
  bool CanFocus() const override { return true; }
  void Paint(Canvas& canvas) override;

 private:
  int32_t ButtonAt(int32_t x, int32_t y) const;
  void SetFocusedButton(int32_t index);
  void SetHotButton(int32_t index);

  MessageDialogLayout FLayout;
  TMsgDlgType FType;
  int32_t FFocused = 0;
  int32_t FHot = -1;
  int32_t FPressed = -1;
  TModalResult FModalResult = mrNone;
};

// Shows a styled message dialog centred on `centreOn`'s top-level window (or
// on the work area) and answers the button chosen.
TModalResult MessageDlg(TextView message, TMsgDlgType type, TMsgDlgButtons buttons,
                        std::optional<TMsgDlgBtn> defaultButton = std::nullopt, const Control* centreOn = nullptr);

}  // namespace ui
