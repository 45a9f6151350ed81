#pragma once
// The minimise, maximise, restore and close buttons of the borderless main
// window's own title bar: a windowless control that draws its symbol at three
// times its size for smooth diagonals and fades the symbol colour on hover.
// User-interface thread only.
#include <optional>
#include <vector>

#include "ui/window/core/GraphicControl.h"
#include "ui/window/core/Timer.h"
#include "ui/window/paint/Canvas.h"

enum TKRVWinControlButtonType { btMinimize, btMaximize, btRestore, btClose };

// The symbol on its B x B bitmap: lines and closed outlines in one pen width.
struct TKRVWinControlSymbol {
  int32_t B = 0;
  float PenWidth = 0;
  std::vector<std::pair<ui::PointF, ui::PointF>> Lines;
  std::vector<std::vector<ui::PointF>> Outlines;
};

class TKRVWinControlButton : public ui::GraphicControl {
 public:
  explicit TKRVWinControlButton(ui::Component* owner);

  TColor SymbolColor() const { return fIdlePaintColor; }
  void SetSymbolColor(TColor value);
  TColor SymbolFocusColor() const { return fHighlightedPaintColor; }
  void SetSymbolFocusColor(TColor value);
  TColor ActualDrawColor() const { return fActualDrawColor; }
  TKRVWinControlButtonType ButtonType() const { return fButtonType; }
  void SetButtonType(TKRVWinControlButtonType value);
  int32_t ShapeSize() const { return fShapeSize; }
  void SetShapeSize(int32_t value);
  int32_t ShapeMarginTop() const { return fShapeMarginTop; }
  void SetShapeMarginTop(int32_t value);
  int32_t ShapeMarginLeft() const { return fShapeMarginLeft; }
  void SetShapeMarginLeft(int32_t value);
  int32_t FadePhase() const { return fFadePhase; }
  bool Fading() const { return fFadeTimer->Enabled(); }

  void MouseEnter() override;
  void MouseLeave() override;
  // One 60-ms step of the hover fade.
  void FadeTick();
  void Paint(ui::Canvas& canvas) override;

  static TKRVWinControlSymbol SymbolFor(TKRVWinControlButtonType type, int32_t shapeSize);
  // A square of side s at (o, o) with its corners cut by c, from the top of its left side.
  static std::vector<ui::PointF> Octagon(float o, float s, float c);
  // Where the S x S symbol goes on a control of the given size.
  ui::Rect SymbolRect() const;

 protected:
  void ColorChanged() override { fBackgroundBrush.reset(); }

 private:
  template <typename T>
  void Changed(T& field, T value);

  TColor fIdlePaintColor = 0xA8A8A8;
  TColor fHighlightedPaintColor = 0xFFFFFF;
  TColor fActualDrawColor = 0xA8A8A8;
  TKRVWinControlButtonType fButtonType = btMinimize;
  std::optional<ui::Argb> fBackgroundBrush;
  bool fIsMouseInShape = false;
  int32_t fFadePhase = 0;
  ui::Timer* fFadeTimer;
  uint8_t fFadeStep = 0;
  int32_t fShapeSize = 14;
  int32_t fShapeMarginTop = -1;
  int32_t fShapeMarginLeft = -1;
};
