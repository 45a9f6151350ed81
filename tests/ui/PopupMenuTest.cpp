#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PixelCanvas.h"
#include "support/UiTestControls.h"
#include "ui/window/core/Form.h"
#include "ui/window/input/InputRouter.h"
#include "ui/window/menus/MenuLayout.h"
#include "ui/window/menus/MenuPainter.h"
#include "ui/window/menus/MenuTracker.h"
#include "ui/window/menus/PopupMenu.h"
#include "ui/window/paint/Style.h"

namespace {

constexpr uint16_t kKeyD = 'D';
constexpr uint16_t kEscape = 0x1B;
constexpr uint16_t kKeyF2 = 0x71;

// Chooses the shown item at a given index (or none) and records what it was shown.
class ScriptedTracker : public ui::MenuTracker {
 public:
  // Constructing the object installs it, and the tracker that was active before is kept for the
  // destructor. Several of them must therefore end in reverse order of creation.
  ScriptedTracker() : FPrevious(ui::SetMenuTracker(this)) {}
  ~ScriptedTracker() override { ui::SetMenuTracker(FPrevious); }

  // Copies what it is given, because the popup component is cleared once the menu is done and
  // could not be read afterwards.
  ui::MenuItem* Track(ui::PopupMenu& menu, const std::vector<ui::MenuItem*>& items, ui::Point screen) override {
    ++Calls;
    Shown = items;
    At = screen;
    ComponentWhileShown = menu.PopupComponent();
    // Choose counts among the items shown, not among those in the menu: with First hidden, 1 means
    // the third item added. Null, for -1 or an index past the end, stands for a dismissed menu.
    return Choose >= 0 && Choose < static_cast<int>(items.size()) ? items[static_cast<size_t>(Choose)] : nullptr;
  }

  int Choose = -1;
  int Calls = 0;
  std::vector<ui::MenuItem*> Shown;
  ui::Point At;
  ui::Control* ComponentWhileShown = nullptr;

