/*
 * Places a panel's visible children by one chosen alignment. AdjustAlignment first docks the first
 * child through the platform, then calls UpdateAlignment, which computes positions for the visible
 * ones. Placement runs again when the alignment or the bounds change and after each paint, and
 * exceptions raised during it are swallowed.
 */
#include "ui/controls/GUIPanelAligner.h"

TGUIPanelAligner::TGUIPanelAligner(ui::Component* owner) : ui::CustomPanel(owner) {
  SetColor(ui::clWhite);
  SetParentColor(true);
  AdjustAlignment();
}

void TGUIPanelAligner::SetAlignment(TGUIPanelAlign value) {
  if (value == FAlignment) return;
  FAlignment = value;
  AdjustAlignment();
}

void TGUIPanelAligner::AdjustAlignment() {
  try {
    if (ControlCount() > 0) {
      ui::Control* first = Controls(0);
      // Clearing the old docking first matters for the centred and corner alignments, which set no
      // new one.
      first->SetAlign(ui::alNone);
      switch (FAlignment) {
        case alpTop: first->SetAlign(ui::alTop); break;
        case alpBottom: first->SetAlign(ui::alBottom); break;
        case alpLeft: first->SetAlign(ui::alLeft); break;
        case alpRight: first->SetAlign(ui::alRight); break;
        default: break;
      }
    }
    UpdateAlignment();
    Invalidate();
  } catch (...) {
  }
}

void TGUIPanelAligner::UpdateAlignment() {
  try {
    int32_t visible = 0;
    for (int32_t i = 0; i < ControlCount(); ++i) visible += Controls(i)->Visible() ? 1 : 0;
    if (visible == 0) return;
    // The two cursors stack children inwards from opposite edges. At height 100, children 20 and
    // 30 high without margins get tops 0 and 20 for alpTop, or 80 and 50 for alpBottom.
    int32_t topCursor = 0;
    int32_t bottomCursor = Height();
    for (int32_t i = 0; i < ControlCount(); ++i) {
      ui::Control* c = Controls(i);
      if (!c->Visible() || FAlignment == alpNone) continue;
      const ui::Margins m = c->AlignWithMargins() ? c->GetMargins() : ui::Margins{0, 0, 0, 0};
      // Margins shift the centred position instead of shrinking the area: the left margin pushes
      // right, the top margin pushes down.
      const int32_t centreLeft = Width() / 2 - c->Width() / 2 + m.Left;
      const int32_t centreTop = Height() / 2 - c->Height() / 2 + m.Top;
      switch (FAlignment) {
        case alpTop: c->SetTop(topCursor + m.Top); break;
        case alpBottom: c->SetTop(bottomCursor - c->Height() - m.Bottom); break;
        case alpLeft: c->SetLeft(m.Left); break;
        case alpRight: c->SetLeft(Width() - c->Width() - m.Right); break;
        case alpCenter: c->SetBounds(centreLeft, centreTop, c->Width(), c->Height()); break;
        case alpHorizontalCenter: c->SetLeft(centreLeft); break;
        case alpVerticalCenter: c->SetTop(centreTop); break;
        default: break;  // the corners place nothing
      }
      topCursor += c->Height() + m.Top;
      bottomCursor -= c->Height() + m.Bottom;
    }
  } catch (...) {
  }
}

void TGUIPanelAligner::Paint(ui::Canvas& canvas) {
  try {
    ui::CustomPanel::Paint(canvas);
    UpdateAlignment();
  } catch (...) {
  }
}
