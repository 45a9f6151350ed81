#pragma once
// What a user would see as broken in a laid-out window: a control that
// leaves its parent (and so the window), a text cut by its control's edges
// in the installed text metrics, and texts that overlap.
#include <functional>
#include <string>
#include <vector>

#include "foundation/text/Text.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/window/core/Control.h"
#include "ui/window/text/TextMetrics.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"

namespace uitest {

// Names the controls a report speaks of; unnamed ones are shown by caption.
using ControlNamer = std::function<std::string(const ui::Control&)>;

namespace layout_detail {

inline bool ShowsText(const ui::Control& c) {
  if (dynamic_cast<const ui::Edit*>(&c) != nullptr) return true;
  return !c.Caption().empty() &&
         (dynamic_cast<const ui::Label*>(&c) != nullptr || dynamic_cast<const TKRVGlyphButton*>(&c) != nullptr);
}

inline std::string Describe(const ui::Rect& r) {
  return "(" + std::to_string(r.Left) + "," + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom) + ")";
}

// Where the control draws its text, in its own client terms; empty when it shows none.
inline ui::Rect TextRect(const ui::Control& c) {
  ui::TextMetrics& metrics = ui::CurrentTextMetrics();
  if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
    const ui::Size need = label->WordWrap() ? metrics.TextBlockExtent(c.GetFont(), c.Caption(), c.Width(), true)
                                            : metrics.TextBlockExtent(c.GetFont(), c.Caption(), 0, false);
    int32_t left = 0;
    if (label->Alignment() == taCenter) left = (c.Width() - need.Width) / 2;
    if (label->Alignment() == taRightJustify) left = c.Width() - need.Width;
    return ui::BoundsRect(left, 0, need.Width, need.Height);
  }
  if (const auto* button = dynamic_cast<const TKRVGlyphButton*>(&c)) {
    ui::Rect r = button->CaptionRect(metrics.TextExtent(c.GetFont(), c.Caption()));
    // The face centres the text one pixel high: a pixel of its empty line
    // above the glyphs is no cut.
    if (r.Top == -1) ++r.Top;
    return r;
  }
  if (dynamic_cast<const ui::Edit*>(&c) != nullptr) {
    // One line, inside the box's frame.
    const int32_t line = metrics.TextExtent(c.GetFont(), u"Ågy").Height;
    return ui::BoundsRect(0, (c.Height() - line) / 2, 1, line);
  }
  return {};
}

inline void Collect(const ui::Control& c, const ControlNamer& name, std::vector<std::string>& faults) {
  std::vector<const ui::Control*> texts;
  for (int32_t i = 0; i < c.ControlCount(); ++i) {
    const ui::Control& child = *c.Controls(i);
    if (!child.Visible() || child.Width() <= 0 || child.Height() <= 0) continue;
    const ui::Rect bounds = ui::BoundsRect(child.Left(), child.Top(), child.Width(), child.Height());
    const ui::Rect room = c.ClientRect();
    if (bounds.Left < room.Left || bounds.Top < room.Top || bounds.Right > room.Right || bounds.Bottom > room.Bottom) {
      faults.push_back(name(child) + " " + Describe(bounds) + " leaves " + name(c) + " " + Describe(room));
    }
    if (ShowsText(child)) {
      const ui::Rect text = TextRect(child);
      if (text.Left < 0 || text.Top < 0 || text.Right > child.Width() || text.Bottom > child.Height()) {
        faults.push_back(name(child) + " cuts its text: needs " + Describe(text) + " in " +
                         std::to_string(child.Width()) + "x" + std::to_string(child.Height()));
      }
      for (const ui::Control* other : texts) {
        const ui::Rect a = bounds, b = ui::BoundsRect(other->Left(), other->Top(), other->Width(), other->Height());
        if (a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom) {
          faults.push_back(name(child) + " " + Describe(a) + " overlaps " + name(*other) + " " + Describe(b));
        }
      }
      texts.push_back(&child);
    }
    Collect(child, name, faults);
  }
}

}  // namespace layout_detail

// The faults of everything visible under `root`.
inline std::vector<std::string> LayoutFaults(const ui::Control& root, const ControlNamer& name) {
  std::vector<std::string> faults;
  layout_detail::Collect(root, name, faults);
  return faults;
}

}  // namespace uitest
