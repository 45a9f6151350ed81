#pragma once
// What a styled message dialog shows and where: its buttons in the platform's
// order with their answers, the default and the Escape answer, the icon of its
// type, the message wrapped to a readable width, and the strip of buttons along
// the bottom, right-aligned. Value types and pure functions.
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/text/Text.h"
#include "ui/window/core/Geometry.h"
#include "ui/window/paint/Font.h"
#include "ui/window/text/TextMetrics.h"

namespace ui {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button sets are unions of these flags.
enum TMsgDlgBtn : uint8_t { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = uint8_t;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7;

struct DialogButton {
  TMsgDlgBtn Kind = mbOK;
  Text Caption;
  char16_t Accelerator = 0;  // the letter that presses it; 0 for none
  TModalResult Result = mrNone;
  Rect Bounds;
};

// The spacing constants are the pixels at 96 per inch; a layout scales them
// to its screen's density.
struct MessageDialogLayout {
  static constexpr int32_t kMargin = 16;
  static constexpr int32_t kIconSize = 32;
  static constexpr int32_t kIconGap = 12;
  static constexpr int32_t kMaxTextWidth = 420;
  static constexpr int32_t kMinClientWidth = 260;
  static constexpr int32_t kButtonMinWidth = 88;
  static constexpr int32_t kButtonPadding = 16;  // each side of a caption
  static constexpr int32_t kButtonGap = 8;
  static constexpr int32_t kBandPadding = 12;    // around the buttons in their strip

  Size ClientSize;
  Rect IconBounds;  // empty for a dialog without icon
  std::vector<Text> Lines;
  int32_t LineHeight = 0;
  Rect TextBounds;
  Rect ButtonBand;
  std::vector<DialogButton> Buttons;
  int32_t DefaultIndex = 0;
  // What Escape answers: Cancel, else No, else OK; mrNone when none is offered.
  TModalResult EscapeResult = mrNone;
};

// The title of a dialog of `type`.
Text MessageDialogTitle(TMsgDlgType type);

// An empty button set means OK alone. Without a default (or with one not in
// the set) the default is OK, else Yes, else the first button. The spacing
// is that of a screen of `pixelsPerInch`.
MessageDialogLayout LayoutMessageDialog(TextView message, TMsgDlgType type, TMsgDlgButtons buttons,
                                        std::optional<TMsgDlgBtn> defaultButton, const Font& font,
                                        TextMetrics& metrics, int32_t pixelsPerInch);

}  // namespace ui
