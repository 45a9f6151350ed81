#pragma once
// The main window's menu button: the colour panel's colour, fade and caption
// machinery with a three-bar menu symbol, a whole or right-only border, and
// the menu it opens just below itself when clicked.
// User-interface thread only.
#include <cstdint>
#include <functional>

#include "ui/controls/ColorFadePanel.h"

// Where a menu button's three bars go.
struct TKRVMenuSymbol {
  int32_t Left = 0;        // from the client's left edge
  int32_t Width = 0;       // sw
  int32_t Separation = 0;  // sep
};

class TKRVMenuButton : public ui::ColorFadePanel {
 public:
  explicit TKRVMenuButton(ui::Component* owner);

  void SetBorderWidth(int32_t value);
  TColor SymbolColor() const { return FSymbolColor; }
  void SetSymbolColor(TColor value) { FSymbolColor = value; }
  bool AutoSymbolSize() const { return FAutoSymbolSize; }
  void SetAutoSymbolSize(bool value) { FAutoSymbolSize = value; }
  int32_t SymbolLeftPos() const { return FSymbolLeftPos; }
  void SetSymbolLeftPos(int32_t value) { FSymbolLeftPos = value; }
  int32_t SymbolWidth() const { return FSymbolWidth; }
  void SetSymbolWidth(int32_t value) { FSymbolWidth = value; }
  int32_t SymbolSeparation() const { return FSymbolSeparation; }
  void SetSymbolSeparation(int32_t value) { FSymbolSeparation = value; }
  bool OnlyRightBorder() const { return FOnlyRightBorder; }
  void SetOnlyRightBorder(bool value) { FOnlyRightBorder = value; }

  void CopySettingsFrom(const TKRVMenuButton& RefBtn);
  // The symbol's place and size in the present client area.
  TKRVMenuSymbol MenuSymbol() const;

  // Opens the menu at a point of the screen; the click calls it with MenuPoint.
  std::function<void(ui::Point screen)> OpenMenu;
  // Just below the button, 3 pixels in from its left edge, in screen terms of its form.
  ui::Point MenuPoint();

  void Click() override;

 protected:
  void PaintContent(ui::Canvas& bitmap, const ui::Rect& client) override;

 private:
  TColor FSymbolColor = ui::clBlack;
  bool FAutoSymbolSize = true;
  int32_t FSymbolLeftPos = 0;
  int32_t FSymbolWidth = 0;
  int32_t FSymbolSeparation = 0;
  bool FOnlyRightBorder = false;
};
