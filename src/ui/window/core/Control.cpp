/*
 * Keeps a tree of controls and carries changes through it: a setter typically stores the new
 * value, tells the view if there is one, then calls the virtual hook and asks for repainting or
 * layout. SetBounds leads through AfterBoundsChange to AlignControl, whose layout calls SetBounds
 * on the children; FAlignLevel and FAlignmentNeeded turn the requests that come back into further
 * passes instead of recursion. Colour and font run down to the children that inherit them, while
 * Invalidate climbs to the nearest windowed control. Without a view factory the tree still works,
 * since uses of FView are tested first.
 */
#include "ui/window/core/Control.h"

#include <algorithm>

#include "ui/window/core/ControlView.h"
#include "ui/window/core/Form.h"
#include "ui/window/input/MouseTracker.h"
#include "ui/window/paint/Canvas.h"

namespace ui {

namespace {
// A layout that keeps changing what it is laid out from must still end.
constexpr int kMaxRealignPasses = 16;
}

Control::Control(Component* owner, bool windowed) : Component(owner), FWindowed(windowed) {}

Control::~Control() {
  // Must come first: with FDestroying set, RemoveControl only unlinks each child and AlignControl
  // does nothing, so no layout or list hook runs while the children go. Each child unlinks itself
  // in its own destructor, which is what ends the loop below.
  BeginDestroy();
  MouseTracker::Instance().Forget(this);
  if (Form* form = ParentForm(); form != nullptr && form->ActiveControl() == this) form->SetActiveControl(nullptr);
  while (!FControls.empty()) delete FControls.back();
  FView.reset();
  if (FParent != nullptr) FParent->RemoveControl(this);
}

void Control::SetParent(Control* parent) {
  // A null parent only detaches the control; it keeps its owner.
  if (parent == FParent || parent == this) return;
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (parent != nullptr) parent->InsertControl(this);
}

void Control::InsertControl(Control* child) {
  // Windowed children follow the windowless ones.
  auto at = FControls.end();
  if (!child->FWindowed) {
    at = std::find_if(FControls.begin(), FControls.end(), [](Control* c) { return c->FWindowed; });
  }
  FControls.insert(at, child);
  child->FParent = this;
  ControlListChanged(child, true);
  // Inherited font and colour are taken over before a view is made, so a new view starts with the
  // final values.
  if (child->FParentFont) child->ParentFontChanged();
  if (child->FParentColor) child->ParentColorChanged();
  if (child->FWindowed) {
    // An existing view is told of its new parent; a new one is made only if this control has a
    // view. Otherwise the child waits for CreateViewTree.
    if (child->FView) {
      child->FView->ParentChanged();
    } else if (FView) {
      child->CreateViewTree();
    }
  }
  if (!child->FWindowed) child->Invalidate();
  Realign();
}

void Control::RemoveControl(Control* child) {
  auto it = std::find(FControls.begin(), FControls.end(), child);
  if (it == FControls.end()) return;
  // Has to run while FParent is still set, because Invalidate finds the window to repaint through
  // it.
  if (!child->FWindowed) child->Invalidate();
  FControls.erase(it);
  child->FParent = nullptr;
  if (FDestroying) return;
  ControlListChanged(child, false);
  if (child->FView && !child->FDestroying) child->FView->ParentChanged();
  Realign();
}

void Control::BringToFront() {
  if (FParent == nullptr) return;
  auto& list = FParent->FControls;
  list.erase(std::find(list.begin(), list.end(), this));
  auto at = list.end();
  // A windowless control rises only to the top of its own group: a, b, W becomes b, a, W when a is
  // brought forward. SendToBack mirrors this, stopping a windowed control just above the
  // windowless ones.
  if (!FWindowed) at = std::find_if(list.begin(), list.end(), [](Control* c) { return c->FWindowed; });
  list.insert(at, this);
  if (FView) FView->ZOrderChanged();
  Invalidate();
}

void Control::SendToBack() {
  if (FParent == nullptr) return;
  auto& list = FParent->FControls;
  list.erase(std::find(list.begin(), list.end(), this));
  auto at = list.begin();
  if (FWindowed) at = std::find_if(list.begin(), list.end(), [](Control* c) { return c->FWindowed; });
  list.insert(at, this);
  if (FView) FView->ZOrderChanged();
  Invalidate();
}

Form* Control::ParentForm() {
  for (Control* c = this; c != nullptr; c = c->FParent) {
    // A form placed inside another control is passed over; only one at the root counts.
    if (auto* form = dynamic_cast<Form*>(c); form != nullptr && c->FParent == nullptr) return form;
  }
  return nullptr;
}

void Control::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // The maximum is applied after the minimum and wins if they cross: with 100 and 80, a width of
  // 90 ends as 80.
  if (FConstraints.MinWidth > 0) width = std::max(width, FConstraints.MinWidth);
  if (FConstraints.MaxWidth > 0) width = std::min(width, FConstraints.MaxWidth);
  if (FConstraints.MinHeight > 0) height = std::max(height, FConstraints.MinHeight);
  if (FConstraints.MaxHeight > 0) height = std::min(height, FConstraints.MaxHeight);
  // CanResize gets references and may adjust the size, which is not limited again afterwards. A
  // refusal keeps the old size but still lets the control move.
  if ((width != FWidth || height != FHeight) && !CanResize(width, height)) {
    width = FWidth;
    height = FHeight;
  }
  // Stopping on equal bounds is what lets repeated layout passes settle.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const bool resized = width != FWidth || height != FHeight;
  // The area being left needs repainting too, so a windowless control invalidates both before and
  // after the move.
  if (!FWindowed) Invalidate();
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  // The fields are already set, so a view that reports these same bounds through
  // UpdateBoundsFromView changes nothing.
  if (FView) FView->BoundsChanged();
  Invalidate();
  AfterBoundsChange(resized);
}

