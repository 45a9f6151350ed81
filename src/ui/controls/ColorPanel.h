#pragma once
// The owner-painted panel behind the bottom bars and search boxes: a flat
// fill that can carry a named picture, a caption, one of ten line-drawn
// symbols and a border on any chosen sides, with hover and click colours and
// an optional timed fade. User-interface thread only.
#include <cstdint>
#include <utility>
#include <vector>

#include "ui/controls/ColorFadePanel.h"
#include "ui/window/images/ImageCollection.h"

enum TDrawSymbol : uint8_t {
  dsNone,
  dsClose,
  dsMinimize,
  dsMaximize,
  dsUnMaximize,
  dsArrowDown,
  dsArrowUp,
  dsTriangleDown,
  dsTriangleUp,
  dsMenuBoxLeft,
  dsMenuBoxRight,
};

// What a symbol consists of: one-pixel lines (each stopping a pixel short of
// its end point) and, for the triangles, a closed outline filled in the
// panel's colour.
struct TDrawSymbolShape {
  std::vector<std::pair<ui::Point, ui::Point>> Lines;
  std::vector<ui::Point> Polygon;
};

class TColorPanel : public ui::ColorFadePanel {
 public:
  explicit TColorPanel(ui::Component* owner);

  ui::ImageCollection* GlyphCollection() const { return FImageCollection; }
  void SetGlyphCollection(ui::ImageCollection* value);
  const Text& GlyphName() const { return FGlyphName; }
  void SetGlyphName(TextView value);
  int32_t GlyphLeftMargin() const { return FGlyphLeftMargin; }
  void SetGlyphLeftMargin(int32_t value);
  int32_t GlyphTopPadding() const { return FGlyphTopPadding; }
  void SetGlyphTopPadding(int32_t value);
  bool GlyphResizing() const { return FGlyphResizing; }
  void SetGlyphResizing(bool value);
  bool GlyphCentered() const { return FGlyphCentered; }
  void SetGlyphCentered(bool value) { FGlyphCentered = value; }
  int32_t GlyphSize() const { return FGlyphSize; }
  int32_t GlyphSizeMin() const { return FGlyphSizeMin; }
  void SetGlyphSizeMin(int32_t value);
  int32_t GlyphSizeMax() const { return FGlyphSizeMax; }
  void SetGlyphSizeMax(int32_t value);

  bool BorderTop() const { return FBorderTop; }
  void SetBorderTop(bool value) { FBorderTop = value; }
  bool BorderBottom() const { return FBorderBottom; }
  void SetBorderBottom(bool value) { FBorderBottom = value; }
  bool BorderLeft() const { return FBorderLeft; }
  void SetBorderLeft(bool value) { FBorderLeft = value; }
  bool BorderRight() const { return FBorderRight; }
  void SetBorderRight(bool value) { FBorderRight = value; }
  void SetBorderWidth(int32_t value);

  TDrawSymbol DrawSymbol() const { return FDrawSymbol; }
  void SetDrawSymbol(TDrawSymbol value);
  TColor DrawSymbolColor() const { return FDrawSymbolColor; }
  void SetDrawSymbolColor(TColor value) { FDrawSymbolColor = value; }
  int32_t DrawSymbolSize() const { return FDrawSymbolSize; }
  void SetDrawSymbolSize(int32_t value);

  // The space kept inside the panel's edges, for its children and its measuring.
  const ui::Margins& Padding() const { return FPadding; }
  void SetPadding(const ui::Margins& value);

  // The rectangle the caption was last drawn in.
  const ui::Rect& Debug_TextRect() const { return FDebug_TextRect; }

  void CopySettingsFrom(const TColorPanel& Panel);
  int32_t GetRecommendedWidth() const;
  void AutoSizeByCaption();
  void ResetColors();

  // The lines of `symbol` in a client rectangle, for a symbol size S.
  static TDrawSymbolShape SymbolShape(TDrawSymbol symbol, const ui::Rect& client, int32_t S);

 protected:
  void PaintContent(ui::Canvas& bitmap, const ui::Rect& client) override;
  void AdjustClientRect(ui::Rect& rect) override;

 private:
  template <typename T>
  void Changed(T& field, T value);
  // Draws the picture, if any; answers whether one was drawn.
  bool PaintGlyph(ui::Canvas& canvas, int32_t width, int32_t height);
  void PaintBorders(ui::Canvas& canvas, int32_t w, int32_t h);
  ui::Size CaptionExtent() const;

  ui::ImageCollection* FImageCollection = nullptr;
  Text FGlyphName;
  int32_t FGlyphLeftMargin = 0;
  int32_t FGlyphTopPadding = 0;
  bool FGlyphResizing = false;
  bool FGlyphCentered = false;
  int32_t FGlyphSize = 0;
  int32_t FGlyphSizeMin = -1;
  int32_t FGlyphSizeMax = -1;
  bool FBorderTop = true;
  bool FBorderBottom = true;
  bool FBorderLeft = true;
  bool FBorderRight = true;
  TDrawSymbol FDrawSymbol = dsNone;
  TColor FDrawSymbolColor = ui::clWhite;
  int32_t FDrawSymbolSize = 1;
  ui::Margins FPadding{0, 0, 0, 0};
  ui::Rect FDebug_TextRect;
};
