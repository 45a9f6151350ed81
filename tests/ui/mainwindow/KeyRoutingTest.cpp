/*
 * Feeds hand-built key contexts to RouteKey and checks the action that comes back, with no window
 * involved. The contexts start from MainWithList, the main page with a filled list, and a case
 * then changes the fields it is about. The routing is a question only: the route names an action
 * and says whether to stamp Escape, and the caller has to carry both out. The tests therefore play
 * the caller and move LastEscape and Now by hand. The page test also hides the list, so that a
 * page's own keys are seen without it.
 */
#include "ui/mainwindow/KeyRouting.h"

#include <gtest/gtest.h>

namespace {

// Leaves the focus flags and LastEscape at the defaults of TKeyContext. Now is 10000, so a test
// that copies it into LastEscape gets a stamp well above 10, the limit up to which a stamp counts
// as none.
TKeyContext MainWithList(uint16_t key, ui::ShiftState shift = 0) {
  TKeyContext c;
  c.Key = key;
  c.Shift = shift;
  c.State = asMain;
  c.MenuButtonVisible = true;
  c.ListVisible = true;
  c.ListHasVisibleRows = true;
  c.IncludeBoxCanFocus = true;
  c.Now = 10000;
  return c;
}

TEST(KeyRouting, TheFirstMatchingRowActs) {
  struct Case {
    const char* Name;
    TKeyContext Context;
    TKeyAction Action;
  };
  // ListVisible stays true here, so the save action shows that the page's state decides over the
  // list, which takes the same Enter in asMain.
  TKeyContext settingsEnter = MainWithList(vk::Enter);
  settingsEnter.State = asSettings;
  TKeyContext typedInSearch = MainWithList(vk::Space);
  // Both flags are needed for this case: the box has the focus and holds text, so Space is a
  // character for it and the router must keep out.
  typedInSearch.SearchFocused = typedInSearch.FocusedSearchHasText = true;
  TKeyContext homeInInit = MainWithList(vk::Home);
  homeInInit.State = asInit;
  TKeyContext homeInFix = MainWithList(vk::Home);
  homeInFix.State = asFix;
  TKeyContext preEnter = MainWithList(vk::Enter, ui::ssShift);
  preEnter.State = asPreUninstall;
  TKeyContext saveInReview = MainWithList('S', ui::ssCtrl);
  saveInReview.State = asInfo;
  saveInReview.DataReviewVisible = saveInReview.DataReviewSaveShown = true;
  TKeyContext emptyList = MainWithList('C', ui::ssCtrl);
  // Only the rows are taken away; the list itself still counts as visible.
  emptyList.ListHasVisibleRows = false;
  TKeyContext homeInSearch = MainWithList(vk::Home);
  homeInSearch.SearchFocused = true;
  TKeyContext buttonEnter = MainWithList(vk::Enter);
  buttonEnter.ButtonFocused = true;
  // The same kind of letter goes to the main search in asMain. Here the review is visible and its
  // search can take the focus, so the letter goes there.
  TKeyContext typedInReview = MainWithList('Q');
  typedInReview.State = asInfo;
  typedInReview.DataReviewVisible = typedInReview.DataReviewSearchCanFocus = true;

  // Modifiers have to match exactly, so Ctrl+Shift+A is not taken for Ctrl+A. The codes 0x70 and
  // 0x61 would be the letters p and a if read as characters, but as keys they are F1 and the
  // numeric pad's 1; a letter key has the code of its capital, as 'P' is 0x50.
  const Case cases[] = {
      {"Alt opens the menu", MainWithList(vk::Alt, ui::ssAlt), kaOpenMainMenu},
      {"Enter goes to the list", MainWithList(vk::Enter), kaListKey},
      {"Space in a search box with text stays there", typedInSearch, kaNone},
      {"Page Down goes to the list", MainWithList(vk::PageDown), kaListKey},
      {"Home is no way out of a scan", homeInInit, kaNone},
      {"Home leaves a page", homeInFix, kaGoHome},
      {"Delete uninstalls", MainWithList(vk::Delete), kaUninstall},
      {"Enter saves the settings page", settingsEnter, kaSaveSettingsPage},
      {"Shift+Enter confirms the removal", preEnter, kaDataReviewUninstall},
      {"Ctrl+A", MainWithList('A', ui::ssCtrl), kaSelectAll},
      {"Ctrl+N", MainWithList('N', ui::ssCtrl), kaSelectNone},
      {"Ctrl+I", MainWithList('I', ui::ssCtrl), kaSelectInverse},
      {"Ctrl+S saves the list", MainWithList('S', ui::ssCtrl), kaSaveAs},
      {"Ctrl+S in the review saves it", saveInReview, kaDataReviewSave},
      {"Ctrl+C needs visible rows", emptyList, kaNone},
      {"Ctrl+Shift+A is no shortcut", MainWithList('A', ui::ssCtrl | ui::ssShift), kaNone},
      {"a letter types into the search", MainWithList('P'), kaTypeIntoSearch},
      {"a digit too", MainWithList('7'), kaTypeIntoSearch},
      {"F1 types nothing", MainWithList(0x70), kaNone},
      {"nor does the numeric pad's 1", MainWithList(0x61), kaNone},
      {"a letter in the review types into its search", typedInReview, kaTypeIntoDataReviewSearch},
      {"Shift+Page Up goes to the list", MainWithList(vk::PageUp, ui::ssShift), kaListKey},
      {"Shift+Page Down too", MainWithList(vk::PageDown, ui::ssShift), kaListKey},
      {"End goes to the list", MainWithList(vk::End), kaListKey},
      {"Home in the list goes to the list", MainWithList(vk::Home), kaListKey},
      {"Ctrl+Home too", MainWithList(vk::Home, ui::ssCtrl), kaListKey},
      {"Ctrl+End too", MainWithList(vk::End, ui::ssCtrl), kaListKey},
      {"Home in a search box is no list key", homeInSearch, kaGoHome},
      {"Tab steps on", MainWithList(vk::Tab), kaNextFocus},
      {"Shift+Tab steps back", MainWithList(vk::Tab, ui::ssShift), kaPreviousFocus},
      {"Enter on a focused button presses it", buttonEnter, kaPressFocusedButton},
      {"Alt+F4 is the system's", MainWithList(vk::F4, ui::ssAlt), kaNone},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, since the EXPECT below reports the same line for each of them.
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RouteKey(c.Context).Action, c.Action);
  }
  EXPECT_EQ(KeyTypedChar('P'), u'P');
  EXPECT_EQ(KeyTypedChar(vk::Space), u' ');
}

