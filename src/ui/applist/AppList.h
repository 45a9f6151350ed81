#pragma once
// The main window's list of software: one scrolling control whose rows are
// painted, not windows. Each row is a card drawn by the row panel's painter
// with the program's icon, name, description, path, size and type; the model
// decides which rows show, where, and in what look. User-interface thread only.
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/applist/AppListModel.h"
#include "ui/controls/AppListPanel.h"
#include "ui/window/core/CustomPanel.h"
#include "ui/window/paint/Font.h"
#include "ui/window/paint/PaintedFaces.h"
#include "ui/window/scroll/ScrollBar.h"

class TAppList : public ui::CustomPanel {
 public:
  explicit TAppList(ui::Component* owner);

  TAppListModel& Model() { return FModel; }
  const TAppListModel& Model() const { return FModel; }

  TColor ColorMainBackground = ui::clWhite;
  TColor ColorRowBackground = ui::clWhite;
  TColor ColorRowBorder = ui::clSilver;
  TColor ColorRowSelected = ui::clSilver;
  TColor ColorRowSelectedBorder = ui::clGray;
  TColor ColorRowHighlighted = ui::clWhite;
  TColor ColorRowHighlightedBorder = ui::clGray;
  ui::Font FontCaption{u"Segoe UI", 14};
  ui::Font FontText{u"Segoe UI", 10};
  // Draws the picture of an icon index into a box; none: rows show no icon.
  std::function<void(ui::Canvas&, int32_t iconIndex, const ui::Rect& box)> OnDrawIcon;
  // Other rows may have come into view: the list scrolled or changed size.
  std::function<void()> OnViewChanged;

  // The line heights of the two fonts, measured on `canvas`, given to the model.
  void MeasureFonts(ui::Canvas& canvas);
  // The row's hint: name, description and path on three lines.
  Text HintAt(int32_t x, int32_t y) const;

  void Paint(ui::Canvas& canvas) override;
  void Resize() override;
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ui::ShiftState shift, int32_t x, int32_t y) override;
  bool MouseWheel(ui::ShiftState shift, int32_t delta, ui::Point at) override;
  void MouseLeave() override;
  // The navigation keys, as the main window passes them on; true when consumed.
  bool HandleKeyUp(uint16_t key, ui::ShiftState shift, uint64_t nowTick);

  // Where the scroll bar lies, at the right edge.
  ui::Rect ScrollBarTrack() const;
  // A clock for the mouse-down stamps; the window's tick count by default.
  std::function<uint64_t()> Now;

 private:
  void PaintRow(ui::Canvas& canvas, const TAppListRow& row, int32_t width);
  void SyncScrollBar();
  // The hint of the row under (x, y); a new row's hint starts its pause anew.
  void FollowHintTo(int32_t x, int32_t y);

  TAppListModel FModel;
  TAppListPanel* FRowPainter;
  // Three looks at a couple of widths while the window is resized.
  ui::PaintedFaces FCardFaces{8};
  ui::ScrollBar FScrollBar;
  bool FDraggingThumb = false;
  // Where the pointer rests inside the list, for hints that change under it.
  std::optional<ui::Point> FPointer;
};
