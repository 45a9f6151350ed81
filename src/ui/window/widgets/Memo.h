#pragma once
// A multi-line edit. Its text is a list of lines joined by CR LF; reading
// takes any of CR LF, LF or CR as a break. Changing word wrap or scroll bars
// re-creates the window (the platform fixes them at creation). Line updates
// can be held so that a long fill reaches the window once. The first visible
// line and scrolling live in the window once one exists; before that the memo
// keeps them from its height in whole lines of its font.
// User-interface thread only.
#include <vector>

#include "ui/window/widgets/CustomEdit.h"

namespace ui {

enum class ScrollStyle : uint8_t { None, Horizontal, Vertical, Both };

// What a memo asks of its window beside the selection.
class MemoWindow {
 public:
  virtual ~MemoWindow() = default;
  virtual int32_t FirstVisibleLine() = 0;
  virtual void ScrollLines(int32_t lines) = 0;
  virtual void ScrollPages(int32_t pages) = 0;
};

class Memo : public CustomEdit {
 public:
  explicit Memo(Component* owner);

  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  ScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(ScrollStyle value);
  // Whether the selection is hidden while the memo has no focus.
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);

  int32_t LineCount() const;
  // 0-based; an index outside the lines answers an empty text.
  Text Line(int32_t index) const;
  std::vector<Text> Lines() const;
  void SetLines(const std::vector<Text>& lines);
  void AddLine(TextView line);

  // Holds the window's copy of the text until the matching EndUpdate.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

  int32_t FirstVisibleLine() const;
  // Scrolls by whole lines or pages (negative: up), as far as the text allows.
  void ScrollLines(int32_t lines);
  void ScrollPages(int32_t pages);

  LayoutRole Role() const override { return LayoutRole::Memo; }

 protected:
  void TextChanged() override;

 private:
  void RecreateWindow();
  int32_t VisibleLines() const;
  MemoWindow* Window() const;

  bool FWordWrap = true;
  ScrollStyle FScrollBars = ScrollStyle::None;
  bool FHideSelection = true;
  int32_t FUpdateCount = 0;
  bool FTextPending = false;
  int32_t FTopLine = 0;
};

}  // namespace ui
