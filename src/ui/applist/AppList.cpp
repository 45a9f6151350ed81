/*
 * Joins the list's model to the screen: input is passed to the model, which holds rows, looks and
 * scroll position, and painting reads them back. The model answers through callbacks that move the
 * scroll bar, repaint and refresh the hint. Painting first measures the fonts and lays the rows
 * out again if their heights changed, then draws each row in view on its own bitmap and copies it
 * into place. The scroll bar keeps a copy of the model's position, so it has to be synced after
 * changes to the layout, size or scroll.
 */
#include "ui/applist/AppList.h"

#include <algorithm>
#include <typeinfo>

#include "platform/Machine.h"
#include "ui/window/input/Hints.h"
#include "ui/window/paint/Canvas.h"

namespace {

constexpr int32_t kGap = 5;  // between the lines of a row

// Buttons other than left and right all reach the model as the middle one.
TAppListMouseButton ModelButton(ui::MouseButton button) {
  switch (button) {
    case ui::MouseButton::Left: return mbLeft;
    case ui::MouseButton::Right: return mbRight;
    default: return mbMiddle;
  }
}

}  // namespace

// The callbacks capture `this`, so a copied or moved list would leave them pointing at the old
// object.
TAppList::TAppList(ui::Component* owner) : ui::CustomPanel(owner), FRowPainter(new TAppListPanel(owner)) {
  Now = [] { return platform::Current().clock().TickCount64(); };
  FModel.OnScrolled = [this] {
    SyncScrollBar();
    Invalidate();
    if (OnViewChanged) OnViewChanged();
  };
  // A resting pointer's hint takes what finalisation added to its row (a version, a size).
  FModel.OnItemDataChanged = [this] {
    if (FPointer) FollowHintTo(FPointer->X, FPointer->Y);
  };
}

// Paint compares these two heights with the previous ones to decide whether the rows need a new
// layout.
void TAppList::MeasureFonts(ui::Canvas& canvas) {
  FModel.Metrics.CaptionHeight = canvas.TextExtent(FontCaption, u"Ag").Height;
  FModel.Metrics.TextHeight = canvas.TextExtent(FontText, u"Ag").Height;
}

ui::Rect TAppList::ScrollBarTrack() const {
  // Capped at the control's width so that the track's left edge stays at 0 or above: a 17-pixel
  // bar in a list 10 wide gives a track from 0 to 10.
  const int32_t width = std::min(FModel.ScrollBarWidth, Width());
  return ui::Rect{Width() - width, 0, Width(), Height()};
}

void TAppList::SyncScrollBar() {
  FScrollBar.SetRange(FModel.ContentHeight(), Height());
  FScrollBar.SetPosition(FModel.ScrollPos());
}

void TAppList::Resize() {
  ui::CustomPanel::Resize();
  // Resizes come in bursts while the window is dragged; the pass is cheap
  // without child windows, so it runs at once.
  if (FModel.SetViewSize(Width(), Height())) FModel.ResizeStep();
  // Runs even when no layout step was needed, because the bar's range also depends on the
  // control's height.
  SyncScrollBar();
  if (OnViewChanged) OnViewChanged();
}

Text TAppList::HintAt(int32_t x, int32_t y) const {
  const int32_t index = FModel.RowAtPoint(x, y);
  // Off the rows the text is empty, which FollowHintTo turns into no hint at all.
  if (index < 0) return {};
  const TAppListItem& item = FModel.Rows()[static_cast<size_t>(index)].RefData;
  return item.AppName + u"\r\n" + item.AppDesc + u"\r\n" + item.MainPath;
}

