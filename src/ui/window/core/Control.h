#pragma once
// The control tree of the window layer: windowed controls (each backed by a
// real child window once a view exists) and windowless ones painted by their
// windowed parent. Geometry, alignment with margins, Tag, visibility, z-order,
// colour and font inheritance and input dispatch live here, with no window
// handle; the Windows view follows the tree through `ControlView`.
// User-interface thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/text/Text.h"
#include "ui/window/core/Component.h"
#include "ui/window/core/Geometry.h"
#include "ui/window/input/Cursor.h"
#include "ui/window/paint/Color.h"
#include "ui/window/paint/Font.h"

namespace ui {

class Canvas;
class ControlView;
class Form;
class PopupMenu;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum class MouseButton : uint8_t { Left, Right, Middle };
using ShiftState = uint8_t;
constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32;
// A press that is a double click's second.
constexpr ShiftState ssDouble = 64;

// What the stacking column treats specially among its children.
enum class LayoutRole : uint8_t { Other, Label, Memo };

struct SizeConstraints {
  int32_t MinWidth = 0;
  int32_t MinHeight = 0;
  int32_t MaxWidth = 0;  // 0: no limit
  int32_t MaxHeight = 0;
};

class Control;
using NotifyEvent = std::function<void(Control& sender)>;
using MouseEvent = std::function<void(Control& sender, MouseButton, ShiftState, int32_t x, int32_t y)>;
using KeyEvent = std::function<void(Control& sender, uint16_t& key, ShiftState)>;
// `delta` in the platform's wheel units (120 a notch, positive away from the user).
using MouseWheelEvent = std::function<void(Control& sender, ShiftState, int32_t delta, Point at, bool& handled)>;

class Control : public Component {
 public:
  Control(Component* owner, bool windowed);
  ~Control() override;

  // Tree. Children come windowless first, then windowed, each group in
  // z-order from bottom to top, as the platform lists them.
  Control* Parent() const { return FParent; }
  void SetParent(Control* parent);
  int32_t ControlCount() const { return static_cast<int32_t>(FControls.size()); }
  Control* Controls(int32_t index) const { return FControls[static_cast<size_t>(index)]; }
  bool IsWindowed() const { return FWindowed; }
  void BringToFront();
  void SendToBack();
  Form* ParentForm();

