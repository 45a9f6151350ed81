/*
 * Keeps an ordered list of a panel's children and, in TGUIPanel, shrinks or grows the panel to
 * their bounding box. ControlListChanged maintains the list as children come and go, and
 * SetControlIndex reorders it. Setters and platform alignment both end in the virtual
 * AdjustControls, so derived panels change the layout by overriding that one method.
 */
#include "ui/controls/GUIPanel.h"

#include <algorithm>

#include "ui/window/core/AlignGuard.h"

TCustomGUIPanel::TCustomGUIPanel(ui::Component* owner) : ui::CustomPanel(owner) {
  SetParentFont(true);
  SetParentColor(true);
  SetBounds(0, 0, 185, 41);
}

void TCustomGUIPanel::SetAutoSizeW(bool value) {
  FAutoSizeW = value;
  Invalidate();
  AdjustControls(false);
}

void TCustomGUIPanel::SetAutoSizeH(bool value) {
  FAutoSizeH = value;
  Invalidate();
  AdjustControls(false);
}

int32_t TCustomGUIPanel::GetControlIndex(ui::Control* AControl) const {
  auto it = std::find(FControlList.begin(), FControlList.end(), AControl);
  return it == FControlList.end() ? -1 : static_cast<int32_t>(it - FControlList.begin());
}

void TCustomGUIPanel::SetControlIndex(ui::Control* AControl, int32_t Index) {
  const int32_t current = GetControlIndex(AControl);
  if (current < 0 || Index == current || Index < 0 || Index >= ControlListCount()) return;
  // Index is the place in the finished list, after the removal: moving A to 2 in A B C D gives B C
  // A D.
  FControlList.erase(FControlList.begin() + current);
  FControlList.insert(FControlList.begin() + Index, AControl);
  Realign();
}

void TCustomGUIPanel::ControlListChanged(ui::Control* child, bool inserted) {
  auto it = std::find(FControlList.begin(), FControlList.end(), child);
  if (inserted && it == FControlList.end()) FControlList.push_back(child);
  if (!inserted && it != FControlList.end()) FControlList.erase(it);
}

void TCustomGUIPanel::AlignControls(ui::Control*, ui::Rect& rect) {
  // The platform's own alignment of the children does not run here.
  if (ControlCount() == 0) return;
  try {
    AdjustClientRect(rect);
    AdjustControls(false);
  } catch (...) {
  }
}

// A virtual call in a constructor does not reach a derived class, so derived panels need their own
// call for their own layout.
TGUIPanel::TGUIPanel(ui::Component* owner) : TCustomGUIPanel(owner) { AdjustControls(false); }

void TGUIPanel::AdjustControls(bool) {
  if (ControlCount() == 0) return;
  try {
    ui::AlignGuard guard(*this);
    bool first = true;
    int32_t minLeft = 0, minTop = 0, maxRight = 0, maxBottom = 0;
    for (ui::Control* c : FControlList) {
      if (c == nullptr) continue;
      // The first child seeds the box; starting from zero would wrongly include the panel's
      // origin. Hidden children count as well.
      if (first) {
        minLeft = c->Left();
        minTop = c->Top();
        maxRight = c->Left() + c->Width();
        maxBottom = c->Top() + c->Height();
        first = false;
        continue;
      }
      minLeft = std::min(minLeft, c->Left());
      minTop = std::min(minTop, c->Top());
      maxRight = std::max(maxRight, c->Left() + c->Width());
      maxBottom = std::max(maxBottom, c->Top() + c->Height());
    }
    // The panel's own alignment decides its size along the docked dimensions.
    switch (Align()) {
      // The flag itself is cleared, so auto-sizing stays off even if the panel is undocked later.
      case ui::alClient: FAutoSizeW = FAutoSizeH = false; break;
      case ui::alTop:
      case ui::alBottom: FAutoSizeW = false; break;
      case ui::alLeft:
      case ui::alRight: FAutoSizeH = false; break;
      default: break;
    }
    if (FAutoSizeW) {
      for (ui::Control* c : FControlList) {
        // Children spanning 10..30 and 40..70 move to 0 and 30, and the panel becomes 60 wide.
        if (c != nullptr) c->SetLeft(c->Left() - minLeft);
      }
      if (Width() != maxRight - minLeft) SetWidth(maxRight - minLeft);
    }
    if (FAutoSizeH) {
      for (ui::Control* c : FControlList) {
        if (c != nullptr) c->SetTop(c->Top() - minTop);
      }
      if (Height() != maxBottom - minTop) SetHeight(maxBottom - minTop);
    }
  } catch (...) {
  }
}
