#pragma once
// Text measuring, the one thing layout needs of the screen. The Windows view
// installs a measurer over the display's fonts; until then (and in native
// tests) fixed metrics answer, so layouts come out the same on every machine.
#include <cstdint>
#include <memory>

#include "ui/window/core/Geometry.h"
#include "ui/window/paint/Font.h"

namespace ui {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // The extent of one line of `text`.
  virtual Size TextExtent(const Font& font, TextView text) = 0;
  virtual int32_t AverageCharWidth(const Font& font) = 0;
  // The extent of `text` broken at its line breaks and, with `wordWrap`, at
  // blanks so that lines fit `width`: as wide as the widest line (a word
  // longer than `width` keeps its own width), as high as its lines. Empty
  // text is one empty line.
  virtual Size TextBlockExtent(const Font& font, TextView text, int32_t width, bool wordWrap);
};

// Every character is `charWidth` wide and a line is `lineHeight` high,
// whatever the font. Safe across threads (no mutable state).
class FixedTextMetrics : public TextMetrics {
 public:
  FixedTextMetrics(int32_t charWidth, int32_t lineHeight) : FCharWidth(charWidth), FLineHeight(lineHeight) {}
  Size TextExtent(const Font& font, TextView text) override;
  int32_t AverageCharWidth(const Font& font) override { return FCharWidth; }

 private:
  int32_t FCharWidth;
  int32_t FLineHeight;
};

TextMetrics& CurrentTextMetrics();
// Installs `metrics` (owned) and answers the previous one; nullptr restores the fixed metrics.
std::unique_ptr<TextMetrics> SetTextMetrics(std::unique_ptr<TextMetrics> metrics);

}  // namespace ui
