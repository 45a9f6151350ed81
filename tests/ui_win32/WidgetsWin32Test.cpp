// The widgets over the platform's own controls on a (virtual) display: text,
// items and positions go both ways through real windows, the colour
// questions are answered in the scheme's colours (read back from controls
// painted into bitmaps), the scroll box paints its own bar, and hints come
// up in the platform's tooltip window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "Win32WindowLayerFixture.h"
#include "support/UiTestControls.h"
#include "ui/window/core/Form.h"
#include "ui/window/input/Hints.h"
#include "ui/window/input/MouseTracker.h"
#include "ui/window/paint/Style.h"
#include "ui/window/scroll/ScrollBox.h"
#include "ui/window/scroll/TrackBar.h"
#include "ui/window/widgets/ComboBox.h"
#include "ui/window/widgets/Edit.h"
#include "ui/window/widgets/ListBox.h"
#include "ui/window/widgets/Memo.h"
#include "ui/window/win32/Win32Application.h"
#include "ui/window/win32/Win32Canvas.h"
#include "ui/window/win32/Win32ControlView.h"

#include <commctrl.h>

namespace {

// Each test puts widgets on the fixture's one shared form, drives them from the program's side
// through setters and from the user's side through messages sent straight to their windows, and
// then compares the widget's state with the window's. SendMessageW returns after the window has
// handled the message, so only the hint test has to pump and wait. Painting is judged from
// ClientSnapshot and colour answers from AskColours, both against the two schemes below. Widgets
// are made with new and left to the fixture's TearDown, which deletes what is still on the form.
// The active style outlives a test, so the one that switches it switches it back.
struct WidgetScheme {
  const char* Name;
  TColor Background;
  TColor Text;
};
// The palette's background and text colours.
constexpr WidgetScheme kWidgetSchemes[] = {{"dark", ui::Rgb(0x18, 0x1F, 0x2A), ui::Rgb(0xFA, 0xFA, 0xFA)},
                               {"light", ui::Rgb(0xFF, 0xFF, 0xFF), ui::Rgb(0x1D, 0x1D, 0x1D)}};

using uitest::Win32WindowLayer;

// Puts `control` at `bounds` on the control that owns it.
template <class T>
T* Place(T* control, ui::Rect bounds) {
  control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
  // The parent is the owner given to the constructor; an owner that is no control casts to null
  // and leaves the widget without a parent, and so out of TearDown's reach.
  control->SetParent(dynamic_cast<ui::Control*>(control->Owner()));
  return control;
}

// Ask for the handle anew at each use rather than keeping it: a widget may recreate its window, as
// the memo does for word wrap.
HWND Handle(const ui::Control& control) { return ui::win32::Win32ControlView::HandleOf(control); }

// The largest difference in any one channel, not a sum: (24, 31, 42) against (26, 31, 41) gives 2.
int Distance(TColor a, TColor b) {
  return std::max({std::abs(ui::RedOf(a) - ui::RedOf(b)), std::abs(ui::GreenOf(a) - ui::GreenOf(b)),
                   std::abs(ui::BlueOf(a) - ui::BlueOf(b))});
}

// What the client area of a platform control paints (inside its border).
std::unique_ptr<ui::win32::Win32Canvas> ClientSnapshot(const ui::Control& control) {
  // A client rectangle starts at (0, 0), so right and bottom are its size, and pixels of the
  // canvas are client coordinates.
  RECT client{};
  GetClientRect(Handle(control), &client);
  auto canvas = std::make_unique<ui::win32::Win32Canvas>(client.right, client.bottom);
  SendMessageW(Handle(control), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->DC()), PRF_CLIENT);
  return canvas;
}

// Whether some pixel of `area` is near `color` (text is anti-aliased).
bool ShowsColour(ui::Canvas& canvas, ui::Rect area, TColor color, int tolerance) {
  // Right and Bottom are excluded; the caller keeps the area inside the canvas.
  for (int32_t y = area.Top; y < area.Bottom; ++y)
    for (int32_t x = area.Left; x < area.Right; ++x)
      if (Distance(canvas.Pixel({x, y}), color) <= tolerance) return true;
  return false;
}

