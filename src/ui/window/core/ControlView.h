#pragma once
// What the window layer tells the Windows half of a windowed control. The
// control is the truth; the view follows it and reports back only what the
// user does to the window (moves, sizes, focus, input).
#include <cstdint>
#include <memory>

#include "ui/window/core/Geometry.h"

namespace ui {

class Control;

class ControlView {
 public:
  virtual ~ControlView() = default;
  virtual void BoundsChanged() = 0;
  virtual void VisibleChanged() = 0;
  virtual void EnabledChanged() = 0;
  virtual void TextChanged() = 0;
  virtual void ParentChanged() = 0;
  virtual void ZOrderChanged() = 0;
  // `rect` in client coordinates; nullptr: the whole client area.
  virtual void Invalidate(const Rect* rect) = 0;
  virtual void Update() = 0;
  virtual void SetFocus() = 0;
  virtual bool Focused() const = 0;
  // Border style or alpha blending of a form changed.
  virtual void FormStyleChanged() = 0;
  virtual int32_t PixelsPerInch() = 0;
  // For views over the platform's own controls: the font changed, or the
  // widget's own state (items, selection, range, options) did; the view
  // takes it over from the control.
  virtual void FontChanged() {}
  virtual void ContentChanged() {}
  // The active window style changed (the scroll bars of the platform's
  // controls follow it).
  virtual void StyleChanged() {}
};

// Makes the views; the Windows application installs one, natively there is none.
class ViewFactory {
 public:
  virtual ~ViewFactory() = default;
  virtual std::unique_ptr<ControlView> CreateView(Control& control) = 0;
};

ViewFactory* CurrentViewFactory();
// Installs `factory` (not owned) and answers the previous one.
ViewFactory* SetViewFactory(ViewFactory* factory);

}  // namespace ui
