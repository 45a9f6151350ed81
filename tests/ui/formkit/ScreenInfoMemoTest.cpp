/*
 * Checks a memo that holds one set of screen measures together with the question it answered: two
 * windows and their bounds. Find returns the measures only if the whole question is the same, and
 * Forget empties the memo, so that the next Keep starts afresh.
 */
#include "ui/formkit/ScreenInfoMemo.h"

#include <gtest/gtest.h>

#include "ScreenSamples.h"

namespace {

const TScreenAskedFor kAsked{0x10, ui::Rect{-100000, 0, -100000, 0}, 0x20, ui::Rect{40, 30, 1040, 730}};

TEST(ScreenInfoMemo, KeepsTheMeasuresOnlyForTheSameWindowsAtTheSamePlaces) {
  struct Case {
    const char* name;
    TScreenAskedFor askedFor;
    bool kept;
  };
  // Each variant changes a single field, so a comparison that leaves one out fails under its own
  // name.
  TScreenAskedFor otherApplication = kAsked;
  otherApplication.ApplicationWindow = 0x11;
  TScreenAskedFor movedApplication = kAsked;
  movedApplication.ApplicationBounds = ui::Rect{0, 0, 0, 0};
  TScreenAskedFor otherWindow = kAsked;
  otherWindow.Window = 0x21;
  TScreenAskedFor movedWindow = kAsked;
  movedWindow.WindowBounds = ui::Rect{1960, 30, 2960, 730};
  TScreenAskedFor resizedWindow = kAsked;
  // A single pixel more in height is enough to miss.
  resizedWindow.WindowBounds = ui::Rect{40, 30, 1040, 731};
  const Case cases[] = {
      {"same", kAsked, true},
      {"other application window", otherApplication, false},
      {"application window moved", movedApplication, false},
      {"other window", otherWindow, false},
      {"window moved to another monitor", movedWindow, false},
      {"window resized", resizedWindow, false},
  };
  TScreenInfoMemo memo;
  const TScreenInfo screen = formstest::ScreenOf(1920, 1080, 1.25f);
  memo.Keep(kAsked, screen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TScreenInfo* found = memo.Find(c.askedFor);
    ASSERT_EQ(found != nullptr, c.kept);
    if (found) {
      EXPECT_EQ(found->WindowWorkArea, screen.WindowWorkArea);
    }
  }
}

TEST(ScreenInfoMemo, NothingIsKeptBeforeTheFirstAskOrAfterADisplayChange) {
  TScreenInfoMemo memo;
  // An empty memo must not take a default question for a match with its own blank state.
  EXPECT_EQ(memo.Find(TScreenAskedFor{}), nullptr);
  memo.Keep(kAsked, formstest::ScreenOf(1280, 800));
  memo.Forget();
  EXPECT_EQ(memo.Find(kAsked), nullptr);
  // The next ask keeps its own answer, not the one before the change.
  memo.Keep(kAsked, formstest::ScreenOf(2560, 1440));
  // Ends the test on null, as the next line reads through the pointer.
  ASSERT_NE(memo.Find(kAsked), nullptr);
  EXPECT_EQ(memo.Find(kAsked)->Primary, (ui::Size{2560, 1440}));
}

}  // namespace
