/*
 * Wraps text into lines that own their characters, unlike views into the source. WrapText cuts at
 * LF, and WrapParagraph joins words while they fit and appends to the same list, so the lines of
 * all paragraphs come out in order.
 */
#include "ui/window/text/TextWrap.h"

#include <algorithm>

namespace ui {

namespace {

int32_t WidthOf(TextMetrics& metrics, const Font& font, TextView text) { return metrics.TextExtent(font, text).Width; }

// Appends `paragraph` (no line breaks) as lines of at most `maxWidth`.
void WrapParagraph(TextView paragraph, const Font& font, TextMetrics& metrics, int32_t maxWidth,
                   std::vector<Text>& lines) {
  Text line;
  size_t start = 0;
  // The `<=` gives an empty paragraph one pass, and so one empty line; `end` is capped at the
  // size, so `start` then steps past it and ends the loop.
  while (start <= paragraph.size()) {
    const size_t end = std::min(paragraph.find(u' ', start), paragraph.size());
    const TextView word = paragraph.substr(start, end - start);
    start = end + 1;
    Text candidate = line.empty() ? Text(word) : line + u' ' + Text(word);
    // A first word goes in unmeasured because the loop below cuts it if needed. Blanks at the
    // start of a line vanish, as an empty word leaves the line empty.
    if (line.empty() || WidthOf(metrics, font, candidate) <= maxWidth) {
      line = std::move(candidate);
    } else {
      lines.push_back(std::move(line));
      line = Text(word);
    }
    // A word wider than the whole line is cut where it stops fitting.
    while (line.size() > 1 && WidthOf(metrics, font, line) > maxWidth) {
      // At 10 units a letter and a width of 35, "abcdefgh" gives "abc" and "def", and "gh" stays
      // open for the next word. Taking at least one character ends the loop even when the width is
      // 0.
      size_t fits = 1;
      while (fits + 1 < line.size() && WidthOf(metrics, font, TextView(line).substr(0, fits + 1)) <= maxWidth) ++fits;
      lines.push_back(line.substr(0, fits));
      line.erase(0, fits);
    }
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<Text> WrapText(TextView text, const Font& font, TextMetrics& metrics, int32_t maxWidth) {
  std::vector<Text> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(u'\n', start);
    TextView paragraph = text.substr(start, end == TextView::npos ? TextView::npos : end - start);
    // The CR of a CR LF would otherwise be measured and drawn as part of the line.
    if (!paragraph.empty() && paragraph.back() == u'\r') paragraph.remove_suffix(1);
    WrapParagraph(paragraph, font, metrics, maxWidth, lines);
    if (end == TextView::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace ui
