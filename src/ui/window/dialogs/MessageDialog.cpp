/*
 * Runs a message dialog from a layout computed once. MessageDlg picks the area and the density,
 * the constructor has the layout made, and ShowModal hands the form to the modal loop. The key and
 * mouse handlers move the focus or the highlight, or store a result, which the loop's condition
 * then sees. Painting and hit testing read the same layout, so a button is hit where it is drawn.
 */
#include "ui/window/dialogs/MessageDialog.h"

#include "ui/window/dialogs/DialogIcon.h"
#include "ui/window/dialogs/ModalLoop.h"
#include "ui/window/paint/Canvas.h"
#include "ui/window/paint/Style.h"

namespace ui {

namespace {

constexpr uint16_t kKeyTab = 0x09, kKeyReturn = 0x0D, kKeyEscape = 0x1B, kKeySpace = 0x20;
constexpr uint16_t kKeyLeft = 0x25, kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;

}  // namespace

// FLayout must stay declared ahead of FFocused, which is initialised from its DefaultIndex.
MessageDialogForm::MessageDialogForm(TextView message, TMsgDlgType type, TMsgDlgButtons buttons,
                                     std::optional<TMsgDlgBtn> defaultButton, int32_t pixelsPerInch)
    : Form(nullptr),
      FLayout(LayoutMessageDialog(message, type, buttons, defaultButton, Font{}, CurrentTextMetrics(), pixelsPerInch)),
      FType(type),
      FFocused(FLayout.DefaultIndex) {
  SetInitiallyHidden();
  SetBorderStyle(FormBorderStyle::Dialog);
  SetCaption(MessageDialogTitle(type));
  SetBounds(0, 0, FLayout.ClientSize.Width, FLayout.ClientSize.Height);
}

TModalResult MessageDialogForm::ShowModal(const Rect& area) {
  // Clears the answer of an earlier run, which would otherwise meet the loop's end condition at
  // once.
  FModalResult = mrNone;
  if (ModalLoop* loop = CurrentModalLoop()) {
    // The run ends on a result or when the form is hidden, as Close does; hiding leaves mrNone
    // behind for the line after the loop to turn into an answer.
    loop->Run(*this, FLayout.ClientSize, area, [this] { return FModalResult != mrNone || !Visible(); });
  }
  if (FModalResult == mrNone) FModalResult = mrCancel;
  return FModalResult;
}

void MessageDialogForm::SetFocusedButton(int32_t index) {
  const int32_t count = static_cast<int32_t>(FLayout.Buttons.size());
  // Wraps at both ends; the added count is needed because % keeps a negative sign. With three
  // buttons, -1 gives (-1 + 3) % 3 = 2, and 3 gives 0. The count is not zero, since the layout
  // holds at least one button.
  index = ((index % count) + count) % count;
  if (index == FFocused) return;
  FFocused = index;
  Invalidate();
}

void MessageDialogForm::SetHotButton(int32_t index) {
  if (index == FHot) return;
  FHot = index;
  Invalidate();
}

void MessageDialogForm::KeyDown(uint16_t& key, ShiftState shift) {
  const LifeToken life = Life();
  Form::KeyDown(key, shift);
  if (!life.Alive()) return;  // its handler destroyed it
  const auto& buttons = FLayout.Buttons;
  // The key is passed by reference, so this sees what the base handler left in it; a 0 matches
  // nothing below.
  switch (key) {
    case kKeyTab: SetFocusedButton(FFocused + ((shift & ssShift) ? -1 : 1)); break;
    case kKeyLeft:
    case kKeyUp: SetFocusedButton(FFocused - 1); break;
    case kKeyRight:
    case kKeyDown: SetFocusedButton(FFocused + 1); break;
    case kKeyReturn:
    case kKeySpace: SetModalResult(buttons[static_cast<size_t>(FFocused)].Result); break;
    case kKeyEscape:
      // With Yes alone there is no Escape answer, and the key is left for the caller.
      if (FLayout.EscapeResult == mrNone) return;
      SetModalResult(FLayout.EscapeResult);
      break;
    default: {
      if (shift & ssCtrl) return;
      // Letter keys have the code of their capital, so the accelerator 'Y' compares directly with
      // the key.
      for (const DialogButton& button : buttons) {
        if (button.Accelerator != 0 && button.Accelerator == key) {
          SetModalResult(button.Result);
          key = 0;
          return;
        }
      }
      return;
    }
  }
  // The cases that break out have used the key; 0 tells the caller so.
  key = 0;
}

int32_t MessageDialogForm::ButtonAt(int32_t x, int32_t y) const {
  for (size_t i = 0; i < FLayout.Buttons.size(); ++i) {
    if (FLayout.Buttons[i].Bounds.Contains(Point{x, y})) return static_cast<int32_t>(i);
  }
  return -1;
}

void MessageDialogForm::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  const LifeToken life = Life();
  Form::MouseDown(button, shift, x, y);
  if (!life.Alive()) return;  // its handler destroyed it
  if (button != MouseButton::Left) return;
  // A press beside the buttons stores -1, so that a release over a button then chooses nothing.
  FPressed = ButtonAt(x, y);
  if (FPressed >= 0) SetFocusedButton(FPressed);
}

