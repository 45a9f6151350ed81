/*
 * Builds the foot of a page as nested controls, each the parent of the next: list, panel, button
 * row. NewBarButton adds to the row of a bar that NewPageBottomBar has returned, and tags decide
 * the order in both the list and the row.
 */
#include "ui/formkit/PageBottomBar.h"

#include "ui/formkit/ChildControl.h"

TPageBottomBar NewPageBottomBar(ui::Control* page) {
  TPageBottomBar bar{};
  bar.List = NewChild<TGUIPanelVList>(page);
  bar.List->SetAlign(ui::alBottom);
  bar.List->SetAutoSizeH(true);
  bar.List->SetMarginTop(10);
  bar.List->SetMarginLeft(5);
  bar.List->SetMarginSeparator(10);
  bar.List->SetMarginVertical(0);
  bar.List->SetResizeControls(true);
  bar.List->SetSortByTags(true);
  // Last in the list, below whatever the page puts above its buttons.
  bar.Panel = NewChild<TColorPanel>(bar.List);
  // Rows the page adds need a tag below 999 to stay above the buttons.
  bar.Panel->SetTag(999);
  bar.Panel->SetHeight(46);
  bar.Panel->SetBorderWidth(0);
  bar.Buttons = NewChild<TGUIPanelHList>(bar.Panel);
  bar.Buttons->SetAlign(ui::alRight);
  bar.Buttons->SetAutoSizeW(true);
  bar.Buttons->SetMarginHorizontal(5);
  bar.Buttons->SetSortByTags(true);
  return bar;
}

TKRVGlyphButton* NewBarButton(const TPageBottomBar& bar, int32_t tag, TextView caption) {
  TKRVGlyphButton* button = NewChild<TKRVGlyphButton>(bar.Buttons);
  button->SetTag(tag);
  button->SetCaption(caption);
  return button;
}

// Replaces name and size only; the colour and the rest of the page's font stay.
void UsePageFont(ui::Form& page) {
  ui::Font font = page.GetFont();
  font.Name = u"Segoe UI";
  font.Size = 9;
  page.SetFont(font);
}
