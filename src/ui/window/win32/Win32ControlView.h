#pragma once
// The window behind a windowed control: it follows the control's bounds,
// visibility, z-order, parent and style, and turns window messages into the
// control's paint, mouse, key and focus calls. User-interface thread only.
#include "ui/window/core/Control.h"
#include "ui/window/core/ControlView.h"
#include "ui/window/input/InputRouter.h"
#include "ui/window/win32/Win32Gdi.h"

namespace ui::win32 {

// A window of one of the platform's own classes (edit, list box, ...) that a
// view sub-classes: its styles beside the ones every view sets.
struct NativeWindowClass {
  const wchar_t* ClassName = nullptr;
  DWORD Style = 0;
  DWORD ExStyle = 0;
};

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
  void FontChanged() override;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT WindowProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  Win32ControlView(Control& control, const NativeWindowClass& native);
  Control& GetControl() const { return FControl; }
  bool IsNative() const { return FNative; }
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // The native window's own procedure (the default one for ours).
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);
  // What a native control tells its parent window about itself (commands,
  // colour questions, scrolling); answers whether it took the message.
  virtual bool OnParentNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
  // Changes of the native window's styles that follow the control's options.
  void SetNativeStyle(DWORD style, DWORD mask);

 private:
  static LRESULT CALLBACK NativeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                     DWORD_PTR data);
  static LRESULT NativeProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // These answer whether the view still exists (see InputRouter); when it
  // does not, the message ends at once.
  bool DispatchWheel(WPARAM wParam, LPARAM lParam, bool& handled);
  bool OnMouseButton(UINT message, WPARAM wParam, LPARAM lParam);
  bool OnMouseMove(WPARAM wParam, LPARAM lParam);
  // Sets the pointer its control asks for; false leaves it to the system.
  bool OnSetCursor(WPARAM wParam, LPARAM lParam);
  // Tells the control what the user does in a platform control's window,
  // which then handles the message itself unless the control took it (or
  // is gone).
  bool OnNativeInput(UINT message, WPARAM wParam, LPARAM lParam);
  void ReportBounds();
  HWND ParentHandle() const;
  DWORD Style() const;
  DWORD ExStyle() const;

  Control& FControl;
  InputRouter FRouter;
  HWND FHandle = nullptr;
  bool FSyncing = false;
  bool FTrackingLeave = false;
  bool FNative = false;  // a platform control's window, sub-classed
  DWORD FNativeStyle = 0;
  DWORD FNativeExStyle = 0;
};

// The shift keys held now, for key messages.
ShiftState KeyShiftState();

// The hidden window that windowed controls without a parent wait in.
HWND ParkingWindow();
void RegisterWindowClass();

}  // namespace ui::win32