 private:
  ui::MenuTracker* FPrevious;
};

std::vector<Text> Captions(const std::vector<ui::MenuItem*>& items) {
  std::vector<Text> captions;
  for (const ui::MenuItem* item : items) captions.push_back(item->Caption());
  return captions;
}

// Hidden items drop out first and the separators are tidied afterwards, so a separator survives
// only between two visible captions.
TEST(PopupMenu, ShowsVisibleItemsWithoutStrayOrDoubledSeparators) {
  struct Case {
    std::vector<const char16_t*> captions;
    std::vector<bool> visible;
    std::vector<Text> shown;
  };
  // In the third case hiding b leaves a, -, -, c, and the two separators that now touch become
  // one. Menus with nothing visible, or with separators alone, give an empty list.
  const std::vector<Case> cases = {
      {{u"a", u"-", u"b"}, {true, true, true}, {u"a", u"-", u"b"}},
      {{u"-", u"a", u"-"}, {true, true, true}, {u"a"}},
      {{u"a", u"-", u"b", u"-", u"c"}, {true, true, false, true, true}, {u"a", u"-", u"c"}},
      {{u"a", u"-", u"-", u"b"}, {true, true, true, true}, {u"a", u"-", u"b"}},
      {{u"a", u"b"}, {false, false}, {}},
      {{u"-", u"-"}, {true, true}, {}},
  };
  for (const Case& c : cases) {
    ui::PopupMenu menu(nullptr);
    for (size_t i = 0; i < c.captions.size(); ++i) {
      // Constructing the item with its menu is enough to add it; no separate call follows.
      auto* item = new ui::MenuItem(menu, c.captions[i]);
      item->SetVisible(c.visible[i]);
    }
    EXPECT_EQ(Captions(menu.ShownItems()), c.shown);
  }
}

TEST(PopupMenu, PopupPreparesShowsAndClicksTheChosenItem) {
  ScriptedTracker tracker;
  ui::PopupMenu menu(nullptr);
  auto* first = new ui::MenuItem(menu, u"First");
  auto* second = new ui::MenuItem(menu, u"Second");
  auto* extra = new ui::MenuItem(menu, u"Extra");
  std::vector<Text> clicked;
  for (ui::MenuItem* item : {first, second, extra}) {
    item->OnClick = [&](ui::MenuItem& sender) { clicked.push_back(sender.Caption()); };
  }
  // The owner decides in OnPopup what this opening shows.
  menu.OnPopup = [&](ui::PopupMenu&) { first->SetVisible(false); };
  // OnPopup hides First before the list is built, so index 1 falls on Extra rather than on Second.
  tracker.Choose = 1;
  menu.Popup(120, 45);
  EXPECT_EQ(Captions(tracker.Shown), (std::vector<Text>{u"Second", u"Extra"}));
  EXPECT_EQ(tracker.At, (ui::Point{120, 45}));
  EXPECT_EQ(clicked, std::vector<Text>{u"Extra"});

  // Dismissed, or a disabled item chosen: no click.
  tracker.Choose = -1;
  menu.Popup(0, 0);
  // OnPopup runs again at this opening and the shown list is still Second, Extra. Index 1 is the
  // disabled Extra, which stays in the list but gets no click.
  extra->SetEnabled(false);
  tracker.Choose = 1;
  menu.Popup(0, 0);
  // The one click is still that of the first opening.
  EXPECT_EQ(clicked.size(), 1u);

  // Nothing to show: the menu does not open.
  menu.OnPopup = [&](ui::PopupMenu&) {
    for (int32_t i = 0; i < menu.Count(); ++i) menu.Items(i)->SetVisible(false);
  };
  // The count is compared rather than the shown list, since Shown would keep the items of the
  // opening before.
  const int calls = tracker.Calls;
  menu.Popup(0, 0);
  EXPECT_EQ(tracker.Calls, calls);
}

// Relies on no tracker being installed, which holds because ScriptedTracker restores the earlier
// one. OnPopup still runs, since it comes before the tracker is needed.
TEST(PopupMenu, WithoutATrackerNothingIsChosen) {
  ui::PopupMenu menu(nullptr);
  bool clicked = false;
  bool prepared = false;
  (new ui::MenuItem(menu, u"Only"))->OnClick = [&](ui::MenuItem&) { clicked = true; };
  menu.OnPopup = [&](ui::PopupMenu&) { prepared = true; };
  menu.Popup(5, 5);
  EXPECT_TRUE(prepared);
  EXPECT_FALSE(clicked);
}

// The search climbs the parents: inner has no menu and ends at panel, while plain has none either
// and ends at the form. The popup component is the control that holds the menu, not the one
// clicked.
TEST(PopupMenu, ContextClickOpensTheNearestMenuWithItsHolderAsPopupComponent) {
  ScriptedTracker tracker;
  ui::Form form(nullptr);
  ui::PopupMenu formMenu(&form);
  ui::PopupMenu panelMenu(&form);
  new ui::MenuItem(formMenu, u"Form item");
  new ui::MenuItem(panelMenu, u"Panel item");
  auto* panel = new uitest::Button(&form, 100, 50, 111);
  auto* inner = new uitest::Button(panel, 20, 20);
  auto* plain = new uitest::Button(&form, 10, 10);
  form.SetPopupMenu(&formMenu);
  panel->SetPopupMenu(&panelMenu);

  ui::Control* seenInPopup = nullptr;
  // Reads the component inside OnPopup, so it has to be set before the event and not merely before
  // tracking.
  panelMenu.OnPopup = [&](ui::PopupMenu& sender) { seenInPopup = sender.PopupComponent(); };
  EXPECT_EQ(ui::FindPopupMenuHolder(*inner), panel);
  EXPECT_TRUE(ui::ShowContextMenu(*inner, ui::Point{7, 8}));
  EXPECT_EQ(seenInPopup, panel);
  EXPECT_EQ(tracker.ComponentWhileShown, panel);
  EXPECT_EQ(Captions(tracker.Shown), std::vector<Text>{u"Panel item"});
  // Forgotten once the menu is done, so that it never points at a control gone since.
  EXPECT_EQ(panelMenu.PopupComponent(), nullptr);

  EXPECT_TRUE(ui::ShowContextMenu(*plain, ui::Point{}));
  EXPECT_EQ(tracker.ComponentWhileShown, &form);

  // With no menu on the control or above it, the answer is false and nothing opens.
  ui::Form bare(nullptr);
  EXPECT_FALSE(ui::ShowContextMenu(bare, ui::Point{}));
  // The menus are declared after the form and so are destroyed before it; they are detached while
  // they still exist.
  form.SetPopupMenu(nullptr);
  panel->SetPopupMenu(nullptr);
}

// IsShortCut does more than ask: a match clicks the item, which is why the counters at the end
// rise without any popup.
TEST(PopupMenu, ShortCutsClickEnabledItemsEvenWhenHidden) {
  ui::PopupMenu menu(nullptr);
  auto* data = new ui::MenuItem(menu, u"Show all data ...");
  data->SetShortCut(ui::ShortCut(kKeyD, ui::ssCtrl));
  auto* exitItem = new ui::MenuItem(menu, u"Exit");
  exitItem->SetShortCut(ui::ShortCut(kEscape, ui::ssShift));
  int dataClicks = 0;
  int exitClicks = 0;
  data->OnClick = [&](ui::MenuItem&) { ++dataClicks; };
  exitItem->OnClick = [&](ui::MenuItem&) { ++exitClicks; };

  data->SetVisible(false);
  EXPECT_TRUE(menu.IsShortCut(kKeyD, ui::ssCtrl));
  // Modifiers must match exactly. Ctrl+D is refused both without Ctrl and with Shift added.
  EXPECT_FALSE(menu.IsShortCut(kKeyD, 0));
  EXPECT_FALSE(menu.IsShortCut(kKeyD, ui::ssCtrl | ui::ssShift));
  EXPECT_TRUE(menu.IsShortCut(kEscape, ui::ssShift));
  // A disabled item neither answers nor clicks, so dataClicks stays at 1 from the call made while
  // the item was hidden but enabled.
  data->SetEnabled(false);
  EXPECT_FALSE(menu.IsShortCut(kKeyD, ui::ssCtrl));
  EXPECT_FALSE(menu.IsShortCut(kKeyF2, 0));
  EXPECT_EQ(dataClicks, 1);
  EXPECT_EQ(exitClicks, 1);
}

TEST(PopupMenu, ShortCutTexts) {
  // Modifiers are written in the fixed order Shift, Ctrl, Alt, whatever order the flags were
  // joined in. Zero means no shortcut and gives an empty text.
  const std::vector<std::pair<ui::TShortCut, Text>> cases = {
      {ui::ShortCut(kKeyD, ui::ssCtrl), u"Ctrl+D"},
      {ui::ShortCut(kEscape, ui::ssShift), u"Shift+Esc"},
      {ui::ShortCut(kKeyF2, 0), u"F2"},
      {ui::ShortCut(0x79, 0), u"F10"},
      {ui::ShortCut('A', ui::ssCtrl | ui::ssShift | ui::ssAlt), u"Shift+Ctrl+Alt+A"},
      {ui::ShortCut(0x2E, 0), u"Del"},
      {0, u""},
  };
  for (const auto& [shortCut, text] : cases) EXPECT_EQ(ui::ShortCutToText(shortCut), text);
}

TEST(MenuLayout, ItemsShareTheWidestWidthAndSeparatorsAreThin) {
  ui::PopupMenu menu(nullptr);
  auto* copy = new ui::MenuItem(menu, u"Copy to clipboard");  // 17 characters
  copy->SetShortCut(ui::ShortCut('C', ui::ssCtrl));           // "Ctrl+C", 6
  new ui::MenuItem(menu, u"-");
  new ui::MenuItem(menu, u"Exit");
  ui::FixedTextMetrics metrics(7, 15);
  const std::vector<ui::Size> sizes = ui::MeasureMenuItems(menu.ShownItems(), ui::MenuFont(), metrics, {});
  // Left inset, caption, gap, shortcut and right inset: 28 + 119 + 32 + 42 + 16 = 237. The height
  // of 23 is the 15 of the text plus a padding of 4 above and below.
  const int32_t width = 28 + 17 * 7 + 32 + 6 * 7 + 16;
  EXPECT_EQ(sizes, (std::vector<ui::Size>{{width, 23}, {width, 9}, {width, 23}}));
  // The spacing grows with the screen's density, the text by its own metrics.
  EXPECT_EQ(ui::MenuGeometry::ForDpi(96).TextLeft, 28);
  // At 144 the spacing is one and a half times that at 96: 28 becomes 42, 32 becomes 48, 16
  // becomes 24 and the padding 4 becomes 6. The separator's 9 would be 13.5 and comes out as 14.
  // The text widths stay, because the same metrics are passed.
  const ui::MenuGeometry at144 = ui::MenuGeometry::ForDpi(144);
  EXPECT_EQ(ui::MeasureMenuItems(menu.ShownItems(), ui::MenuFont(), metrics, at144),
            (std::vector<ui::Size>{{42 + 17 * 7 + 48 + 6 * 7 + 24, 15 + 2 * 6}, {42 + 17 * 7 + 48 + 6 * 7 + 24, 14},
                                   {42 + 17 * 7 + 48 + 6 * 7 + 24, 15 + 2 * 6}}));
  // 4 * 120 / 96 = 5.
  EXPECT_EQ(ui::MenuGeometry::ForDpi(120).VerticalPadding, 5);

  // Without any shortcut there is no shortcut column.
  copy->SetShortCut(0);
  // The gap of 32 goes together with the shortcut text, leaving 28 + 119 + 16 = 163.
  EXPECT_EQ(ui::MeasureMenuItems(menu.ShownItems(), ui::MenuFont(), metrics, {})[0].Width, 28 + 17 * 7 + 16);
}

TEST(MenuPainter, PaintsTheItemInTheActiveStyle) {
  ui::PopupMenu menu(nullptr);
  auto* save = new ui::MenuItem(menu, u"Save as ...");
  save->SetShortCut(ui::ShortCut('S', ui::ssCtrl));
  auto* line = new ui::MenuItem(menu, u"-");
  const ui::Rect box{0, 0, 200, 23};
  // Dark comes last, so that style is still active after the loop; the checks below it depend on
  // this.
  for (const bool dark : {false, true}) {
    ASSERT_TRUE(ui::SetActiveStyle(dark ? ui::kDarkStyleName : ui::kSystemStyleName));
    const ui::StyleColors& colors = ui::ActiveStyle();
    EXPECT_EQ(colors.Dark, dark);

    // A new canvas is filled with 0xFF00FF, so finding the face colour proves that the background
    // was painted.
    uitest::PixelCanvas plain(200, 23);
    ui::PaintMenuItem(plain, *save, box, false, ui::MenuFont(), colors, {});
    EXPECT_EQ(plain.Pixel({2, 2}), colors.Face);
    ASSERT_EQ(plain.Texts.size(), 2u);
    EXPECT_EQ(plain.Texts[0].Caption, u"Save as ...");
    // The caption's box runs from the left inset of 28 to 200 - 16 = 184, over the full height.
    EXPECT_EQ(plain.Texts[0].Rect, (ui::Rect{28, 0, 184, 23}));
    EXPECT_EQ(plain.Texts[1].Caption, u"Ctrl+S");

    uitest::PixelCanvas selected(200, 23);
    ui::PaintMenuItem(selected, *save, box, true, ui::MenuFont(), colors, {});
    EXPECT_EQ(selected.Pixel({2, 2}), colors.Highlight);

    // A disabled item is never highlighted.
    save->SetEnabled(false);
    uitest::PixelCanvas disabled(200, 23);
    ui::PaintMenuItem(disabled, *save, box, true, ui::MenuFont(), colors, {});
    EXPECT_EQ(disabled.Pixel({2, 2}), colors.Face);
    // The same item serves the second pass, which expects it enabled again.
    save->SetEnabled(true);

    uitest::PixelCanvas separator(200, 9);
    // Passed as selected, yet the face stays around the line. In a height of 9 the line lies on
    // row 4, the middle one, and it starts to the right of x = 10.
    ui::PaintMenuItem(separator, *line, ui::Rect{0, 0, 200, 9}, true, ui::MenuFont(), colors, {});
    EXPECT_EQ(separator.Pixel({100, 4}), colors.Separator);
    EXPECT_EQ(separator.Pixel({100, 3}), colors.Face);
    EXPECT_EQ(separator.Pixel({10, 4}), colors.Face);
    EXPECT_TRUE(separator.Texts.empty());
  }
  // On a denser screen the caption moves in with the spacing.
  uitest::PixelCanvas dense(200, 30);
  ui::PaintMenuItem(dense, *save, ui::Rect{0, 0, 200, 30}, false, ui::MenuFont(), ui::ActiveStyle(),
                    ui::MenuGeometry::ForDpi(144));
  ASSERT_FALSE(dense.Texts.empty());
  // The insets for 144 apply on both sides: 42 on the left and 200 - 24 = 176 on the right.
  EXPECT_EQ(dense.Texts[0].Rect, (ui::Rect{42, 0, 176, 30}));
  // An unknown name is refused and the active style stays as it was.
  EXPECT_FALSE(ui::SetActiveStyle(u"Carbon"));
  EXPECT_EQ(ui::ActiveStyleName(), ui::kDarkStyleName);
  ui::SetActiveStyle(ui::kSystemStyleName);
}


TEST(MenuPainter, FramesTheMenuWithAnOutlineAndTheFaceInsideTheBand) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    ui::SetActiveStyle(dark ? ui::kDarkStyleName : ui::kSystemStyleName);
    const ui::StyleColors& colors = ui::ActiveStyle();
    // Stands for items already painted; the frame must leave this colour alone outside its band.
    constexpr TColor kItems = 0x123456;
    for (const int32_t thickness : {0, 1, 2, 3}) {
      SCOPED_TRACE(thickness);
      uitest::PixelCanvas canvas(22, 12);
      canvas.FillRect(ui::Rect{0, 0, 22, 12}, kItems);
      // Right and bottom are exclusive, so the frame's last pixels are at x = 20 and y = 10, and a
      // margin of one pixel around it must stay untouched.
      ui::PaintMenuFrame(canvas, ui::Rect{1, 1, 21, 11}, thickness, colors);
      EXPECT_EQ(canvas.Pixel({0, 0}), kItems);
      EXPECT_EQ(canvas.Pixel({21, 11}), kItems);
      for (const ui::Point p : {ui::Point{1, 1}, ui::Point{20, 10}, ui::Point{10, 1}, ui::Point{1, 6}, ui::Point{20, 6}}) {
        EXPECT_EQ(canvas.Pixel(p), thickness > 0 ? colors.MenuFrame : kItems) << p.X << "," << p.Y;
      }
      // The outermost ring is the outline and the remaining ones have the face colour. With a
      // thickness of 3, {2, 2} and {3, 3} are face and {4, 4} is an item again.
      for (int32_t k = 1; k < thickness; ++k) {
        EXPECT_EQ(canvas.Pixel({1 + k, 1 + k}), colors.Face) << k;
        EXPECT_EQ(canvas.Pixel({20 - k, 6}), colors.Face) << k;
        EXPECT_EQ(canvas.Pixel({10, 10 - k}), colors.Face) << k;
      }
      // A thickness of 0 paints nothing; the max keeps the probe at {2, 2}, as for a thickness of
      // 1.
      EXPECT_EQ(canvas.Pixel({1 + std::max(thickness, 1), 1 + std::max(thickness, 1)}), kItems);
    }
    // A dark menu's frame is as dark as its face, a light one's as light.
    EXPECT_EQ(ui::RedOf(colors.MenuFrame) < 128, dark);
  }
  ui::SetActiveStyle(ui::kSystemStyleName);
}