TEST(KeyRouting, EscapeActsOnceWithin300MsAndShiftEscapeEndsEverywhere) {
  TKeyContext c = MainWithList(vk::Escape);
  c.SearchHasText = true;
  TKeyRoute r = RouteKey(c);
  EXPECT_EQ(r.Action, kaClearSearches);
  // RouteKey only asks for the stamp; storing the time in LastEscape is left to the caller, which
  // the next lines imitate.
  EXPECT_TRUE(r.StampEscape);
  // The second Escape within 300 ms of the stamped one does nothing.
  c.LastEscape = c.Now;
  // Stamped at 10000 and asked at 10299, 299 ms have passed and the key is swallowed. One more
  // millisecond makes it 300, and Escape acts again, so the limit itself is already outside the
  // wait.
  c.Now += 299;
  EXPECT_EQ(RouteKey(c).Action, kaNone);
  c.Now += 1;
  EXPECT_EQ(RouteKey(c).Action, kaClearSearches);
  // A stamp of 10 or less counts as none.
  c.LastEscape = 10;
  // Only 10 ms lie between stamp and key, far less than 300, yet Escape acts because a stamp of 10
  // is no stamp.
  c.Now = 20;
  EXPECT_EQ(RouteKey(c).Action, kaClearSearches);

  // Walks the states by number, which relies on TAppState running from 0 to AppStateCount - 1
  // without gaps.
  for (int s = 0; s < AppStateCount; ++s) {
    for (ui::ShiftState shift : {ui::ssShift, ui::ssCtrl}) {
      TKeyContext end = MainWithList(vk::Escape, shift);
      end.State = static_cast<TAppState>(s);
      EXPECT_EQ(RouteKey(end).Action, kaEndApp) << s;
    }
  }

  TKeyContext init = MainWithList(vk::Escape);
  init.State = asInit;
  EXPECT_EQ(RouteKey(init).Action, kaNone);
  init.SkipShown = true;
  EXPECT_EQ(RouteKey(init).Action, kaSkipAnalysis);
  TKeyContext review = MainWithList(vk::Escape);
  review.State = asInfo;
  review.DataReviewVisible = true;
  EXPECT_EQ(RouteKey(review).Action, kaHideDataReview);
  // With text in its search, the review needs two Escapes: the first clears the text, and the next
  // one hides the page.
  review.DataReviewSearchHasText = true;
  EXPECT_EQ(RouteKey(review).Action, kaClearDataReviewSearch);
  TKeyContext panel = MainWithList(vk::Escape);
  // Both reasons for Escape hold at once, and the open panel goes before the search text.
  panel.TopBarPanelOpen = panel.SearchHasText = true;
  EXPECT_EQ(RouteKey(panel).Action, kaCloseTopBarPanels);
}