// Lays out the children before OnResize runs, so the handler sees them in place. The parent is
// asked even after a mere move, which puts an aligned control back; during the parent's own layout
// the request only marks another pass.
void Control::AfterBoundsChange(bool resized) {
  if (resized) {
    Realign();
    Resize();
  }
  BoundsChanged();
  RequestAlign();
}

// Skips constraints, CanResize and the view's BoundsChanged, as the bounds come from the view
// itself.
void Control::UpdateBoundsFromView(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const bool resized = width != FWidth || height != FHeight;
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  AfterBoundsChange(resized);
}

void Control::SetConstraints(const SizeConstraints& constraints) {
  FConstraints = constraints;
  SetBounds(FLeft, FTop, FWidth, FHeight);
}

void Control::Resize() {
  if (OnResize) OnResize(*this);
}

void Control::SetAlign(TAlign value) {
  if (value == FAlign) return;
  FAlign = value;
  RequestAlign();
}

void Control::SetMargins(const Margins& value) {
  if (value == FMargins) return;
  FMargins = value;
  if (FAlignWithMargins) RequestAlign();
}

void Control::SetAlignWithMargins(bool value) {
  if (value == FAlignWithMargins) return;
  FAlignWithMargins = value;
  RequestAlign();
}

void Control::SetVisible(bool value) {
  if (value == FVisible) return;
  // Invalidate ignores a hidden windowless control, so hiding repaints before the flag changes and
  // showing after it.
  if (!value) Invalidate();
  FVisible = value;
  if (FView) FView->VisibleChanged();
  if (value) Invalidate();
  VisibleChanged();
  RequestAlign();
}

bool Control::Showing() const {
  if (!FVisible) return false;
  // A root that is not a form never counts as showing.
  if (FParent == nullptr) return dynamic_cast<const Form*>(this) != nullptr;
  return FParent->Showing();
}

void Control::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  if (FView) FView->EnabledChanged();
  EnabledChanged();
}

void Control::EnabledChanged() { Invalidate(); }

