#pragma once
// A panel that centres or docks its visible children. User-interface thread only.
#include "ui/window/core/CustomPanel.h"

enum TGUIPanelAlign {
  alpNone,
  alpTop,
  alpBottom,
  alpLeft,
  alpRight,
  alpTopRight,
  alpTopLeft,
  alpBottomRight,
  alpBottomLeft,
  alpCenter,
  alpHorizontalCenter,
  alpVerticalCenter
};

class TGUIPanelAligner : public ui::CustomPanel {
 public:
  explicit TGUIPanelAligner(ui::Component* owner);

  TGUIPanelAlign Alignment() const { return FAlignment; }
  void SetAlignment(TGUIPanelAlign value);
  // Docks the first child by the platform's alignment where one fits, then places.
  void AdjustAlignment();
  // Places every visible child by the alignment.
  void UpdateAlignment();
  void Paint(ui::Canvas& canvas) override;

 protected:
  void BoundsChanged() override { AdjustAlignment(); }

 private:
  TGUIPanelAlign FAlignment = alpNone;
};
