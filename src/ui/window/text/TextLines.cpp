/*
 * Both functions cut text into views of the caller's buffer and copy no characters, so that buffer
 * must outlive the result. SplitLines ends lines at breaks, while WrapParagraph fills each line
 * greedily, measuring the whole line so far rather than adding up words.
 */
#include "ui/window/text/TextLines.h"

namespace ui {

std::vector<TextView> SplitLines(TextView text) {
  std::vector<TextView> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    // CR LF is one break: "a\r\nb" gives "a" and "b", with no empty line between them.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<TextView> WrapParagraph(TextView paragraph, int32_t width,
                                    const std::function<int32_t(TextView)>& measure) {
  std::vector<TextView> lines;
  size_t lineStart = 0;
  while (true) {
    // Grow the line word by word while it fits; the first word always goes in.
    size_t lineEnd = lineStart;
    size_t next = lineStart;
    while (next < paragraph.size()) {
      size_t wordEnd = next;
      while (wordEnd < paragraph.size() && paragraph[wordEnd] == u' ') ++wordEnd;
      while (wordEnd < paragraph.size() && paragraph[wordEnd] != u' ') ++wordEnd;
      // At one unit a letter and width 5, "ab cd ef" takes "ab cd" (5), refuses "ab cd ef" (8) and
      // goes on at "ef".
      if (lineEnd > lineStart && measure(paragraph.substr(lineStart, wordEnd - lineStart)) > width) break;
      lineEnd = wordEnd;
      next = wordEnd;
    }
    lines.push_back(paragraph.substr(lineStart, lineEnd - lineStart));
    size_t following = lineEnd;
    while (following < paragraph.size() && paragraph[following] == u' ') ++following;
    // Blanks left over at the end start no further line, and an empty paragraph has already given
    // its one empty line.
    if (following >= paragraph.size()) break;
    lineStart = following;
  }
  return lines;
}

}  // namespace ui
