/*
 * Computes the geometry of a message dialog in one pass. The text block and the button row are
 * measured first, because the client width is the largest of what they and the minimum need. The
 * buttons then get their final places from the right edge, which takes the width of the whole row.
 * Spacing constants are scaled to the density, while text extents are used as measured.
 */
#include "ui/window/dialogs/MessageDialogLayout.h"

#include <algorithm>

#include "ui/window/text/TextWrap.h"

namespace ui {

namespace {

struct ButtonKind {
  TMsgDlgBtn Kind;
  const char16_t* Caption;
  char16_t Accelerator;
  TModalResult Result;
};

// The platform's order.
constexpr ButtonKind kButtonKinds[] = {
    {mbYes, u"Yes", u'Y', mrYes},
    {mbNo, u"No", u'N', mrNo},
    {mbOK, u"OK", 0, mrOk},
    {mbCancel, u"Cancel", 0, mrCancel},
};

TModalResult EscapeResultOf(TMsgDlgButtons buttons) {
  if (buttons & mbCancel) return mrCancel;
  if (buttons & mbNo) return mrNo;
  if (buttons & mbOK) return mrOk;
  return mrNone;
}

int32_t DefaultIndexOf(const std::vector<DialogButton>& buttons, std::optional<TMsgDlgBtn> wanted) {
  const auto indexOf = [&](TMsgDlgBtn kind) {
    for (size_t i = 0; i < buttons.size(); ++i) {
      if (buttons[i].Kind == kind) return static_cast<int32_t>(i);
    }
    return -1;
  };
  // The first candidate present wins. For Yes, No and Cancel with nothing wanted, the empty entry
  // and OK are passed over and Yes gives index 0.
  for (const std::optional<TMsgDlgBtn> kind : {wanted, std::optional<TMsgDlgBtn>(mbOK), std::optional<TMsgDlgBtn>(mbYes)}) {
    if (kind.has_value() && indexOf(*kind) >= 0) return indexOf(*kind);
  }
  return 0;
}

}  // namespace

Text MessageDialogTitle(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return u"Warning";
    case mtError: return u"Error";
    case mtInformation: return u"Information";
    case mtConfirmation: return u"Confirm";
    case mtCustom: break;
  }
  return {};
}

MessageDialogLayout LayoutMessageDialog(TextView message, TMsgDlgType type, TMsgDlgButtons buttons,
                                        std::optional<TMsgDlgBtn> defaultButton, const Font& font,
                                        TextMetrics& metrics, int32_t pixelsPerInch) {
  using L = MessageDialogLayout;
  const auto px = [pixelsPerInch](int32_t at96) { return ScaleForDpi(at96, pixelsPerInch); };
  const int32_t margin = px(L::kMargin), iconSize = px(L::kIconSize), maxTextWidth = px(L::kMaxTextWidth);
  const int32_t buttonGap = px(L::kButtonGap), bandPadding = px(L::kBandPadding);
  // Unknown bits alone count as an empty set too. This keeps at least one button in the layout,
  // which the focus handling in MessageDialogForm relies on.
  if ((buttons & (mbYes | mbNo | mbOK | mbCancel)) == 0) buttons = mbOK;
  MessageDialogLayout layout;
  // Taken after the fallback, so that an empty set answers mrOk to Escape.
  layout.EscapeResult = EscapeResultOf(buttons);

  // Message and icon.
  layout.LineHeight = metrics.TextExtent(font, u"Wg").Height;
  layout.Lines = WrapText(message, font, metrics, maxTextWidth);
  int32_t textWidth = 0;
  // The widest wrapped line counts, not the wrapping limit, so a short message keeps the dialog
  // narrow.
  for (const Text& line : layout.Lines) textWidth = std::max(textWidth, metrics.TextExtent(font, line).Width);
  const int32_t textHeight = layout.LineHeight * static_cast<int32_t>(layout.Lines.size());
  const bool hasIcon = type != mtCustom;
  const int32_t textLeft = margin + (hasIcon ? iconSize + px(L::kIconGap) : 0);
  const int32_t contentHeight = std::max(textHeight, hasIcon ? iconSize : 0);
  // The shorter of icon and text is centred on the taller. At 96 per inch, a 20-pixel text beside
  // the 32-pixel icon starts at 16 + (32 - 20) / 2 = 22.
  if (hasIcon) layout.IconBounds = BoundsRect(margin, margin + (contentHeight - iconSize) / 2, iconSize, iconSize);
  layout.TextBounds = BoundsRect(textLeft, margin + (contentHeight - textHeight) / 2, textWidth, textHeight);

  // Buttons, sized to their captions.
  const int32_t buttonHeight = std::max(px(26), layout.LineHeight + px(10));
  int32_t rowWidth = 0;
  // Walking the table rather than the flags fixes the order of the buttons.
  for (const ButtonKind& kind : kButtonKinds) {
    if (!(buttons & kind.Kind)) continue;
    DialogButton button{kind.Kind, kind.Caption, kind.Accelerator, kind.Result, {}};
    const int32_t width =
        std::max(px(L::kButtonMinWidth), metrics.TextExtent(font, button.Caption).Width + 2 * px(L::kButtonPadding));
    button.Bounds = Rect{0, 0, width, buttonHeight};
    // The gap is added from the second button on: three buttons of 88 make 88 + 96 + 96 = 280.
    rowWidth += (layout.Buttons.empty() ? 0 : buttonGap) + width;
    layout.Buttons.push_back(std::move(button));
  }
  layout.DefaultIndex = DefaultIndexOf(layout.Buttons, defaultButton);

  const int32_t width = std::max({px(L::kMinClientWidth), textLeft + textWidth + margin, rowWidth + 2 * bandPadding});
  const int32_t bandTop = margin + contentHeight + margin;
  const int32_t bandHeight = buttonHeight + 2 * bandPadding;
  layout.ButtonBand = Rect{0, bandTop, width, bandTop + bandHeight};
  layout.ClientSize = Size{width, bandTop + bandHeight};
  // A row of 280 at 96 per inch makes the client 280 + 24 = 304 wide, so the first button starts
  // at 304 - 12 - 280 = 12 and the second at 108. In a wider dialog the spare room falls on the
  // left.
  int32_t left = width - bandPadding - rowWidth;
  for (DialogButton& button : layout.Buttons) {
    const int32_t w = button.Bounds.Width();
    button.Bounds = BoundsRect(left, bandTop + bandPadding, w, buttonHeight);
    left += w + buttonGap;
  }
  return layout;
}

}  // namespace ui
