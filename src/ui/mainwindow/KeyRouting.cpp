/*
 * Turns one key press and a snapshot of the window's state into at most one action. RouteKey walks
 * kRows from the top, asks each row for the key and its condition, then lets the row's Act choose
 * the action, so the order of the rows settles which of several fitting shortcuts wins. Nothing is
 * remembered between calls: the caller passes in the time of the last accepted Escape and stores a
 * new one when the route says so.
 */
#include "ui/mainwindow/KeyRouting.h"

#include <array>
#include <initializer_list>


namespace {

bool NoModifier(const TKeyContext& c) { return (c.Shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == 0; }
// Exactly one of the two: with Shift and Ctrl both down, s holds both bits and equals neither.
bool ShiftOrCtrlAlone(const TKeyContext& c) {
  const ui::ShiftState s = c.Shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt);
  return s == ui::ssShift || s == ui::ssCtrl;
}
bool CtrlAlone(const TKeyContext& c) { return (c.Shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == ui::ssCtrl; }
bool ShiftAlone(const TKeyContext& c) { return (c.Shift & (ui::ssShift | ui::ssCtrl | ui::ssAlt)) == ui::ssShift; }
bool InMainWithList(const TKeyContext& c) { return c.State == asMain && c.ListVisible; }
bool PageShown(const TKeyContext& c) {
  return c.SettingsVisible || c.DataReviewVisible || c.MonitorVisible || c.FixerVisible;
}

// The tests run from the strongest claim to the weakest. A lone Shift or Ctrl ends the program in
// every state, even asInit; a shown page is left before the list's own panels and searches are
// looked at.
TKeyAction Escape(const TKeyContext& c) {
  if (ShiftOrCtrlAlone(c)) return kaEndApp;
  if (c.State == asInit) return c.SkipShown ? kaSkipAnalysis : kaNone;
  if (c.DataReviewVisible) return c.DataReviewSearchHasText ? kaClearDataReviewSearch : kaHideDataReview;
  if (c.SettingsVisible) return kaHideSettings;
  if (c.MonitorVisible) return kaHideMonitor;
  if (c.FixerVisible) return kaHideFixer;
  if (c.State == asMain) {
    if (c.TopBarPanelOpen) return kaCloseTopBarPanels;
    if (c.SearchHasText) return kaClearSearches;
  }
  return kaNone;
}

// With LastEscape at 5000 a press at 5299 is refused and one at 5300 passes. A clock behind the
// stamp counts as accepted, so such a stamp cannot lock the key.
bool EscapeAccepted(const TKeyContext& c) {
  return c.LastEscape <= 10 || c.Now < c.LastEscape || c.Now - c.LastEscape >= EscapeRepeatMs;
}

// A row: the keys it answers (kTyped: any key that types a character), when, and what.
constexpr uint16_t kTyped = 0xFFFF;

// Unused places in Keys are zero. When and Act are plain function pointers, so the lambdas in the
// table cannot capture and must find all they need in the context.
struct KeyRow {
  std::array<uint16_t, 4> Keys;
  bool (*When)(const TKeyContext&);
  TKeyAction (*Act)(const TKeyContext&);
};

template <TKeyAction A>
TKeyAction Fixed(const TKeyContext&) {
  return A;
}

// Enter shows why the order matters: a focused button gets it first, then a page's default button,
// then the list, and only later the settings page or the uninstall from the data page. A broad row
// moved above a narrower one takes the keys they share.
const KeyRow kRows[] = {
    {{vk::Alt}, [](const TKeyContext& c) { return c.MenuButtonVisible && c.State == asMain && (c.Shift & ui::ssAlt); },
     Fixed<kaOpenMainMenu>},
    {{vk::Enter, vk::Space}, [](const TKeyContext& c) { return NoModifier(c) && c.ButtonFocused; },
     Fixed<kaPressFocusedButton>},
    {{vk::Tab},
     [](const TKeyContext& c) { return (NoModifier(c) || ShiftAlone(c)) && (c.State == asMain || PageShown(c)); },
     [](const TKeyContext& c) { return ShiftAlone(c) ? kaPreviousFocus : kaNextFocus; }},
    {{vk::Enter},
     [](const TKeyContext& c) {
       return NoModifier(c) && (c.MonitorVisible || c.FixerVisible) && c.DefaultButtonShown && !c.TextBoxFocused;
     },
     Fixed<kaPressDefaultButton>},
    {{vk::Enter, vk::Space, vk::Up, vk::Down},
     [](const TKeyContext& c) { return NoModifier(c) && InMainWithList(c) && !c.FocusedSearchHasText; },
     Fixed<kaListKey>},
    {{vk::Enter, vk::PageUp, vk::PageDown}, [](const TKeyContext& c) { return NoModifier(c) && InMainWithList(c); },
     Fixed<kaListKey>},
    // Shift with a page key goes to the list's end; Home and End (with Ctrl too) reach
    // the first and last rows, unless a search box takes them for its caret.
    {{vk::PageUp, vk::PageDown}, [](const TKeyContext& c) { return ShiftAlone(c) && InMainWithList(c); },
     Fixed<kaListKey>},
    {{vk::Home, vk::End},
     [](const TKeyContext& c) { return (NoModifier(c) || CtrlAlone(c)) && InMainWithList(c) && !c.SearchFocused; },
     Fixed<kaListKey>},
    {{vk::Home}, [](const TKeyContext&) { return true; },
     [](const TKeyContext& c) {
       return c.State == asInit || c.State == asInfoLoading || c.State == asUninstalling ? kaNone : kaGoHome;
     }},
    {{vk::Escape}, EscapeAccepted, Escape},
    {{vk::Delete}, [](const TKeyContext& c) { return c.State == asMain; }, Fixed<kaUninstall>},
    {{vk::Enter}, [](const TKeyContext& c) { return c.State == asSettings; }, Fixed<kaSaveSettingsPage>},
    {{vk::Enter}, [](const TKeyContext& c) { return c.State == asPreUninstall && ShiftOrCtrlAlone(c); },
     Fixed<kaDataReviewUninstall>},
    {{'A'}, [](const TKeyContext& c) { return CtrlAlone(c) && c.State == asMain; }, Fixed<kaSelectAll>},
    {{'N'}, [](const TKeyContext& c) { return CtrlAlone(c) && c.State == asMain; }, Fixed<kaSelectNone>},
    {{'I'}, [](const TKeyContext& c) { return CtrlAlone(c) && c.State == asMain; }, Fixed<kaSelectInverse>},
    {{'S'}, CtrlAlone,
     [](const TKeyContext& c) {
       if (InMainWithList(c) && c.ListHasVisibleRows) return kaSaveAs;
       return c.DataReviewVisible && c.DataReviewSaveShown ? kaDataReviewSave : kaNone;
     }},
    {{'C'}, [](const TKeyContext& c) { return CtrlAlone(c) && InMainWithList(c) && c.ListHasVisibleRows; },
     Fixed<kaCopyList>},
    {{kTyped},
     [](const TKeyContext& c) { return NoModifier(c) && InMainWithList(c) && !c.SearchFocused && c.IncludeBoxCanFocus; },
     Fixed<kaTypeIntoSearch>},
    {{kTyped},
     [](const TKeyContext& c) {
       return NoModifier(c) && c.State == asInfo && c.DataReviewVisible && !c.DataReviewSearchFocused &&
              c.DataReviewSearchCanFocus;
     },
     Fixed<kaTypeIntoDataReviewSearch>},
};

bool RowTakes(const KeyRow& row, uint16_t key) {
  for (uint16_t k : row.Keys) {
    // A zero is an unused place; without this test a key code of 0 would match the rows that have
    // one.
    if (k == 0) continue;
    if (k == key || (k == kTyped && KeyTypedChar(key) != 0)) return true;
  }
  return false;
}

}  // namespace

char16_t KeyTypedChar(uint16_t key) {
  if (key > 0xFF) return 0;
  const auto ch = static_cast<char16_t>(key);
  // Key codes of letters are the upper-case letters; the numeric pad's and
  // the function keys' codes read as lower-case letters and symbols and type nothing.
  if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u' ') return ch;
  return 0;
}

TKeyRoute RouteKey(const TKeyContext& context) {
  for (const KeyRow& row : kRows) {
    if (!RowTakes(row, context.Key) || !row.When(context)) continue;
    TKeyRoute route;
    route.Action = row.Act(context);
    // Set even when Escape chose kaNone: an accepted press without effect also starts the waiting
    // time. A refused one matches no row, ends at the empty route and does not prolong it.
    route.StampEscape = context.Key == vk::Escape;
    return route;
  }
  return {};
}