// Draws in the card's own coordinates, with (0, 0) at its top left. The right column is measured
// first, since the width of the size text decides where name and description must end.
void TAppList::PaintRow(ui::Canvas& canvas, const TAppListRow& row, int32_t width) {
  const TAppListItem& item = row.RefData;
  FRowPainter->SetBounds(0, 0, width, row.Height);
  FRowPainter->SetParameters(ColorMainBackground, ColorRowBackground, ColorRowBorder, ColorRowHighlighted,
                             ColorRowHighlightedBorder, ColorRowSelected, ColorRowSelectedBorder, 1, 30);
  const TAppListRowLook look = row.Look();
  FRowPainter->SetState(look == TAppListRowLook::Selected      ? psSelected
                        : look == TAppListRowLook::Highlighted ? psHighligthed
                                                               : psNormal);
  // The key has to name whatever changes the face: canvas type, size, look and the seven colours.
  // A new colour passed to SetParameters but left out here would let an old face be reused after
  // it changes.
  const ui::FaceKey key{typeid(canvas),
                        ui::Size{width, row.Height},
                        {static_cast<int64_t>(look), ColorMainBackground, ColorRowBackground, ColorRowBorder,
                         ColorRowHighlighted, ColorRowHighlightedBorder, ColorRowSelected, ColorRowSelectedBorder}};
  // When the cache cannot supply the face, the painter draws straight onto the card.
  if (!FCardFaces.Draw(canvas, ui::Point{0, 0}, key, [this](ui::Canvas& face) { FRowPainter->Paint(face); }))
    FRowPainter->Paint(canvas);

  const TAppListModel& m = FModel;
  if (OnDrawIcon && item.IconIndex >= 0) {
    // Centres the icon: a row 60 high with a 32-pixel icon gives 30 - 16 = 14, so the box runs
    // from 14 to 46.
    const int32_t top = row.Height / 2 - m.IconSize / 2;
    OnDrawIcon(canvas, item.IconIndex, ui::Rect{m.PaddingIcon, top, m.PaddingIcon + m.IconSize, top + m.IconSize});
  }
  const uint32_t line = ui::dtSingleLine | ui::dtEndEllipsis;
  int32_t right = width - 2 * m.PaddingVertical;
  // The size is centred in the row when it stands alone; with types shown it moves below the type
  // text.
  int32_t sizeTop = (row.Height - m.Metrics.TextHeight) / 2;
  if (m.ShowAppTypes) {
    const int32_t typeWidth = canvas.TextExtent(FontText, item.AppType).Width;
    ui::Rect typeBox{right - typeWidth, m.PaddingHorizontal, right, m.PaddingHorizontal + m.Metrics.TextHeight};
    canvas.RenderText(item.AppType, typeBox, line | ui::dtNoPrefix, FontText);
    sizeTop = typeBox.Bottom + m.PaddingVertical;
  }
  int32_t textRight = right;
  if (m.ShowSizes) {
    const int32_t sizeWidth = canvas.TextExtent(FontText, item.SizeStr).Width;
    ui::Rect sizeBox{right - sizeWidth, sizeTop, right, sizeTop + m.Metrics.TextHeight};
    canvas.RenderText(item.SizeStr, sizeBox, line | ui::dtNoPrefix, FontText);
    // Leaves 10 pixels before the size: with `right` at 590 and a size text 50 wide, name and
    // description end at 530.
    textRight = std::min(textRight, right - sizeWidth - 10);
  }
  const int32_t left = 2 * m.PaddingIcon + m.IconSize;
  ui::Rect caption{left, m.PaddingHorizontal, textRight, m.PaddingHorizontal + m.Metrics.CaptionHeight};
  canvas.RenderText(item.AppName, caption, line, FontCaption);  // "&&" shows one "&"
  ui::Rect desc{left, caption.Bottom + kGap, textRight, caption.Bottom + kGap + m.Metrics.TextHeight};
  canvas.RenderText(item.AppDesc, desc, line, FontText);
  if (m.ShowPaths) {
    // The path may run on below the right column, to 5 pixels from the card's edge. Its "&" is not
    // doubled, hence dtNoPrefix.
    ui::Rect path{left, desc.Bottom + kGap, width - 5, desc.Bottom + kGap + m.Metrics.TextHeight};
    canvas.RenderText(item.MainPath, path, line | ui::dtNoPrefix, FontText);
  }
}

