#pragma once
// The main window's host on Windows: the screen's and monitors' measures,
// maximising into the work area, the borderless frame's hit test and
// minimum size, dragging by the own title bar, the message loop's end, the
// browser, message boxes, the error mode, and the pictures compiled into the
// program. User-interface thread only.
#include <windows.h>

#include <memory>

#include "ui/mainwindow/MainForm.h"
#include "ui/formkit/ScreenInfoMemo.h"
#include "ui/mainwindow/MainWindowHost.h"
#include "ui/mainwindow/win32/Win32WindowDrag.h"
#include "ui/window/win32/WicImageDecoder.h"

namespace ui::win32 {

// The program's RCDATA resources by name.
class ResourcePictures : public TPictureSource {
 public:
  std::vector<uint8_t> PictureBytes(TextView name) override;
};

class Win32MainWindowHost : public TMainWindowHost {
 public:
  Win32MainWindowHost();
  ~Win32MainWindowHost() override;

  // The application's main form in the platform's sense (the hidden start-up form).
  void SetApplicationForm(Form* form) { FApplicationForm = form; }

  TScreenInfo Screen(Form& window) override;
  bool IsMaximized(Form& window) override;
  void Maximize(Form& window) override;
  void Restore(Form& window) override;
  void Minimize(Form& window) override;
  void FrameChanged(Form& window, bool standardFrame) override;
  void Redraw(Form& window) override;
  void BeginMove(Form& window, Control& source, MouseButton button) override;
  void Terminate() override;
  bool Terminated() const override { return FTerminated; }
  void ProcessMessages() override;
  void OpenWebsite() override;
  void ShowMessage(TextView text) override;
  Text DateSeparator() override;
  uint32_t SetCriticalErrorMode() override;
  void RestoreErrorMode(uint32_t mode) override;
  std::optional<Point> CursorPos() override;
  void SetCursorPos(Point at) override;
  bool IsDesktopAt(Point at) override;
  void ClickLeftButton() override;
  TPictureSource* Pictures() override { return &FPictures; }
  ImageDecoder* Decoder() override { return FDecoder.Available() ? &FDecoder : nullptr; }

 private:
  // The window of `window`, made when missing, with the frame's handling attached.
  HWND Window(Form& window);
  static LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                    DWORD_PTR data);
  static LRESULT FrameProcUnguarded(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR data);
  // The screen's measures asked afresh, without the density.
  TScreenInfo ScreenNow(HWND application, HWND window);

  Form* FApplicationForm = nullptr;
  Form* FFramed = nullptr;
  HWND FFramedWindow = nullptr;
  // Kept while the frame's procedure, which hears of display changes, is attached.
  TScreenInfoMemo FScreenMemo;
  bool FPendingMaximize = false;
  bool FTerminated = false;
  Win32WindowDrag FDrag;
  ResourcePictures FPictures;
  WicImageDecoder FDecoder;
};

}  // namespace ui::win32
