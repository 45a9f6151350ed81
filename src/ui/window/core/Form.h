#pragma once
// A form: a top-level window, or a page hosted inside a panel once it is given
// a parent. It previews keys before its focused control when asked, can be
// alpha-blended, and knows the pixels per inch of its monitor.
// User-interface thread only.
#include <cstdint>

#include "ui/window/core/Control.h"

namespace ui {

enum class FormBorderStyle : uint8_t { None, Sizeable, Dialog };

class Form : public Control {
 public:
  explicit Form(Component* owner);

  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool value) { FKeyPreview = value; }
  bool AlphaBlend() const { return FAlphaBlend; }
  void SetAlphaBlend(bool value);
  uint8_t AlphaBlendValue() const { return FAlphaBlendValue; }
  void SetAlphaBlendValue(uint8_t value);
  FormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(FormBorderStyle value);
  Control* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(Control* control) { FActiveControl = control; }

  // The client area: the whole window when borderless, else what the view reports.
  Rect ClientRect() const override;
  void SetClientSizeFromView(int32_t width, int32_t height);
  // 96 until a view on a monitor answers.
  int32_t PixelsPerInch() const;
  // The window moved to a monitor of another density; `suggested` is where
  // the system proposes to put it.
  void DpiChanged(int32_t pixelsPerInch, const Rect& suggested);

  void SetVisible(bool value) override;
  // Asks OnCloseQuery, then hides the form.
  void Close();

  NotifyEvent OnShow, OnHide, OnDpiChanged;
  std::function<void(Form& sender, bool& canClose)> OnCloseQuery;

 private:
  bool FKeyPreview = false;
  bool FAlphaBlend = false;
  uint8_t FAlphaBlendValue = 255;
  FormBorderStyle FBorderStyle = FormBorderStyle::None;
  Control* FActiveControl = nullptr;
  int32_t FClientWidth = -1;
  int32_t FClientHeight = -1;
  int32_t FPixelsPerInch = 0;
};

}  // namespace ui
