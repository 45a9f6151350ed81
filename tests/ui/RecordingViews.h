#pragma once
// Views that record what the window layer tells them, so that native tests see
// which windows a change repaints, moves or shows. Installed for one scope.
#include <memory>
#include <vector>

#include "ui/window/core/Control.h"
#include "ui/window/core/ControlView.h"

namespace uitest {

struct ViewLog {
  int Invalidations = 0;
  std::vector<ui::Rect> Rects;  // the partial invalidations
  int Moves = 0;
  int TextChanges = 0;
  int ContentChanges = 0;
};

class RecordingViews : public ui::ViewFactory {
 public:
  RecordingViews() : FPrevious(ui::SetViewFactory(this)) {}
  ~RecordingViews() override { ui::SetViewFactory(FPrevious); }

  std::unique_ptr<ui::ControlView> CreateView(ui::Control& control) override {
    FLogs.push_back(std::make_unique<ViewLog>());
    return std::make_unique<View>(*FLogs.back(), FFocused);
  }
  // The log of the view made last.
  ViewLog& Last() { return *FLogs.back(); }

 private:
  class View : public ui::ControlView {
   public:
    View(ViewLog& log, const ui::ControlView*& focused) : FLog(log), FFocused(focused) {}
    void BoundsChanged() override { ++FLog.Moves; }
    void VisibleChanged() override {}
    void EnabledChanged() override {}
    void TextChanged() override { ++FLog.TextChanges; }
    void ParentChanged() override {}
    void ZOrderChanged() override {}
    void Invalidate(const ui::Rect* rect) override {
      ++FLog.Invalidations;
      if (rect != nullptr) FLog.Rects.push_back(*rect);
    }
    void Update() override {}
    void SetFocus() override { FFocused = this; }
    bool Focused() const override { return FFocused == this; }
    void FormStyleChanged() override {}
    int32_t PixelsPerInch() override { return 144; }
    void ContentChanged() override { ++FLog.ContentChanges; }

   private:
    ViewLog& FLog;
    const ui::ControlView*& FFocused;
  };

  ui::ViewFactory* FPrevious;
  const ui::ControlView* FFocused = nullptr;  // the one view that has the keyboard
  std::vector<std::unique_ptr<ViewLog>> FLogs;
};

}  // namespace uitest
