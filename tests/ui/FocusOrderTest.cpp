// Tab's walk through an area: tab stops only, in reading order, round.
#include <gtest/gtest.h>

#include "ui/controls/KRVCheckBox.h"
#include "ui/controls/KRVGlyphButton.h"
#include "ui/window/core/CustomPanel.h"
#include "ui/window/core/Form.h"
#include "ui/window/input/FocusOrder.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/Label.h"

namespace {

template <typename T>
T* Place(ui::Control& parent, int32_t left, int32_t top, int32_t width, int32_t height) {
  T* control = new T(&parent);
  control->SetParent(&parent);
  control->SetBounds(left, top, width, height);
  return control;
}

TEST(FocusOrder, TabStopsInReadingOrderAcrossPanels) {
  ui::Form form(nullptr);
  form.SetBounds(0, 0, 700, 400);
  form.Show();
  // A search box at the top right, a row of buttons below whose heights
  // differ, and a check box inside a panel at the left of that row.
  auto* search = Place<ui::Edit>(form, 400, 10, 200, 24);
  auto* bottom = Place<ui::CustomPanel>(form, 0, 300, 700, 60);
  auto* save = Place<TKRVGlyphButton>(*bottom, 500, 10, 80, 40);
  auto* close = Place<TKRVGlyphButton>(*bottom, 600, 14, 80, 30);
  auto* box = Place<TKRVCheckBox>(*bottom, 10, 18, 150, 20);
  auto* label = Place<ui::Label>(form, 10, 10, 100, 20);
  auto* hidden = Place<TKRVGlyphButton>(*bottom, 300, 10, 80, 40);
  hidden->SetVisible(false);
  auto* disabled = Place<TKRVGlyphButton>(*bottom, 400, 10, 80, 40);
  disabled->SetEnabled(false);
  (void)label;

  const std::vector<ui::Control*> order = ui::FocusOrder(form);
  EXPECT_EQ(order, (std::vector<ui::Control*>{search, box, save, close}))
      << "panels and labels are no stops; hidden and disabled controls are skipped";

  EXPECT_EQ(ui::NextInFocusOrder(order, close, true), search);
  EXPECT_EQ(ui::NextInFocusOrder(order, search, false), close);
  EXPECT_EQ(ui::NextInFocusOrder(order, box, true), save);
  EXPECT_EQ(ui::NextInFocusOrder(order, nullptr, true), search);
  EXPECT_EQ(ui::NextInFocusOrder(order, bottom, false), close);
  EXPECT_EQ(ui::NextInFocusOrder({}, nullptr, true), nullptr);
}

}  // namespace