TEST(Style, TellsItsListenerOfEverySwitchToAnotherStyle) {
  static int switches = 0;
  // The counter is static so that the lambda can reach it without a capture, and it is reset
  // because it outlives a single run of the test.
  switches = 0;
  const ui::StyleListener previous = ui::SetStyleListener([] { ++switches; });
  // The system style is already active here, as other tests leave it, so choosing it again is no
  // switch.
  ui::SetActiveStyle(ui::kSystemStyleName);
  EXPECT_EQ(switches, 0);
  ui::SetActiveStyle(ui::kDarkStyleName);
  EXPECT_EQ(switches, 1);
  EXPECT_TRUE(ui::ActiveStyle().Dark);
  EXPECT_EQ(ui::ActiveStyle().ScrollBarTheme, u"DarkMode_Explorer");
  ui::SetActiveStyle(ui::kDarkStyleName);
  // Neither repeating the active style nor naming an unknown one reaches the listener.
  ui::SetActiveStyle(u"Carbon");
  EXPECT_EQ(switches, 1);
  ui::SetActiveStyle(ui::kSystemStyleName);
  EXPECT_EQ(switches, 2);
  EXPECT_TRUE(ui::ActiveStyle().ScrollBarTheme.empty());
  EXPECT_TRUE(ui::ActiveStyle().ComboBoxTheme.empty());
  ui::SetStyleListener(previous);
}