void MessageDialogForm::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  const LifeToken life = Life();
  Form::MouseMove(shift, x, y);
  if (!life.Alive()) return;  // its handler destroyed it
  SetHotButton(ButtonAt(x, y));
}

void MessageDialogForm::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  const LifeToken life = Life();
  Form::MouseUp(button, shift, x, y);
  if (!life.Alive()) return;  // its handler destroyed it
  if (button != MouseButton::Left) return;
  // The press is cleared before it is judged, so it counts once. Press and release must meet on
  // the same button: pressing button 0 and releasing over button 1 gives no result, but leaves the
  // focus on 0.
  const int32_t pressed = FPressed;
  FPressed = -1;
  if (pressed >= 0 && pressed == ButtonAt(x, y)) SetModalResult(FLayout.Buttons[static_cast<size_t>(pressed)].Result);
}

void MessageDialogForm::MouseLeave() {
  const LifeToken life = Life();
  Form::MouseLeave();
  if (!life.Alive()) return;  // its handler destroyed it
  // FPressed is kept, so a press dragged out and back again still matches on release.
  SetHotButton(-1);
}

void MessageDialogForm::Paint(Canvas& canvas) {
  const StyleColors& colors = ActiveStyle();
  const Size size = FLayout.ClientSize;
  // The two fills meet at the top of the button strip and together cover the client area.
  canvas.FillRect(Rect{0, 0, size.Width, FLayout.ButtonBand.Top}, colors.Face);
  canvas.FillRect(FLayout.ButtonBand, colors.ButtonBand);
  if (FLayout.IconBounds.Width() > 0) PaintDialogIcon(canvas, FType, FLayout.IconBounds);

  Font font;
  font.Color = colors.Text;
  for (size_t i = 0; i < FLayout.Lines.size(); ++i) {
    // Each line is placed by its index: with 20-pixel lines, the third starts 40 below the top of
    // the text.
    const int32_t top = FLayout.TextBounds.Top + static_cast<int32_t>(i) * FLayout.LineHeight;
    Rect line{FLayout.TextBounds.Left, top, FLayout.TextBounds.Right, top + FLayout.LineHeight};
    canvas.RenderText(FLayout.Lines[i], line, dtLeft | dtSingleLine | dtNoPrefix | dtNoClip, font);
  }
  for (size_t i = 0; i < FLayout.Buttons.size(); ++i) {
    const DialogButton& button = FLayout.Buttons[i];
    // Focus and hover show independently: focus changes the frame, hover the fill, so one button
    // can carry both.
    const bool focused = static_cast<int32_t>(i) == FFocused;
    canvas.FillRect(button.Bounds, static_cast<int32_t>(i) == FHot ? colors.ButtonHover : colors.ButtonFace);
    FillFrame(canvas, button.Bounds, focused ? 2 : 1, focused ? colors.FocusBorder : colors.ButtonBorder);
    Rect caption = button.Bounds;
    canvas.RenderText(button.Caption, caption, dtCenter | dtVCenter | dtSingleLine | dtNoPrefix, font);
  }
}

TModalResult MessageDlg(TextView message, TMsgDlgType type, TMsgDlgButtons buttons,
                        std::optional<TMsgDlgBtn> defaultButton, const Control* centreOn) {
  ModalLoop* loop = CurrentModalLoop();
  Rect area;
  int32_t pixelsPerInch = loop != nullptr ? loop->PixelsPerInch() : 96;
  if (centreOn != nullptr) {
    while (centreOn->Parent() != nullptr) centreOn = centreOn->Parent();
    area = centreOn->BoundsRect();
    // The owner's window may sit on a screen of another density.
    if (const auto* form = dynamic_cast<const Form*>(centreOn); form != nullptr && form->HandleAllocated()) {
      // A form without a handle may have nothing but its 96 fallback to answer, so the loop's
      // density is kept for it.
      pixelsPerInch = form->PixelsPerInch();
    }
  } else if (loop != nullptr) {
    area = loop->WorkArea();
  }
  MessageDialogForm dialog(message, type, buttons, defaultButton, pixelsPerInch);
  return dialog.ShowModal(area);
}

}  // namespace ui
