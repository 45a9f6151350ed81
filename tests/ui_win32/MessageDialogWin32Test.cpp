// The styled message dialog on a (virtual) display: run modally over a
// disabled owner, painted in both styles, answered by keys posted to it.
#include <gtest/gtest.h>

#include <memory>

#include "Win32WindowLayerFixture.h"
#include "ui/window/dialogs/DialogIcon.h"
#include "ui/window/dialogs/MessageDialog.h"
#include "ui/window/paint/Style.h"
#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32ControlView.h"

namespace {

using ui::win32::Win32ControlView;
using uitest::PixelCase;
using uitest::Win32WindowLayer;

// What a thread timer does once the dialog is up: capture it, then post a key.
struct DialogScript {
  WPARAM Key = 0;
  HWND Owner = nullptr;
  bool OwnerDisabled = false;
  bool Seen = false;
  std::unique_ptr<ui::win32::Win32Canvas> Capture;
  ui::Size ClientSize;
  int Ticks = 0;
};
// A timer callback takes no user data, so the running script is reached through this pointer. It
// is set only while AskWithKey runs, and the tick dereferences it without a check, so the timer
// must not outlive it.
DialogScript* g_script = nullptr;

// Runs inside the dialog's own modal loop, which dispatches the timer's messages while MessageDlg
// has not yet returned.
void CALLBACK DialogScriptTick(HWND, UINT, UINT_PTR, DWORD) {
  DialogScript& script = *g_script;
  ++script.Ticks;
  HWND dialog = FindWindowW(L"SweepnovaWindow", L"Confirm");
  if (dialog == nullptr || !IsWindowVisible(dialog) || script.Seen) {
    // At 100 ms a tick, a dialog still there after about 5 seconds is closed, so that MessageDlg
    // returns even if the key did not end it.
    if (script.Ticks > 50 && dialog != nullptr) PostMessageW(dialog, WM_CLOSE, 0, 0);  // never hang the run
    return;
  }
  // Later ticks now take the early return above, so the capture and the key happen once per
  // script.
  script.Seen = true;
  // Has to be read while the dialog is up, since the owner is enabled again by the time MessageDlg
  // returns.
  script.OwnerDisabled = script.Owner != nullptr && !IsWindowEnabled(script.Owner);
  RECT client{};
  GetClientRect(dialog, &client);
  script.ClientSize = ui::Size{client.right, client.bottom};
  script.Capture = std::make_unique<ui::win32::Win32Canvas>(client.right, client.bottom);
  // Sent, not posted: the dialog has finished drawing into the capture before the key that closes
  // it is queued.
  SendMessageW(dialog, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(script.Capture->DC()), PRF_CLIENT);
  PostMessageW(dialog, WM_KEYDOWN, script.Key, 0);
}

// Blocks until the dialog is answered. The script must have its Key and Owner set beforehand; the
// tick fills in the rest.
ui::TModalResult AskWithKey(DialogScript& script, const ui::Form& owner) {
  g_script = &script;
  // With no window the system picks the timer's id, so the returned value is the one to kill.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, DialogScriptTick);
  const ui::TModalResult answer = ui::MessageDlg(u"File \"notes.txt\" already exists. Overwrite it?",
                                                 ui::mtConfirmation, ui::mbYesNoCancel, ui::mbCancel, &owner);
  KillTimer(nullptr, timer);
  g_script = nullptr;
  return answer;
}

bool Near(TColor actual, TColor expected, int tolerance) {
  return std::abs(ui::RedOf(actual) - ui::RedOf(expected)) <= tolerance &&
         std::abs(ui::GreenOf(actual) - ui::GreenOf(expected)) <= tolerance &&
         std::abs(ui::BlueOf(actual) - ui::BlueOf(expected)) <= tolerance;
}

TEST_F(Win32WindowLayer, MessageDialogAnswersYesNoCancelToKeysOverADisabledOwner) {
  const ui::Form& owner = *form;
  HWND ownerWindow = Win32ControlView::HandleOf(owner);
  // Enter gives mrCancel because AskWithKey passes mbCancel as the default button.
  const std::pair<WPARAM, ui::TModalResult> cases[] = {
      {'Y', ui::mrYes}, {'N', ui::mrNo}, {VK_ESCAPE, ui::mrCancel}, {VK_RETURN, ui::mrCancel}};
  for (const auto& [key, answer] : cases) {
    // A fresh script for each key, so that Seen and Ticks start over.
    DialogScript script;
    script.Key = key;
    script.Owner = ownerWindow;
    EXPECT_EQ(AskWithKey(script, owner), answer) << "key " << key;
    EXPECT_TRUE(script.Seen);
    EXPECT_TRUE(script.OwnerDisabled);
    EXPECT_TRUE(IsWindowEnabled(ownerWindow));
  }
}

TEST_F(Win32WindowLayer, MessageDialogPaintsTheLightAndDarkStyles) {
  const ui::Form& owner = *form;
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    // Set before the dialog is created, so that it paints in this style.
    ui::SetActiveStyle(dark ? ui::kDarkStyleName : ui::kSystemStyleName);
    const ui::StyleColors& colors = ui::ActiveStyle();
    DialogScript script;
    script.Key = VK_ESCAPE;
    AskWithKey(script, owner);
    ASSERT_TRUE(script.Capture != nullptr);

    // The layout the screen's metrics give, to know where to look.
    const ui::MessageDialogForm model(u"File \"notes.txt\" already exists. Overwrite it?", ui::mtConfirmation,
                                      ui::mbYesNoCancel, ui::mbCancel);
    const ui::MessageDialogLayout& layout = model.Layout();
    // The model is never shown; equal client sizes let its rectangles be used as coordinates in
    // the capture.
    EXPECT_EQ(script.ClientSize, layout.ClientSize);
    ui::win32::Win32Canvas& shot = *script.Capture;
    const ui::Rect icon = layout.IconBounds;
    // Buttons are laid out as Yes, No, Cancel, hence indexes 0 and 2.
    const ui::Rect yes = layout.Buttons[0].Bounds;
    const ui::Rect cancel = layout.Buttons[2].Bounds;
    uitest::ExpectPixels(
        shot, {
                  PixelCase{{layout.ClientSize.Width - 4, 4}, colors.Face, 0, "face"},
                  PixelCase{{4, layout.ButtonBand.Top + 4}, colors.ButtonBand, 0, "button strip"},
                  PixelCase{{icon.Left + 5, icon.Top + icon.Height() / 2}, ui::DialogIconFor(ui::mtConfirmation).Badge,
                            16, "icon badge"},
                  PixelCase{{yes.Left + 3, yes.Top + 3}, colors.ButtonFace, 0, "button face"},
                  PixelCase{{cancel.Left + 1, cancel.Top + cancel.Height() / 2}, colors.FocusBorder, 0, "focus frame"},
              });
    // Some text was written in the style's text colour.
    int textPixels = 0;
    // Smoothed glyph edges blend into the face, so a pixel counts when each channel is within 40
    // of the text colour.
    for (int32_t x = layout.TextBounds.Left; x < layout.TextBounds.Right; ++x) {
      for (int32_t y = layout.TextBounds.Top; y < layout.TextBounds.Bottom; ++y) {
        textPixels += Near(shot.Pixel({x, y}), colors.Text, 40) ? 1 : 0;
      }
    }
    EXPECT_GT(textPixels, 30);
  }
  ui::SetActiveStyle(ui::kSystemStyleName);
}

}  // namespace
