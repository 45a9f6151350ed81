/*
 * Stacks a panel's children in a row or column, optionally stretching them across it or sizing the
 * panel to them. Setters and the last EndUpdate lead to AdjustControls, which compares a text
 * snapshot of the layout's inputs with the previous one and stops if nothing differs. Otherwise it
 * lays out nested lists first and calls Stack, which sorts, places, resizes the panel and records
 * the new snapshot. Direction comes from Vertical, and the vertical list adds indents and gaps by
 * child role through small overrides.
 */
#include "ui/controls/GUIPanelHVList.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "ui/controls/ListQuickSort.h"
#include "ui/window/core/AlignGuard.h"

namespace {

// Callers subtract in 64 bits, so two distant 32-bit positions cannot overflow and reverse the
// order.
int32_t Sign(int64_t value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

}  // namespace

TCustomGUIPanelList::TCustomGUIPanelList(ui::Component* owner) : TGUIPanel(owner) {}

void TCustomGUIPanelList::SetAutoSizeW(bool value) {
  // Docking already decides this dimension, so a request to size it to the children is turned into
  // off.
  if (Align() == ui::alClient || Align() == ui::alTop || Align() == ui::alBottom) value = false;
  if (value == FAutoSizeW) return;
  FAutoSizeW = value;
  // In a vertical list stretched children take their width from the panel, so the panel cannot
  // take its width from them.
  if (value) FResizeControls = false;
  Invalidate();
  AdjustControls(false);
}

void TCustomGUIPanelList::SetAutoSizeH(bool value) {
  if (Align() == ui::alClient || Align() == ui::alLeft || Align() == ui::alRight) value = false;
  if (value == FAutoSizeH) return;
  FAutoSizeH = value;
  Invalidate();
  AdjustControls(false);
}

void TCustomGUIPanelList::SetResizeControls(bool value) {
  try {
    FResizeControls = value;
    // Stretching across the row or column and sizing to the children exclude each other.
    if (value) (Vertical() ? FAutoSizeW : FAutoSizeH) = false;
    Invalidate();
    AdjustControls(false);
  } catch (...) {
  }
}

void TCustomGUIPanelList::SetIgnoreInvisibleControls(bool value) {
  try {
    Changed(FIgnoreInvisible, value);
  } catch (...) {
  }
}

void TCustomGUIPanelList::SetSortByTags(bool value) { Changed(FSortByTags, value); }
void TCustomGUIPanelList::SetReverseFill(bool value) { Changed(FReverseFill, value); }
void TCustomGUIPanelList::SetMarginTop(int32_t value) { Changed(FMarginTop, value); }
void TCustomGUIPanelList::SetMarginLeft(int32_t value) { Changed(FMarginLeft, value); }
void TCustomGUIPanelList::SetMarginSeparator(int32_t value) { Changed(FMarginSeparator, value); }

void TCustomGUIPanelList::Changed(int32_t& field, int32_t value) {
  field = value;
  Invalidate();
  AdjustControls(false);
}

void TCustomGUIPanelList::Changed(bool& field, bool value) {
  field = value;
  Invalidate();
  AdjustControls(false);
}

void TCustomGUIPanelList::EndUpdate() {
  // An unbalanced EndUpdate must not leave the next BeginUpdate without effect.
  if (FUpdateLock <= 0) return;
  // Nested updates lay out once, at the outermost end.
  if (--FUpdateLock == 0) AdjustControls(false);
}

float TCustomGUIPanelList::GetAverageControlWidth() const {
  if (FControlList.empty()) return 0;
  float sum = 0;
  // Hidden children count too, and a null entry adds no width but still counts in the divisor.
  for (ui::Control* c : FControlList) sum += c != nullptr ? static_cast<float>(c->Width()) : 0;
  return sum / static_cast<float>(FControlList.size());
}

int32_t TCustomGUIPanelList::GetBottomControlTop(bool PlusItsHeight) const {
  ui::Control* bottom = nullptr;
  for (ui::Control* c : FControlList) {
    // The lowest child is the one whose top is lowest, not the one reaching furthest down; on
    // equal tops the earlier one stays.
    if (c != nullptr && c->Visible() && (bottom == nullptr || c->Top() > bottom->Top())) bottom = c;
  }
  if (bottom == nullptr) return 0;
  return bottom->Top() + (PlusItsHeight ? bottom->Height() : 0);
}

int32_t TCustomGUIPanelList::GetVisibleControlCount() const {
  return static_cast<int32_t>(
      std::count_if(FControlList.begin(), FControlList.end(), [](ui::Control* c) { return c != nullptr && c->Visible(); }));
}

// AdjustControls skips the layout when this text is unchanged. A new setting that influences Stack
// must therefore be added here or in ExtraState, or changing it will have no effect without
// ForceUpdate. The colons keep neighbouring numbers apart, such as 1 and 23 from 12 and 3.
Text TCustomGUIPanelList::BuildAdjustState() const {
  auto flag = [](bool value) { return value ? Text(u"x") : Text(u"z"); };
  Text s = IntToStr(Width()) + u"x" + IntToStr(Height()) + u":";
  for (int32_t value : {ControlCount(), ComponentCount(), StackMargin(), FMarginTop, FMarginLeft, FMarginSeparator}) {
    s += IntToStr(value) + u":";
  }
  for (bool value : {FResizeControls, FSortByTags, FReverseFill, FAutoSizeW, FAutoSizeH}) s += flag(value);
  if (Parent() != nullptr) s += IntToStr(Parent()->Width()) + u"x" + IntToStr(Parent()->Height()) + u":";
  for (int32_t i = 0; i < ControlCount(); ++i) {
    const ui::Control* c = Controls(i);
    const ui::Margins& m = c->GetMargins();
    s += IntToStr(c->Width()) + u"x" + IntToStr(c->Height()) + u":";
    for (int32_t value : {c->Left(), c->Top(), m.Left, m.Top, m.Right, m.Bottom, c->Tag()}) s += IntToStr(value) + u":";
    if (c->Visible()) s += u"vis";
  }
  s += flag(FIgnoreInvisible);
  s += ExtraState();
  return s;
}

void TCustomGUIPanelList::AdjustControls(bool ForceUpdate) {
  if (FUpdateLock > 0 || ControlCount() == 0) return;
  if (!ForceUpdate && BuildAdjustState() == FLastAdjustState) return;
  ui::AlignGuard guard(*this);
  for (int32_t i = 0; i < ControlCount(); ++i) {
    ui::Control* child = Controls(i);
    // Nested lists go first because they may resize themselves, and Stack measures them
    // afterwards.
    if (auto* list = dynamic_cast<TCustomGUIPanelList*>(child)) list->AdjustControls(false);
    if (FResizeControls) {
      // A label that sizes itself to its text would work against the size Stack gives it.
      if (auto* label = dynamic_cast<ui::Label*>(child); label != nullptr && label->AutoSize()) label->SetAutoSize(false);
    }
  }
  for (int32_t i = 0; i < ControlCount(); ++i) {
    ui::Control* child = Controls(i);
    // This has to precede Stack, which in a vertical list sets the alignment to alNone and so
    // would make this test fail.
    if (child->IsWindowed() && child->Align() != ui::alNone) child->Realign();
  }
  // Exceptions from a vertical layout reach the caller; those from a horizontal one are swallowed.
  if (Vertical()) {
    Stack();
    return;
  }
  try {
    Stack();
  } catch (...) {
  }
}

void TCustomGUIPanelList::Stack() {
  const bool vertical = Vertical();
  std::vector<ui::Control*> list;
  for (int32_t i = 0; i < ControlCount(); ++i) {
    ui::Control* c = Controls(i);
    // Without this option hidden children keep their place in the stack, leaving a gap.
    if (FIgnoreInvisible && !c->Visible()) continue;
    list.push_back(c);
    if (vertical) c->SetAlign(ui::alNone);
  }

  auto position = [vertical](const ui::Control* c) { return vertical ? c->Top() : c->Left(); };
  // Without tags the order is read from the children's current positions, so moving a child past
  // another reorders them at the next layout. Reverse fill begins with the furthest child, but
  // tags sort upwards either way, which puts the lowest tag at the far edge.
  ui::ListQuickSort(list, [&](const ui::Control* a, const ui::Control* b) {
    if (FSortByTags) return Sign(int64_t{a->Tag()} - b->Tag());
    return FReverseFill ? Sign(int64_t{position(b)} - position(a)) : Sign(int64_t{position(a)} - position(b));
  });

  int32_t cursor = vertical ? FMarginTop : FMarginLeft;
  // Reverse fill starts from the far edge: height 100 and margin 5 give 94, so a first child 20
  // high gets top 74.
  if (FReverseFill) cursor = (vertical ? Height() - FMarginTop : Width() - FMarginLeft) - 1;
  int32_t tallest = 0;
  for (const ui::Control* c : list) tallest = std::max(tallest, c->Height());

  const ui::Control* previous = nullptr;
  for (ui::Control* c : list) {
    // Across the stacking direction first, so that the stacking uses the final size.
    if (!vertical) {
      if (FResizeControls) {
        c->SetBounds(c->Left(), FMarginTop, c->Width(), Height() - 2 * FMarginTop);
      } else {
        // Centres each child on the tallest listed one: with margin 2 and tallest 30, a child 20
        // high gets top 2 + 15 - 10 = 7.
        c->SetTop(FMarginTop + tallest / 2 - c->Height() / 2);
      }
    } else {
      const int32_t left = FMarginLeft + RoleIndent(c->Role());
      int32_t height = c->Height();
      // A stretched label is raised to at least one line of its own font; a taller one keeps its
      // height.
      if (FResizeControls && c->Role() == ui::LayoutRole::Label) height = std::max(height, OneLineHeight(c->GetFont()));
      // The indent is taken off both sides: width 200 and left 10 give 180.
      const int32_t width = FResizeControls ? Width() - 2 * left : c->Width();
      c->SetBounds(left, c->Top(), width, height);
    }

    int32_t additions = 0;
    if (previous != nullptr) {
      // The separator goes between neighbours of different runtime types, so runs of the same kind
      // of control stay together.
      if (typeid(*c) != typeid(*previous)) additions += FMarginSeparator;
      additions += StackMargin() + RoleSeparation(c->Role());
      if (c->AlignWithMargins()) additions += vertical ? c->GetMargins().Top : c->GetMargins().Left;
    }
    const int32_t size = vertical ? c->Height() : c->Width();
    if (!FReverseFill) {
      cursor += additions;
      vertical ? c->SetTop(cursor) : c->SetLeft(cursor);
      cursor += size;
    } else {
      // A child is placed by its top or left, so going backwards its size must be subtracted
      // before it is placed.
      cursor -= size + additions;
      vertical ? c->SetTop(cursor) : c->SetLeft(cursor);
    }
    previous = c;
  }
  // Forwards, with margin 5, stack margin 3 and sizes 20 and 10, children start at 5 and 28 and
  // the cursor ends at 38 + 3 = 41.
  cursor += FReverseFill ? -StackMargin() : StackMargin();

  int32_t width = Width();
  int32_t height = Height();
  if (!vertical) {
    if (FAutoSizeH) {
      int32_t tallestOfAll = 0;
      // This goes over all the children, including hidden ones left out of the stack, so showing
      // one does not alter the height.
      for (int32_t i = 0; i < ControlCount(); ++i) tallestOfAll = std::max(tallestOfAll, Controls(i)->Height());
      height = 2 * FMarginTop + tallestOfAll;
    }
    // Swaps the trailing stack margin for the outer one: 41 - 3 + 5 = 43. Reverse fill is
    // excluded, as its cursor started from the current width and so cannot determine it.
    if (FAutoSizeW && !FReverseFill) width = cursor - StackMargin() + FMarginLeft;
  } else {
    if (FAutoSizeW) {
      int32_t widest = 0;
      for (int32_t i = 0; i < ControlCount(); ++i) widest = std::max(widest, Controls(i)->Width());
      width = widest;
    }
    if (FAutoSizeH && !FReverseFill) height = cursor + GetMargins().Top + GetMargins().Bottom;
  }
  if (width != Width() || height != Height()) SetBounds(Left(), Top(), width, height);

  // Taken after the moves and the resize, so that the next call sees its own result as unchanged.
  // If an exception ends the layout earlier, the old snapshot stays.
  FLastAdjustState = BuildAdjustState();
}

TGUIPanelHList::TGUIPanelHList(ui::Component* owner) : TCustomGUIPanelList(owner) { AdjustControls(false); }

TGUIPanelVList::TGUIPanelVList(ui::Component* owner) : TCustomGUIPanelList(owner), FDummyLabel(new ui::Label(this)) {
  FDummyLabel->SetVisible(false);
  AdjustControls(false);
}

// Adds the role margins to the snapshot, so that a change in them causes a new layout.
Text TGUIPanelVList::ExtraState() const {
  return IntToStr(FExtraLabelMargin) + u":" + IntToStr(FExtraLabelSeparation) + u":" + IntToStr(FExtraMemoMargin) + u":";
}

int32_t TGUIPanelVList::RoleIndent(ui::LayoutRole role) const {
  if (role == ui::LayoutRole::Label) return FExtraLabelMargin;
  if (role == ui::LayoutRole::Memo) return FExtraMemoMargin;
  return 0;
}

int32_t TGUIPanelVList::RoleSeparation(ui::LayoutRole role) const {
  return role == ui::LayoutRole::Label ? FExtraLabelSeparation : 0;
}

// Measures with the hidden label, setting the font first and then a fixed sample text, so the
// result depends on the font and not on the child's caption.
int32_t TGUIPanelVList::OneLineHeight(const ui::Font& font) {
  FDummyLabel->SetFont(font);
  FDummyLabel->SetCaption(u"Foobar");
  return FDummyLabel->Height();
}