  // Geometry, relative to the parent's client area (a top-level form: the screen).
  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t value) { SetBounds(value, FTop, FWidth, FHeight); }
  void SetTop(int32_t value) { SetBounds(FLeft, value, FWidth, FHeight); }
  void SetWidth(int32_t value) { SetBounds(FLeft, FTop, value, FHeight); }
  void SetHeight(int32_t value) { SetBounds(FLeft, FTop, FWidth, value); }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  Rect BoundsRect() const { return ui::BoundsRect(FLeft, FTop, FWidth, FHeight); }
  virtual Rect ClientRect() const { return Rect{0, 0, FWidth, FHeight}; }
  const SizeConstraints& Constraints() const { return FConstraints; }
  void SetConstraints(const SizeConstraints& constraints);

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  const Margins& GetMargins() const { return FMargins; }
  void SetMargins(const Margins& value);
  bool AlignWithMargins() const { return FAlignWithMargins; }
  void SetAlignWithMargins(bool value);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t value) { FTag = value; }
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible here and in every parent up to a visible top-level form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool value);
  const Text& Caption() const { return FCaption; }
  void SetCaption(TextView value);
  virtual LayoutRole Role() const { return LayoutRole::Other; }
  // The context menu (not owned; it must outlive the control or be taken
  // off first); nullptr: the nearest parent's.
  PopupMenu* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(PopupMenu* menu) { FPopupMenu = menu; }
  // The tooltip shown while the mouse rests on the control, when ShowHint is on.
  const Text& Hint() const { return FHint; }
  void SetHint(TextView value) { FHint = Text(value); }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool value) { FShowHint = value; }
  // The pointer over the control; the platform asks for it at the next mouse move.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value) { FCursor = value; }

  // Appearance: a control that takes its parent's colour or font follows the
  // parent's changes; setting its own switches the inheritance off.
  TColor Color() const;
  void SetColor(TColor value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool value);
  const Font& GetFont() const;
  void SetFont(const Font& value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  // The faces the fonts are drawn in changed (the language's letters chose
  // others): this control and its children measure and draw again, as after
  // a change of font.
  void FacesChanged();

  // Alignment: a realign asked for while one runs is done once more after it.
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();
  void Realign() { AlignControl(nullptr); }
  void AlignControl(Control* control);
  bool AlignDisabled() const { return FAlignLevel > 0; }

  // Painting. A windowed control paints itself, then its windowless children.
  void Invalidate();
  void Repaint();
  virtual void Paint(Canvas& canvas) {}
  void PaintWindow(Canvas& canvas);

  // Input, called by the view with coordinates in this control's client area.
  // A windowless child under the point gets the mouse instead of its parent;
  // without `allowDisabled` a disabled child is passed over with what it holds.
  Control* ControlAtPos(Point point, bool allowDisabled = true);
  virtual void MouseEnter();
  virtual void MouseLeave();
  virtual void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  virtual void MouseMove(ShiftState shift, int32_t x, int32_t y);
  virtual void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y);
  virtual void Click();
  virtual void DblClick();
  virtual void KeyDown(uint16_t& key, ShiftState shift);
  virtual void KeyUp(uint16_t& key, ShiftState shift);
  // Answers whether the wheel was used; the view offers it to the parents next.
  virtual bool MouseWheel(ShiftState shift, int32_t delta, Point at);
  virtual bool CanFocus() const;
  // Whether Tab stops here: controls that take input say so.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool value) { FTabStop = value; }
  void SetFocus();
  bool Focused() const;

  NotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnResize;
  MouseEvent OnMouseDown, OnMouseUp;
  KeyEvent OnKeyDown, OnKeyUp;
  MouseWheelEvent OnMouseWheel;

  // The Windows half. A windowed control gets its view when it is placed in a
  // parent that has one, or when a top-level form is shown.
  ControlView* View() const { return FView.get(); }
  bool HandleAllocated() const { return FView != nullptr; }
  void HandleNeeded();
  void DestroyHandle();
  // The view reports a size or place the user gave the window.
  void UpdateBoundsFromView(int32_t left, int32_t top, int32_t width, int32_t height);

 protected:
  // The platform's alignment: alTop, alBottom, alLeft, alRight, then alClient.
  virtual void AlignControls(Control* control, Rect& rect);
  virtual void AdjustClientRect(Rect& rect) {}
  // A child was inserted into or removed from this control.
  virtual void ControlListChanged(Control* child, bool inserted) {}
  virtual bool CanResize(int32_t& newWidth, int32_t& newHeight) { return true; }
  virtual void Resize();
  // After any change of place or size, whoever made it.
  virtual void BoundsChanged() {}
  virtual void FontChanged() {}
  virtual void ColorChanged() {}
  virtual void TextChanged() {}
  virtual void EnabledChanged();
  virtual void VisibleChanged() {}
  // The control's window was created or destroyed; also for windowless ones'
  // nearest windowed parent.
  virtual void CreateWnd() {}
  // For constructors of controls that start hidden.
  void SetInitiallyHidden() { FVisible = false; }

 private:
  void InsertControl(Control* child);
  void RemoveControl(Control* child);
  void RequestAlign();
  void AfterBoundsChange(bool resized);
  void ParentFontChanged();
  void ParentColorChanged();
  void PaintChild(Canvas& canvas, Control& child);
  void CreateViewTree();
  Control* WindowedAncestor();

  Control* FParent = nullptr;
  std::vector<Control*> FControls;
  bool FWindowed;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  SizeConstraints FConstraints;
  TAlign FAlign = alNone;
  Margins FMargins;
  bool FAlignWithMargins = false;
  int32_t FTag = 0;
  bool FVisible = true;
  bool FEnabled = true;
  bool FTabStop = false;
  Text FCaption;
  PopupMenu* FPopupMenu = nullptr;
  Text FHint;
  bool FShowHint = false;
  TCursor FCursor = crDefault;
  TColor FColor = clBtnFace;
  bool FParentColor = false;
  Font FFont;
  bool FParentFont = true;
  int32_t FAlignLevel = 0;
  bool FAlignmentNeeded = false;
  std::unique_ptr<ControlView> FView;
};

// Aligns the children of `parent` that have an alignment of their own into
// `rect`, the platform's way: top, bottom, left, right, then client, each
// group ordered by position with `control` (the one that asked) first.
void AlignChildren(Control& parent, Control* control, Rect& rect);

}  // namespace ui