void TAppList::Paint(ui::Canvas& canvas) {
  canvas.FillRect(ui::Rect{0, 0, Width(), Height()}, ColorMainBackground);
  // Rows are as tall as the fonts really draw (the density, a taller script):
  // a change lays them out again before they are painted.
  const TAppListMetrics before = FModel.Metrics;
  MeasureFonts(canvas);
  if (FModel.Metrics.CaptionHeight != before.CaptionHeight || FModel.Metrics.TextHeight != before.TextHeight) {
    FModel.Rebuild(true);
    SyncScrollBar();
  }
  // Before the first layout only the background is drawn.
  if (!FModel.LaidOut()) return;
  const int32_t width = FModel.RowWidth();
  const int32_t scroll = FModel.ScrollPos();
  for (const TAppListRow& row : FModel.Rows()) {
    // With a scroll of 100 and a height of 300, a row ending at 100 or starting at 400 is skipped;
    // one that is partly in view is painted whole.
    if (!row.Shown() || row.Top + row.Height <= scroll || row.Top >= scroll + Height()) continue;
    std::unique_ptr<ui::Canvas> card = canvas.CreateBitmap(width, row.Height);
    // A bitmap that cannot be made costs only this row; the others are still drawn.
    if (!card) continue;
    PaintRow(*card, row, width);
    const int32_t top = row.Top - scroll;
    canvas.DrawBitmap(*card, ui::Rect{FModel.PaddingVertical, top, FModel.PaddingVertical + width, top + row.Height});
  }
  SyncScrollBar();
  if (FScrollBar.Needed()) {
    const ui::Rect track = ScrollBarTrack();
    canvas.FillRect(track, ColorMainBackground);
    canvas.FillRect(FScrollBar.Thumb(track), ColorRowSelectedBorder);
  }
}

void TAppList::MouseDown(ui::MouseButton button, ui::ShiftState shift, int32_t x, int32_t y) {
  ui::CustomPanel::MouseDown(button, shift, x, y);
  const ui::Rect track = ScrollBarTrack();
  // A press on the track never reaches the model, whichever button it is, so it cannot select the
  // row beside it.
  if (FScrollBar.Needed() && x >= track.Left) {
    FDraggingThumb = button == ui::MouseButton::Left;
    // Centres the thumb on the pointer: y = 100 with a thumb 40 high asks for a thumb top of 80.
    if (FDraggingThumb) FModel.SetScrollPos(FScrollBar.PositionForThumbTop(track, y - FScrollBar.Thumb(track).Height() / 2));
    return;
  }
  FModel.MouseDown(x, y, ModelButton(button), Now());
  Invalidate();
}

void TAppList::MouseMove(ui::ShiftState shift, int32_t x, int32_t y) {
  ui::CustomPanel::MouseMove(shift, x, y);
  if (FDraggingThumb && (shift & ui::ssLeft) != 0) {
    const ui::Rect track = ScrollBarTrack();
    FModel.SetScrollPos(FScrollBar.PositionForThumbTop(track, y - FScrollBar.Thumb(track).Height() / 2));
    return;
  }
  // The drag ends here, on the first move without the left button; this class handles no mouse-up.
  FDraggingThumb = false;
  FPointer = ui::Point{x, y};
  FModel.MouseMove(x, y, Focused());
  FollowHintTo(x, y);
  Invalidate();
}

void TAppList::FollowHintTo(int32_t x, int32_t y) {
  const Text hint = HintAt(x, y);
  // Moves within one row stop here, so they do not restart the hint's pause.
  if (hint == Hint()) return;
  SetHint(hint);
  SetShowHint(!hint.empty());
  // Reporting no control and then this one makes the change of row count as a fresh hover.
  ui::HintController::Instance().HoverChanged(nullptr);
  ui::HintController::Instance().HoverChanged(this);
}

bool TAppList::MouseWheel(ui::ShiftState shift, int32_t delta, ui::Point at) {
  FModel.MouseWheel(delta);
  // Another row now lies under the pointer: the last one's hint must not stay over it.
  FPointer = at;
  FollowHintTo(at.X, at.Y);
  Invalidate();
  return true;
}

void TAppList::MouseLeave() {
  ui::CustomPanel::MouseLeave();
  // Without a pointer, later changes to item data no longer touch the hint.
  FPointer.reset();
  FModel.PointerLeft();
  Invalidate();
}

bool TAppList::HandleKeyUp(uint16_t key, ui::ShiftState shift, uint64_t nowTick) {
  // Any modifier counts as shift here, since the whole state is only compared with 0.
  const bool consumed = FModel.HandleKeyUp(key, shift != 0, nowTick);
  if (consumed) Invalidate();
  return consumed;
}
