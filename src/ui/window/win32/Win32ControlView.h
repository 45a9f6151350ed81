#pragma once
// The window behind a windowed control: it follows the control's bounds,
// visibility, z-order, parent and style, and turns window messages into the
// control's paint, mouse, key and focus calls. User-interface thread only.
#include "ui/window/Control.h"
#include "ui/window/ControlView.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

class Win32ControlView : public ControlView {
 public:
  explicit Win32ControlView(Control& control);
  ~Win32ControlView() override;

  HWND Handle() const { return FHandle; }
  // The control whose window (or native child window) `window` is, or nullptr.
  static Control* ControlOf(HWND window);
  static HWND HandleOf(const Control& control);
  // Paints the control and its windowless children into `dc` as the screen shows them.
  void PaintTo(HDC dc);

  void BoundsChanged() override;
  void VisibleChanged() override;
  void EnabledChanged() override;
  void TextChanged() override;
  void ParentChanged() override;
  void ZOrderChanged() override;
  void Invalidate(const Rect* rect) override;
  void Update() override;
  void SetFocus() override;
  bool Focused() const override;
  void FormStyleChanged() override;
  int32_t PixelsPerInch() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnMouseButton(UINT message, LPARAM lParam, WPARAM wParam);
  void ReportBounds();
  HWND ParentHandle() const;
  DWORD Style() const;
  DWORD ExStyle() const;
  // `target` in coordinates of this window's client area.
  Point Offset(Control* target) const;

  Control& FControl;
  HWND FHandle = nullptr;
  bool FSyncing = false;
  bool FTrackingLeave = false;
  Control* FPressed = nullptr;
  bool FDoublePress = false;  // the press under way is a double click's second
};

// The shift keys held now, for key messages.
ShiftState KeyShiftState();

// The hidden window that windowed controls without a parent wait in.
HWND ParkingWindow();
void RegisterWindowClass();

}  // namespace ui::win32