void Control::SetCaption(TextView value) {
  if (value == FCaption) return;
  FCaption = Text(value);
  if (FView) FView->TextChanged();
  const LifeToken life = Life();
  TextChanged();  // an edit's OnChange, which may destroy it
  if (life.Alive()) Invalidate();
}

TColor Control::Color() const { return FColor; }

void Control::SetColor(TColor value) {
  // Inheritance ends even when the value equals the current colour.
  FParentColor = false;
  if (value == FColor) return;
  FColor = value;
  ColorChanged();
  Invalidate();
  for (Control* child : FControls) {
    if (child->FParentColor) child->ParentColorChanged();
  }
}

void Control::SetParentColor(bool value) {
  FParentColor = value;
  if (value && FParent != nullptr) ParentColorChanged();
}

void Control::ParentColorChanged() {
  if (FParent == nullptr) return;
  const TColor inherited = FParent->FColor;
  // An equal colour stops the walk here, so the children below are not visited.
  if (inherited == FColor) return;
  FColor = inherited;
  ColorChanged();
  Invalidate();
  for (Control* child : FControls) {
    if (child->FParentColor) child->ParentColorChanged();
  }
}

const Font& Control::GetFont() const { return FFont; }

void Control::SetFont(const Font& value) {
  FParentFont = false;
  if (value == FFont) return;
  FFont = value;
  if (FView) FView->FontChanged();
  FontChanged();
  Invalidate();
  for (Control* child : FControls) {
    if (child->FParentFont) child->ParentFontChanged();
  }
}

// Reaches every child, also those with a font of their own, since FFont itself does not change.
void Control::FacesChanged() {
  if (FView) FView->FontChanged();
  FontChanged();
  Invalidate();
  for (Control* child : FControls) child->FacesChanged();
}

void Control::SetParentFont(bool value) {
  FParentFont = value;
  if (value && FParent != nullptr) ParentFontChanged();
}

void Control::ParentFontChanged() {
  if (FParent == nullptr || FParent->FFont == FFont) return;
  FFont = FParent->FFont;
  if (FView) FView->FontChanged();
  FontChanged();
  Invalidate();
  for (Control* child : FControls) {
    if (child->FParentFont) child->ParentFontChanged();
  }
}

// Calls nest: only the one that brings the level to zero runs the alignment held back meanwhile.
void Control::EnableAlign() {
  if (FAlignLevel > 0) --FAlignLevel;
  if (FAlignLevel == 0 && FAlignmentNeeded) {
    FAlignmentNeeded = false;
    Realign();
  }
}

// Runs the layout with the level raised, so requests from moved children land in FAlignmentNeeded
// and lead to another pass. Only the first pass puts the asking control first in its group.
void Control::AlignControl(Control* control) {
  if (FDestroying) return;
  if (FAlignLevel != 0) {
    FAlignmentNeeded = true;
    return;
  }
  // Moving children asks for another alignment; run it here, a bounded number of times.
  for (int pass = 0; pass < kMaxRealignPasses; ++pass) {
    FAlignmentNeeded = false;
    DisableAlign();
    Rect rect = ClientRect();
    AdjustClientRect(rect);
    AlignControls(pass == 0 ? control : nullptr, rect);
    // Lowered directly because EnableAlign would start a nested Realign outside the pass limit.
    --FAlignLevel;
    if (!FAlignmentNeeded || FDestroying) break;
  }
  // After 16 passes a request still pending is dropped.
  FAlignmentNeeded = false;
}

void Control::RequestAlign() {
  if (FParent != nullptr) FParent->AlignControl(this);
}

void Control::AlignControls(Control* control, Rect& rect) { AlignChildren(*this, control, rect); }

Control* Control::WindowedAncestor() {
  Control* c = this;
  while (c != nullptr && !c->FWindowed) c = c->FParent;
  return c;
}