TEST(PopupMenu, ContextMenuShortCutsComeBeforeTheFormsPreview) {
  ui::Form form(nullptr);
  ui::PopupMenu formMenu(&form);
  ui::PopupMenu panelMenu(&form);
  auto* selectAll = new ui::MenuItem(formMenu, u"Select All");
  selectAll->SetShortCut(ui::ShortCut('A', ui::ssCtrl));
  auto* panelItem = new ui::MenuItem(panelMenu, u"Select All Types");
  panelItem->SetShortCut(ui::ShortCut('A', ui::ssCtrl));
  std::vector<Text> clicked;
  for (ui::MenuItem* item : {selectAll, panelItem}) {
    item->OnClick = [&](ui::MenuItem& sender) { clicked.push_back(sender.Caption()); };
  }
  form.SetPopupMenu(&formMenu);
  auto* panel = new uitest::Button(&form, 100, 50);
  auto* box = new uitest::Button(panel, 20, 20);
  auto* other = new uitest::Button(&form, 20, 20);
  form.SetKeyPreview(true);
  std::vector<uint16_t> previewed;
  form.OnKeyDown = [&](ui::Control&, uint16_t& key, ui::ShiftState) { previewed.push_back(key); };

  uint16_t key = 'A';
  // A key used by a shortcut is set to 0, which tells the later steps that it is spent. The
  // control has no menu of its own, so the form's answers.
  ui::DispatchKeyDown(form, other, key, ui::ssCtrl);
  EXPECT_EQ(key, 0);
  panel->SetPopupMenu(&panelMenu);
  // The last dispatch cleared the key, so it is filled in again before each call.
  key = 'A';
  ui::DispatchKeyDown(form, box, key, ui::ssCtrl);  // the nearest menu wins
  key = 'A';
  // Without a focused control the search starts at the form itself.
  ui::DispatchKeyDown(form, nullptr, key, ui::ssCtrl);
  EXPECT_EQ(clicked, (std::vector<Text>{u"Select All", u"Select All Types", u"Select All"}));
  EXPECT_TRUE(previewed.empty());

  // Keys that are no shortcut go on to the preview.
  key = 'A';
  // Without Ctrl no item matches, so the key keeps its value and reaches the form's OnKeyDown.
  ui::DispatchKeyDown(form, box, key, 0);
  EXPECT_EQ(previewed, std::vector<uint16_t>{'A'});
  form.SetPopupMenu(nullptr);
  panel->SetPopupMenu(nullptr);
}

}  // namespace