void Colour(ui::Control& control, const WidgetScheme& scheme) {
  control.SetColor(scheme.Background);
  // Changes a copy of the present font and sets it back, so that its face and size stay and only
  // the colour differs.
  ui::Font font = control.GetFont();
  font.Color = scheme.Text;
  control.SetFont(font);
}

// The colours a platform control is given for `message`, asked as it asks them.
std::pair<TColor, TColor> AskColours(const ui::Control& control, UINT message) {
  // A new memory DC starts with a white background and black text. The light scheme's white
  // background would therefore match even if nobody answered; its text colour, 0x1D in each
  // channel, would not.
  HDC dc = CreateCompatibleDC(nullptr);
  // The platform's controls put this question to their parent, with the DC and their own handle.
  // The parent answers by setting colours on the DC, so they must be read before it is deleted.
  SendMessageW(GetParent(Handle(control)), message, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(Handle(control)));
  const std::pair<TColor, TColor> colours{GetBkColor(dc), GetTextColor(dc)};
  DeleteDC(dc);
  return colours;
}

// Stops at the first tooltip window. Without one, `found` is left as it was, so the caller sets it
// to null first.
BOOL CALLBACK FindTooltip(HWND window, LPARAM found) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

Text WindowText(HWND window) {
  // Holds 255 characters and the terminator; longer text comes back cut.
  wchar_t buffer[256] = {};
  GetWindowTextW(window, buffer, 256);
  return Text(reinterpret_cast<const char16_t*>(buffer));
}