void Control::Invalidate() {
  if (FWindowed) {
    if (FView) FView->Invalidate(nullptr);
    return;
  }
  if (!FVisible || FParent == nullptr) return;
  Control* host = FParent->WindowedAncestor();
  if (host == nullptr || host->FView == nullptr) return;
  Rect r = BoundsRect();
  // Adds the offsets of the windowless parents between: a child at 5,5 in a panel at 10,20 is
  // invalidated at 15,25 of the host.
  for (Control* c = FParent; c != host; c = c->FParent) {
    r.Left += c->FLeft;
    r.Right += c->FLeft;
    r.Top += c->FTop;
    r.Bottom += c->FTop;
  }
  host->FView->Invalidate(&r);
}

void Control::Repaint() {
  Invalidate();
  Control* host = WindowedAncestor();
  if (host != nullptr && host->FView) host->FView->Update();
}

void Control::PaintWindow(Canvas& canvas) {
  Paint(canvas);
  for (Control* child : FControls) {
    if (!child->FWindowed && child->FVisible) PaintChild(canvas, *child);
  }
}

// The bitmap gives the child its own origin at 0,0 and confines its drawing, with that of its
// windowless children, to its size.
void Control::PaintChild(Canvas& canvas, Control& child) {
  if (child.FWidth <= 0 || child.FHeight <= 0) return;
  std::unique_ptr<Canvas> bitmap = canvas.CreateBitmap(child.FWidth, child.FHeight);
  if (!bitmap) return;
  child.PaintWindow(*bitmap);
  canvas.DrawBitmap(*bitmap, child.BoundsRect());
}

Control* Control::ControlAtPos(Point point, bool allowDisabled) {
  // Runs backwards because the last child is the topmost. The point is shifted on the way down:
  // 15,25 over a child at 10,20 becomes 5,5. With no match the control answers itself, so the
  // result is never null.
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    Control* child = *it;
    if (child->FWindowed || !child->FVisible || !child->BoundsRect().Contains(point)) continue;
    if (!allowDisabled && !child->FEnabled) continue;
    return child->ControlAtPos(Point{point.X - child->FLeft, point.Y - child->FTop}, allowDisabled);
  }
  return this;
}

void Control::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(*this);
}

void Control::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(*this);
}

void Control::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void Control::MouseMove(ShiftState, int32_t, int32_t) {}

void Control::MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void Control::Click() {
  if (OnClick) OnClick(*this);
}

void Control::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

void Control::KeyDown(uint16_t& key, ShiftState shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void Control::KeyUp(uint16_t& key, ShiftState shift) {
  if (OnKeyUp) OnKeyUp(*this, key, shift);
}

bool Control::MouseWheel(ShiftState shift, int32_t delta, Point at) {
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(*this, shift, delta, at, handled);
  return handled;
}

bool Control::CanFocus() const { return FWindowed && FEnabled && Showing(); }

void Control::SetFocus() {
  if (FView) FView->SetFocus();
  if (Form* form = ParentForm(); form != nullptr && form != this) form->SetActiveControl(this);
}

bool Control::Focused() const { return FView && FView->Focused(); }

// The parent goes first; if it is windowed, its CreateViewTree also reaches this control, hence
// the second test of FView.
void Control::HandleNeeded() {
  if (FView || !FWindowed) return;
  if (FParent != nullptr) FParent->HandleNeeded();
  if (!FView) CreateViewTree();
}

void Control::CreateViewTree() {
  ViewFactory* factory = CurrentViewFactory();
  if (factory == nullptr || !FWindowed) return;
  if (!FView) {
    FView = factory->CreateView(*this);
    // Runs once for each view created, with FView already set and before the children get theirs.
    CreateWnd();
  }
  for (Control* child : FControls) {
    if (child->FWindowed && !child->FView) child->CreateViewTree();
  }
}

// Views go from the deepest children up; the controls stay, and HandleNeeded can create views
// again.
void Control::DestroyHandle() {
  for (Control* child : FControls) child->DestroyHandle();
  FView.reset();
}

}  // namespace ui
