/*
 * Holds the one current text measurer, which the first use creates as a fixed grid of 7 by 15
 * unless another was set.
 */
#include "ui/window/TextMetrics.h"

namespace ui {

namespace {
std::unique_ptr<TextMetrics> g_metrics;
}

Size FixedTextMetrics::TextExtent(const Font&, TextView text) {
  // Three text units at width 7 give 21 by one line height; line breaks add no height.
  return Size{static_cast<int32_t>(text.size()) * FCharWidth, FLineHeight};
}

TextMetrics& CurrentTextMetrics() {
  if (!g_metrics) g_metrics = std::make_unique<FixedTextMetrics>(7, 15);
  return *g_metrics;
}

std::unique_ptr<TextMetrics> SetTextMetrics(std::unique_ptr<TextMetrics> metrics) {
  std::unique_ptr<TextMetrics> previous = std::move(g_metrics);
  g_metrics = std::move(metrics);
  return previous;
}

}  // namespace ui
