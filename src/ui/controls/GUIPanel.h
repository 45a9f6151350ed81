#pragma once
// The base layout panel: it keeps its own ordered list of its children and
// can take the width or height of their bounding box. User-interface thread only.
#include <vector>

#include "ui/window/core/CustomPanel.h"

class TCustomGUIPanel : public ui::CustomPanel {
 public:
  explicit TCustomGUIPanel(ui::Component* owner);

  // Lays the panel out now; nothing in this class.
  virtual void AdjustControls(bool ForceUpdate) {}
  bool AutoSizeW() const { return FAutoSizeW; }
  bool AutoSizeH() const { return FAutoSizeH; }
  virtual void SetAutoSizeW(bool value);
  virtual void SetAutoSizeH(bool value);

  // The own list, in its order: children are appended as they arrive.
  int32_t ControlListCount() const { return static_cast<int32_t>(FControlList.size()); }
  ui::Control* ControlListItem(int32_t index) const { return FControlList[static_cast<size_t>(index)]; }
  int32_t GetControlIndex(ui::Control* AControl) const;
  void SetControlIndex(ui::Control* AControl, int32_t Index);

 protected:
  void AlignControls(ui::Control* control, ui::Rect& rect) override;
  void ControlListChanged(ui::Control* child, bool inserted) override;
  void EnabledChanged() override { Invalidate(); }

  bool FAutoSizeW = false;
  bool FAutoSizeH = false;
  std::vector<ui::Control*> FControlList;
};

class TGUIPanel : public TCustomGUIPanel {
 public:
  explicit TGUIPanel(ui::Component* owner);
  // Takes the bounding box of the listed children along each dimension whose
  // auto-size flag is on, moving them to start at 0.
  void AdjustControls(bool ForceUpdate) override;
};
