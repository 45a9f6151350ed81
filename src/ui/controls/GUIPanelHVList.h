#pragma once
// The stacking panels: a row (TGUIPanelHList) or a column (TGUIPanelVList)
// that places its children with fixed gaps, in position or Tag order, and can
// size itself to the result. A layout-state text ends the chain of layouts
// that moving the children sets off. User-interface thread only.
#include <memory>

#include "ui/controls/GUIPanel.h"
#include "ui/window/widgets/Label.h"

class TCustomGUIPanelList : public TGUIPanel {
 public:
  explicit TCustomGUIPanelList(ui::Component* owner);

  void SetAutoSizeW(bool value) override;
  void SetAutoSizeH(bool value) override;
  bool ResizeControls() const { return FResizeControls; }
  void SetResizeControls(bool value);
  bool IgnoreInvisibleControls() const { return FIgnoreInvisible; }
  void SetIgnoreInvisibleControls(bool value);
  bool SortByTags() const { return FSortByTags; }
  void SetSortByTags(bool value);
  bool ReverseFill() const { return FReverseFill; }
  void SetReverseFill(bool value);
  int32_t MarginTop() const { return FMarginTop; }
  void SetMarginTop(int32_t value);
  int32_t MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int32_t value);
  int32_t MarginSeparator() const { return FMarginSeparator; }
  void SetMarginSeparator(int32_t value);

  // Defers every layout until the matching EndUpdate, which lays out once.
  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate();

  float GetAverageControlWidth() const;
  int32_t GetBottomControlTop(bool PlusItsHeight) const;
  int32_t GetVisibleControlCount() const;

  void AdjustControls(bool ForceUpdate) override;
  // The text that the last layout left behind.
  const Text& LastAdjustState() const { return FLastAdjustState; }

 protected:
  virtual bool Vertical() const = 0;
  // The gap between neighbours: MarginHorizontal or MarginVertical.
  virtual int32_t StackMargin() const = 0;
  // The column's extra numbers at the end of the layout state; none in a row.
  virtual Text ExtraState() const { return Text(); }
  // The column indents labels and memos and puts extra space above labels.
  virtual int32_t RoleIndent(ui::LayoutRole role) const { return 0; }
  virtual int32_t RoleSeparation(ui::LayoutRole role) const { return 0; }
  // The height of one line of text in `font`.
  virtual int32_t OneLineHeight(const ui::Font& font) { return 0; }
  Text BuildAdjustState() const;
  // Store a value, repaint and lay out, as every margin setter does.
  void Changed(int32_t& field, int32_t value);
  void Changed(bool& field, bool value);

  bool FResizeControls = false;
  bool FIgnoreInvisible = true;
  bool FSortByTags = false;
  bool FReverseFill = false;
  int32_t FMarginTop = 5;
  int32_t FMarginLeft = 5;
  int32_t FMarginSeparator = 0;
  Text FLastAdjustState;
  int32_t FUpdateLock = 0;

 private:
  void Stack();
};

class TGUIPanelHList : public TCustomGUIPanelList {
 public:
  explicit TGUIPanelHList(ui::Component* owner);
  int32_t MarginHorizontal() const { return FMarginHorizontal; }
  void SetMarginHorizontal(int32_t value) { Changed(FMarginHorizontal, value); }

 protected:
  bool Vertical() const override { return false; }
  int32_t StackMargin() const override { return FMarginHorizontal; }

 private:
  int32_t FMarginHorizontal = 5;
};

class TGUIPanelVList : public TCustomGUIPanelList {
 public:
  explicit TGUIPanelVList(ui::Component* owner);
  int32_t MarginVertical() const { return FMarginVertical; }
  void SetMarginVertical(int32_t value) { Changed(FMarginVertical, value); }
  int32_t ExtraLabelMargin() const { return FExtraLabelMargin; }
  void SetExtraLabelMargin(int32_t value) { Changed(FExtraLabelMargin, value); }
  int32_t ExtraLabelSeparation() const { return FExtraLabelSeparation; }
  void SetExtraLabelSeparation(int32_t value) { Changed(FExtraLabelSeparation, value); }
  int32_t ExtraMemoMargin() const { return FExtraMemoMargin; }
  void SetExtraMemoMargin(int32_t value) { Changed(FExtraMemoMargin, value); }
  // The hidden label that measures one line of a font; owned, never placed.
  ui::Label* DummyLabel() const { return FDummyLabel; }

 protected:
  bool Vertical() const override { return true; }
  int32_t StackMargin() const override { return FMarginVertical; }
  Text ExtraState() const override;
  int32_t RoleIndent(ui::LayoutRole role) const override;
  int32_t RoleSeparation(ui::LayoutRole role) const override;
  int32_t OneLineHeight(const ui::Font& font) override;

 private:
  int32_t FMarginVertical = 5;
  int32_t FExtraLabelMargin = 0;
  int32_t FExtraLabelSeparation = 0;
  int32_t FExtraMemoMargin = 0;
  ui::Label* FDummyLabel;
};
