/*
 * Measures blocks of text line by line and holds the one measurer that the interface shares.
 * TextBlockExtent relies only on the virtual TextExtent, so a new measurer gets block sizes
 * without further code.
 */
#include "ui/window/text/TextMetrics.h"

#include <algorithm>

#include "ui/window/text/TextLines.h"

namespace ui {

namespace {
std::unique_ptr<TextMetrics> g_metrics;
}

Size TextMetrics::TextBlockExtent(const Font& font, TextView text, int32_t width, bool wordWrap) {
  // Each line takes the height of a blank, so empty lines count too: at 7 by 15 a character,
  // "ab\ncde" measures 21 by 30.
  const int32_t lineHeight = TextExtent(font, u" ").Height;
  auto measure = [&](TextView line) { return TextExtent(font, line).Width; };
  Size block;
  for (TextView paragraph : SplitLines(text)) {
    const std::vector<TextView> lines =
        wordWrap ? WrapParagraph(paragraph, width, measure) : std::vector<TextView>{paragraph};
    for (TextView line : lines) {
      block.Width = std::max(block.Width, measure(line));
      block.Height += lineHeight;
    }
  }
  return block;
}

Size FixedTextMetrics::TextExtent(const Font&, TextView text) {
  return Size{static_cast<int32_t>(text.size()) * FCharWidth, FLineHeight};
}

TextMetrics& CurrentTextMetrics() {
  // Made on first use, and again after SetTextMetrics(nullptr) has emptied the holder.
  if (!g_metrics) g_metrics = std::make_unique<FixedTextMetrics>(7, 15);
  return *g_metrics;
}

std::unique_ptr<TextMetrics> SetTextMetrics(std::unique_ptr<TextMetrics> metrics) {
  std::unique_ptr<TextMetrics> previous = std::move(g_metrics);
  g_metrics = std::move(metrics);
  return previous;
}

}  // namespace ui
