/*
 * Treats the caption as a list of lines: reading splits it, and writing builds a whole new caption
 * and sets it. Scrolling goes to the window when there is one and otherwise moves FTopLine. Every
 * BeginUpdate needs its EndUpdate, as the last one sends a held text change to the view.
 */
#include "ui/window/widgets/Memo.h"

#include <algorithm>

#include "ui/window/core/ControlView.h"
#include "ui/window/text/TextLines.h"
#include "ui/window/text/TextMetrics.h"

namespace ui {

Memo::Memo(Component* owner) : CustomEdit(owner) { SetBounds(0, 0, 185, 89); }

void Memo::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  RecreateWindow();
}

void Memo::SetScrollBars(ScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  RecreateWindow();
}

void Memo::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  RecreateWindow();
}

void Memo::RecreateWindow() {
  // Without a window there is nothing to renew, and the option is simply stored.
  if (!HandleAllocated()) return;
  DestroyHandle();
  HandleNeeded();
}

int32_t Memo::LineCount() const {
  // An empty memo has no lines, and a final line break does not start one.
  if (Caption().empty()) return 0;
  const size_t count = SplitLines(Caption()).size();
  const char16_t last = Caption().back();
  // "a\r\nb\r\n" splits into three pieces and counts as 2 lines; a lone "\n" counts as one empty
  // line.
  return static_cast<int32_t>(last == u'\n' || last == u'\r' ? count - 1 : count);
}

std::vector<Text> Memo::Lines() const {
  std::vector<Text> lines;
  if (Caption().empty()) return lines;
  for (TextView line : SplitLines(Caption())) lines.emplace_back(line);
  // Drops the empty piece after a final break, so that Lines and LineCount agree.
  if (static_cast<int32_t>(lines.size()) > LineCount()) lines.pop_back();
  return lines;
}

Text Memo::Line(int32_t index) const {
  const std::vector<Text> lines = Lines();
  if (index < 0 || index >= static_cast<int32_t>(lines.size())) return Text();
  return lines[static_cast<size_t>(index)];
}

void Memo::SetLines(const std::vector<Text>& lines) {
  Text text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Breaks stand only between lines, so a last line that is empty is not counted on reading: "a"
    // and "" read back as "a".
    if (i > 0) text += u"\r\n";
    text += lines[i];
  }
  SetText(text);
}

void Memo::AddLine(TextView line) {
  Text text = Caption();
  // Adding "b" to "a" or to "a\r\n" gives "a\r\nb" either way, and an empty memo gets no leading
  // break.
  if (!text.empty() && text.back() != u'\n' && text.back() != u'\r') text += u"\r\n";
  text += line;
  SetText(text);
}

void Memo::EndUpdate() {
  // Holds nest: after two BeginUpdate calls the first EndUpdate only lowers the count to 1. A
  // surplus EndUpdate leaves it at 0.
  if (FUpdateCount == 0 || --FUpdateCount > 0 || !FTextPending) return;
  FTextPending = false;
  if (View() != nullptr) View()->TextChanged();
}

void Memo::TextChanged() {
  FTopLine = 0;
  // Only the view's copy waits for EndUpdate; the base call still resets the selection and raises
  // OnChange at each change.
  if (Updating()) FTextPending = true;
  CustomEdit::TextChanged();
}

MemoWindow* Memo::Window() const { return dynamic_cast<MemoWindow*>(View()); }

int32_t Memo::VisibleLines() const {
  // At least 1, since it divides the height: a client height of 89 with lines of 15 shows 5 whole
  // lines.
  const int32_t lineHeight = std::max(1, CurrentTextMetrics().TextExtent(GetFont(), u"Wg").Height);
  return std::max(1, ClientRect().Height() / lineHeight);
}

int32_t Memo::FirstVisibleLine() const {
  if (MemoWindow* window = Window()) return window->FirstVisibleLine();
  return FTopLine;
}

void Memo::ScrollLines(int32_t lines) {
  if (MemoWindow* window = Window()) {
    window->ScrollLines(lines);
    return;
  }
  // With 20 lines and 5 visible the last top line is 15, so scrolling 10 down from 12 stops there.
  // Lines are those of the text, not wrapped ones.
  const int32_t last = std::max(0, LineCount() - VisibleLines());
  FTopLine = std::clamp(FTopLine + lines, 0, last);
}

void Memo::ScrollPages(int32_t pages) {
  if (MemoWindow* window = Window()) {
    window->ScrollPages(pages);
    return;
  }
  ScrollLines(pages * VisibleLines());
}

}  // namespace ui