// Every page answers Tab and Esc; Enter presses the monitor's and the
// fixer's default button unless the fixer's report takes it as text.
TEST(KeyRouting, EveryPageTakesTabEscapeAndEnter) {
  // The member pointer picks the flag of the page to show, so one helper serves the different
  // pages. The default button is switched on only for the monitor and the fixer.
  const auto page = [](TAppState state, bool TKeyContext::*shown, uint16_t key, ui::ShiftState shift = 0) {
    TKeyContext c = MainWithList(key, shift);
    c.State = state;
    c.ListVisible = false;
    c.*shown = true;
    c.DefaultButtonShown = shown == &TKeyContext::MonitorVisible || shown == &TKeyContext::FixerVisible;
    return c;
  };
  struct PageCase {
    const char* Name;
    TAppState State;
    bool TKeyContext::*Shown;
    // What a plain Escape must do on this page.
    TKeyAction Leave;
  } const pages[] = {
      {"review", asInfo, &TKeyContext::DataReviewVisible, kaHideDataReview},
      {"settings", asSettings, &TKeyContext::SettingsVisible, kaHideSettings},
      {"monitor", asInstall, &TKeyContext::MonitorVisible, kaHideMonitor},
      {"fixer", asFix, &TKeyContext::FixerVisible, kaHideFixer},
  };
  for (const PageCase& p : pages) {
    SCOPED_TRACE(p.Name);
    EXPECT_EQ(RouteKey(page(p.State, p.Shown, vk::Escape)).Action, p.Leave);
    EXPECT_EQ(RouteKey(page(p.State, p.Shown, vk::Tab)).Action, kaNextFocus);
    EXPECT_EQ(RouteKey(page(p.State, p.Shown, vk::Tab, ui::ssShift)).Action, kaPreviousFocus);
  }
  EXPECT_EQ(RouteKey(page(asInstall, &TKeyContext::MonitorVisible, vk::Enter)).Action, kaPressDefaultButton);
  EXPECT_EQ(RouteKey(page(asFix, &TKeyContext::FixerVisible, vk::Enter)).Action, kaPressDefaultButton);
  TKeyContext typing = page(asFix, &TKeyContext::FixerVisible, vk::Enter);
  // The default button is still shown, so this proves that a focused text box goes before it.
  typing.TextBoxFocused = true;
  EXPECT_EQ(RouteKey(typing).Action, kaNone) << "a line break in the report";
  TKeyContext focused = page(asInstall, &TKeyContext::MonitorVisible, vk::Enter);
  focused.ButtonFocused = true;
  EXPECT_EQ(RouteKey(focused).Action, kaPressFocusedButton) << "the focused button before the default one";
  // During the scan's wait nothing takes Tab.
  TKeyContext waiting = MainWithList(vk::Tab);
  // The same context in asMain steps the focus on, so it is the state alone that withholds Tab.
  waiting.State = asInit;
  EXPECT_EQ(RouteKey(waiting).Action, kaNone);
}

}  // namespace
