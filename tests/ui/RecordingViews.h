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
    return std::make_unique<View>(*FLogs.back());
  }
  // The log of the view made last.
  ViewLog& Last() { return *FLogs.back(); }

 private:
  class View : public ui::ControlView {
   public:
    explicit View(ViewLog& log) : FLog(log) {}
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
    void SetFocus() override {}
    bool Focused() const override { return false; }
    void FormStyleChanged() override {}
    int32_t PixelsPerInch() override { return 144; }
    void ContentChanged() override { ++FLog.ContentChanges; }

   private:
    ViewLog& FLog;
  };

  ui::ViewFactory* FPrevious;
  std::vector<std::unique_ptr<ViewLog>> FLogs;
};

}  // namespace uitest