TEST_F(Win32WindowLayer, EditTextGoesBothWaysWithOneChangeEach) {
  auto* edit = Place(new ui::Edit(form), ui::BoundsRect(10, 10, 200, 23));
  std::vector<Text> changes;
  edit->OnChange = [&](ui::Control&) { changes.push_back(edit->GetText()); };
  // Typed characters arrive one message at a time, so the handler sees "a" and then "ab"; SetText
  // below adds exactly one more call, with "xyz".
  for (wchar_t c : {L'a', L'b'}) SendMessageW(Handle(*edit), WM_CHAR, c, 1);
  EXPECT_EQ(edit->GetText(), u"ab");
  edit->SetText(u"xyz");
  EXPECT_EQ(WindowText(Handle(*edit)), u"xyz");
  EXPECT_EQ(changes, (std::vector<Text>{u"a", u"ab", u"xyz"}));

  // Puts the caret behind "xyz", so the typed character is appended and the caret ends at 4.
  edit->SetSelStart(3);
  SendMessageW(Handle(*edit), WM_CHAR, L'!', 1);
  EXPECT_EQ(edit->GetText(), u"xyz!");
  EXPECT_EQ(edit->SelStart(), 4);

  // The window already exists here, so this and the border change below must reach a live window's
  // styles, not just those used at its creation.
  edit->SetReadOnly(true);
  SendMessageW(Handle(*edit), WM_CHAR, L'?', 1);
  EXPECT_EQ(edit->GetText(), u"xyz!");
  EXPECT_NE(GetWindowLongPtrW(Handle(*edit), GWL_STYLE) & ES_READONLY, 0);
  edit->SetBorderStyle(ui::EditBorder::None);
  EXPECT_EQ(GetWindowLongPtrW(Handle(*edit), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
}

TEST_F(Win32WindowLayer, EditShowsItsCueBannerWhileEmpty) {
  auto* edit = Place(new ui::Edit(form), ui::BoundsRect(10, 10, 200, 23));
  edit->SetTextHint(u"(none)");
  wchar_t banner[32] = {};
  // Reads the banner back from the window itself; the buffer's size is given in characters, not
  // bytes.
  SendMessageW(Handle(*edit), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(banner), 32);
  EXPECT_EQ(Text(reinterpret_cast<const char16_t*>(banner)), u"(none)");
}

TEST_F(Win32WindowLayer, EditsMemosAndListsPaintInTheSchemeColours) {
  auto* edit = Place(new ui::Edit(form), ui::BoundsRect(10, 10, 200, 23));
  auto* readOnly = Place(new ui::Edit(form), ui::BoundsRect(10, 40, 200, 23));
  readOnly->SetReadOnly(true);
  auto* memo = Place(new ui::Memo(form), ui::BoundsRect(10, 70, 200, 80));
  auto* list = Place(new ui::ListBox(form), ui::BoundsRect(220, 10, 200, 80));
  auto* combo = Place(new ui::ComboBox(form), ui::BoundsRect(220, 100, 200, 23));
  combo->SetItems({u"WWWW"});
  combo->SetItemIndex(0);
  list->SetItems({u"WWWW", u"WWWW"});
  // The same widgets go through both schemes, so the second pass also shows that colours change on
  // windows that have already painted.
  for (const WidgetScheme& scheme : kWidgetSchemes) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{edit, readOnly, memo, list, combo}) Colour(*c, scheme);
    edit->SetText(u"WWWW");
    readOnly->SetText(u"WWWW");
    memo->SetLines({u"WWWW", u"WWWW"});
    for (ui::Control* c : std::initializer_list<ui::Control*>{edit, readOnly, memo, list}) {
      auto shot = ClientSnapshot(*c);
      const ui::Size size = shot->GetSize();
      // Ten pixels from the right and five from the bottom is clear of the short text at the top
      // left, so only background may show there.
      EXPECT_LE(Distance(shot->Pixel({size.Width - 10, size.Height - 5}), scheme.Background), 2)
          << scheme.Name << " background of " << typeid(*c).name();
      // The wider tolerance of 40 allows for smoothed glyph edges. The height is capped at the
      // canvas's own, as a single-line edit may have fewer than 18 client rows.
      EXPECT_TRUE(ShowsColour(*shot, ui::Rect{0, 0, 60, std::min(size.Height, 18)}, scheme.Text, 40))
          << scheme.Name << " text of " << typeid(*c).name();
    }
    // The combo box is only asked, not painted: this is the question for its drop-down list's
    // colours.
    EXPECT_EQ(AskColours(*combo, WM_CTLCOLORLISTBOX), std::make_pair(scheme.Background, scheme.Text)) << scheme.Name;
    // A read-only edit asks with the static control's message, not with WM_CTLCOLOREDIT, so it
    // needs its own answer.
    EXPECT_EQ(AskColours(*readOnly, WM_CTLCOLORSTATIC), std::make_pair(scheme.Background, scheme.Text)) << scheme.Name;
  }
}

// The windows told of a change of their theme while the recorder is in.
std::vector<HWND>* g_themeChanges = nullptr;

// Sees messages sent to this thread's windows before their window procedures do. lParam points to
// a CWPSTRUCT only for HC_ACTION, so the code is tested before the pointer is followed, and each
// call is passed on to the next hook.
LRESULT CALLBACK RecordThemeChange(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && g_themeChanges != nullptr && call->message == WM_THEMECHANGED) {
    g_themeChanges->push_back(call->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool WasThemeChanged(const std::vector<HWND>& windows, HWND window) {
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

TEST_F(Win32WindowLayer, ScrollingControlsTakeTheDarkStylesWindowThemeAndFollowItsSwitches) {
  std::vector<HWND> changed;
  g_themeChanges = &changed;
  // Hooks this thread alone, which is why no module handle is given. It goes in before the first
  // widget is made, so that themes set during creation are recorded too.
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, RecordThemeChange, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  // Made in the light style, they keep the system's default theme untouched.
  auto* earlier = Place(new ui::Memo(form), ui::BoundsRect(10, 10, 200, 60));
  auto* edit = Place(new ui::Edit(form), ui::BoundsRect(10, 80, 200, 23));
  EXPECT_TRUE(changed.empty());

  // Must reach the memo made before the switch as well as the widgets made after it.
  ui::SetActiveStyle(ui::kDarkStyleName);
  auto* memo = Place(new ui::Memo(form), ui::BoundsRect(10, 110, 200, 60));
  auto* list = Place(new ui::ListBox(form), ui::BoundsRect(220, 10, 200, 80));
  auto* combo = Place(new ui::ComboBox(form), ui::BoundsRect(220, 100, 200, 23));
  COMBOBOXINFO info{};
  // The size has to be filled in, or GetComboBoxInfo fails. The call yields the drop-down list, a
  // window of its own that needs the theme besides the combo box.
  info.cbSize = sizeof(info);
  EXPECT_TRUE(GetComboBoxInfo(Handle(*combo), &info));
  const std::vector<HWND> scrolling{Handle(*earlier), Handle(*memo), Handle(*list), Handle(*combo), info.hwndList};
  for (HWND window : scrolling) {
    EXPECT_TRUE(WasThemeChanged(changed, window)) << "dark " << window;
  }
  // The single-line edit has no scroll bars and is the counter-check: the theme goes to scrolling
  // controls, not to whatever is on the form.
  EXPECT_FALSE(WasThemeChanged(changed, Handle(*edit)));
  // The themed windows still answer the colour questions in the scheme's colours.
  for (ui::Control* c : std::initializer_list<ui::Control*>{memo, list, combo}) Colour(*c, kWidgetSchemes[0]);
  list->SetItems({u"WWWW"});
  auto shot = ClientSnapshot(*list);
  EXPECT_LE(Distance(shot->Pixel({shot->GetSize().Width - 10, shot->GetSize().Height - 5}), kWidgetSchemes[0].Background), 2);

  // Forgets the dark switch's records, so that the checks below can pass only on messages from the
  // switch back.
  changed.clear();
  ui::SetActiveStyle(ui::kSystemStyleName);
  for (HWND window : scrolling) {
    EXPECT_TRUE(WasThemeChanged(changed, window)) << "light " << window;
  }
  EXPECT_FALSE(WasThemeChanged(changed, Handle(*edit)));
  // The hook comes out before the recorder's pointer is cleared and before `changed`, a local,
  // goes away.
  UnhookWindowsHookEx(hook);
  g_themeChanges = nullptr;
}

TEST_F(Win32WindowLayer, MemoHoldsLongTextScrollsAndRecreatesItsWindowForWordWrap) {
  auto* memo = Place(new ui::Memo(form), ui::BoundsRect(10, 10, 300, 100));
  memo->SetScrollBars(ui::ScrollStyle::Both);
  memo->SetWordWrap(false);
  // An edit control's wrapping is fixed when its window is created, so this style bit tells
  // whether the window was made anew for the setting.
  EXPECT_NE(GetWindowLongPtrW(Handle(*memo), GWL_STYLE) & ES_AUTOHSCROLL, 0);
  EXPECT_NE(GetWindowLongPtrW(Handle(*memo), GWL_STYLE) & WS_VSCROLL, 0);

  std::vector<Text> lines;
  // Each line has 39 characters besides its number, and the numbers 0 to 1999 have 6,890 digits
  // together: 84,890 characters even without line breaks, well past 65,536.
  for (int i = 0; i < 2000; ++i) lines.push_back(u"C:\\Program Files\\Some Program\\file " + IntToStr(i) + u".dll");
  memo->BeginUpdate();
  memo->SetLines(lines);
  // Between BeginUpdate and EndUpdate the window stays empty; the whole text goes over once, at
  // the end.
  EXPECT_EQ(GetWindowTextLengthW(Handle(*memo)), 0);
  memo->EndUpdate();
  EXPECT_EQ(GetWindowTextLengthW(Handle(*memo)), static_cast<int>(memo->GetText().size()));
  EXPECT_GT(memo->GetText().size(), 65536u);
  // Without word wrap each item is one line of the window; a line break after the last item would
  // make it 2001.
  EXPECT_EQ(SendMessageW(Handle(*memo), EM_GETLINECOUNT, 0, 0), 2000);

  memo->ScrollLines(25);
  EXPECT_EQ(memo->FirstVisibleLine(), 25);
  memo->ScrollPages(-11);
  EXPECT_EQ(memo->FirstVisibleLine(), 0);
  memo->ScrollLines(5000);
  // Scrolling stops at the end of the text. The exact first line depends on how many lines the
  // font lets fit, hence a bound and not a number.
  EXPECT_GT(memo->FirstVisibleLine(), 1900);

  // Typing reaches the model; the program's lines are what the window holds.
  memo->SetLines({u"one", u"two"});
  // Position 3 is behind "one" and before its line break, so the character joins the first line.
  memo->SetSelStart(3);
  SendMessageW(Handle(*memo), WM_CHAR, L'!', 1);
  EXPECT_EQ(memo->Lines(), (std::vector<Text>{u"one!", u"two"}));

  memo->SetWordWrap(true);
  EXPECT_EQ(GetWindowLongPtrW(Handle(*memo), GWL_STYLE) & ES_AUTOHSCROLL, 0);
  // The recreated window must get the present text, the typed character included, with CR LF
  // between the lines.
  EXPECT_EQ(WindowText(Handle(*memo)), u"one!\r\ntwo");
}

TEST_F(Win32WindowLayer, ListsFollowTheItemsAndReportTheUsersPick) {
  auto* list = Place(new ui::ListBox(form), ui::BoundsRect(10, 10, 200, 100));
  list->SetItems({u"English - English", u"German - Deutsch", u"French - Français"});
  list->SetItemIndex(0);
  EXPECT_EQ(SendMessageW(Handle(*list), LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(Handle(*list), LB_GETCURSEL, 0, 0), 0);
  // The key goes straight to the list's window, so it needs no focus; the platform moves the
  // selection and the widget has to take it over.
  SendMessageW(Handle(*list), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(list->ItemIndex(), 1);

  auto* combo = Place(new ui::ComboBox(form), ui::BoundsRect(10, 120, 200, 23));
  int changes = 0;
  combo->OnChange = [&](ui::Control&) { ++changes; };
  combo->SetItems({u"First", u"Second"});
  combo->SetItemIndex(0);
  EXPECT_EQ(SendMessageW(Handle(*combo), CB_GETCURSEL, 0, 0), 0);
  // Filling the items and picking one from the program is no change by the user, so OnChange stays
  // silent until the key below.
  EXPECT_EQ(changes, 0);
  SendMessageW(Handle(*combo), WM_KEYDOWN, VK_DOWN, 1);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
  combo->ClearItems();
  EXPECT_EQ(SendMessageW(Handle(*combo), CB_GETCOUNT, 0, 0), 0);
}

TEST_F(Win32WindowLayer, TrackBarFollowsItsRangeAndReportsKeyboardMoves) {
  auto* bar = Place(new ui::TrackBar(form), ui::BoundsRect(10, 10, 200, 45));
  bar->SetRange(7, 14);
  bar->SetPageSize(1);
  bar->SetPosition(9);
  EXPECT_EQ(SendMessageW(Handle(*bar), TBM_GETRANGEMIN, 0, 0), 7);
  EXPECT_EQ(SendMessageW(Handle(*bar), TBM_GETRANGEMAX, 0, 0), 14);
  EXPECT_EQ(SendMessageW(Handle(*bar), TBM_GETPOS, 0, 0), 9);
  // Page Down moves by the page size, here 1, from 9 to 10; End then goes to the range's top, 14.
  SendMessageW(Handle(*bar), WM_KEYDOWN, VK_NEXT, 1);
  EXPECT_EQ(bar->Position(), 10);
  SendMessageW(Handle(*bar), WM_KEYDOWN, VK_END, 1);
  EXPECT_EQ(bar->Position(), 14);
  const WidgetScheme& dark = kWidgetSchemes[0];
  Colour(*bar, dark);
  // Only the background is compared. The dark one differs from a new DC's white, so a match proves
  // an answer.
  EXPECT_EQ(AskColours(*bar, WM_CTLCOLORSTATIC).first, dark.Background);
}

TEST_F(Win32WindowLayer, ScrollBoxPaintsItsOwnBarAndScrollsByPressAndWheel) {
  auto* box = Place(new ui::ScrollBox(form), ui::BoundsRect(10, 10, 217, 200));
  box->SetColor(kWidgetSchemes[0].Background);
  box->SetDarkMode(true);
  auto* content = new uitest::Button(box, 10, 600);
  content->SetAlign(ui::alTop);
  // Turning the wheel towards the user gives a negative delta, so subtracting it scrolls down.
  box->OnMouseWheel = [&](ui::Control&, ui::ShiftState, int32_t delta, ui::Point, bool& handled) {
    box->SetVertPosition(box->VertPosition() - delta);
    handled = true;
  };

  auto shot = ClientSnapshot(*box);
  // At position 0 the thumb lies at the top of the bar, and 600 pixels of content in a 200-pixel
  // box leave bare track near its bottom.
  EXPECT_EQ(shot->Pixel({208, 10}), box->BarColors().Thumb);
  EXPECT_EQ(shot->Pixel({208, 190}), box->BarColors().Track);

  // A press on the track below the thumb scrolls by one page, the box's height: from 0 to 200.
  SendMessageW(Handle(*box), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(208, 190));
  SendMessageW(Handle(*box), WM_LBUTTONUP, 0, MAKELPARAM(208, 190));
  EXPECT_EQ(box->VertPosition(), 200);
  RECT r{};
  GetWindowRect(Handle(*content), &r);
  // Two points make the whole rectangle, turned from screen to box coordinates. Its top of -200
  // shows that the content's window really moved and not just the stored position.
  MapWindowPoints(nullptr, Handle(*box), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.top, -200);

  POINT centre{100, 100};
  ClientToScreen(Handle(*content), &centre);
  // The wheel message carries screen coordinates, unlike the button messages above, and its signed
  // delta in the high word. It goes to the content, so the box must get it from its child: 200 +
  // 120 = 320, still below the limit of 600 - 200 = 400.
  SendMessageW(Handle(*content), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(centre.x, centre.y));
  EXPECT_EQ(box->VertPosition(), 320);
}

TEST_F(Win32WindowLayer, HintComesUpInTheTooltipWindowAndGoesWhenTheMouseLeaves) {
  auto* panel = new uitest::Button(form, 100, 40);
  panel->SetHint(u"Program name\nC:\\Program Files\\Program");
  panel->SetShowHint(true);

  // The display's own mouse rests on the panel too, so its moves keep the hover there.
  POINT centre{50, 20};
  ClientToScreen(Handle(*panel), &centre);
  SetCursorPos(centre.x, centre.y);
  ui::MouseTracker::Instance().MoveTo(panel);
  // The tooltip window is made at the first hint.
  HWND tooltip = nullptr;
  // Searches again on each round, because the window may not exist yet when the wait begins.
  ASSERT_TRUE(PumpUntil([&] {
    EnumThreadWindows(GetCurrentThreadId(), FindTooltip, reinterpret_cast<LPARAM>(&tooltip));
    return tooltip != nullptr && IsWindowVisible(tooltip) != FALSE;
  }));
  wchar_t text[128] = {};
  TOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  // The tooltip finds a tool by window and id together, so both must match what the hint code
  // registered; otherwise the text stays empty.
  tool.hwnd = ui::win32::ParkingWindow();
  tool.uId = 1;
  tool.lpszText = text;
  SendMessageW(tooltip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
  EXPECT_EQ(Text(reinterpret_cast<const char16_t*>(text)), panel->Hint());

  // The real pointer leaves as well as the tracked one; left on the panel, its moves could bring
  // the hover back.
  SetCursorPos(0, 0);
  ui::MouseTracker::Instance().MoveTo(nullptr);
  EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tooltip) == FALSE; }));
  delete panel;
}

}  // namespace
