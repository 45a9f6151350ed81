// The data review, the new-software monitor and the settings page on the
// display, in the light and the dark scheme: their memos, boxes, lists,
// check boxes and texts read (the contrast of a text's pixels with the
// ground they stand on), their grounds are the scheme's, and the monitor's
// waiting picture stands in the middle of its row.
#include <gtest/gtest.h>

#include <map>

#include "AppsTheme.h"
#include "MainWindowOnDisplay.h"
#include "ScreenPixels.h"
#include "ShownMainWindow.h"
#include "ui/window/text/TextMetrics.h"

namespace {

using uitest::ScreenRectOf;
using uitest::ShownMainWindow;

// The ground of a screen rectangle (its most frequent colour) and its
// strongest text (the colour of at least a few pixels that stands out most).
struct Reading {
  TColor Ground = 0;
  TColor Text = 0;
  double Contrast = 1;
};

Reading Read(const RECT& r) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right - r.left, r.bottom - r.top);
  HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, screen, r.left, r.top, SRCCOPY);
  std::map<TColor, int> counts;
  for (int y = 0; y < r.bottom - r.top; ++y) {
    for (int x = 0; x < r.right - r.left; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ++counts[ui::Rgb(GetRValue(c), GetGValue(c), GetBValue(c))];
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  Reading reading;
  int most = 0;
  for (const auto& [color, n] : counts)
    if (n > most) most = n, reading.Ground = color;
  for (const auto& [color, n] : counts) {
    const double contrast = ContrastRatio(color, reading.Ground);
    if (n >= 4 && contrast > reading.Contrast) reading.Contrast = contrast, reading.Text = color;
  }
  return reading;
}

// The first lines of a box or memo, clear of its frame and scroll bars.
RECT TextArea(ui::Control& control, int lines) {
  const RECT r = ScreenRectOf(control);
  const int line = ui::CurrentTextMetrics().TextExtent(control.GetFont(), u"Ågy").Height;
  return RECT{r.left + 3, r.top + 3, r.left + (r.right - r.left) * 2 / 3, std::min<long>(r.bottom - 3, r.top + 3 + lines * line)};
}

std::string Hex(TColor c) {
  char text[8];
  const TColor rgb = ui::ColorToRGB(c);
  std::snprintf(text, sizeof(text), "%02X%02X%02X", ui::RedOf(rgb), ui::GreenOf(rgb), ui::BlueOf(rgb));
  return text;
}

#define EXPECT_READS(reading, ground)                                                                              \
  do {                                                                                                             \
    const Reading r_ = (reading);                                                                                  \
    EXPECT_GE(r_.Contrast, 4.5) << "text " << Hex(r_.Text) << " on " << Hex(r_.Ground);                            \
    EXPECT_TRUE(uitest::ScreenColorNear(ui::ColorToRGB(r_.Ground), (ground), 6)) << "ground " << Hex(r_.Ground);   \
  } while (false)

using PageSchemes = uitest::MainWindowOnDisplay;

TEST_F(PageSchemes, TheReviewAndTheMonitorReadInBothSchemes) {
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    uitest::AppsTheme theme(dark);
    shown = std::make_unique<ShownMainWindow>();
    TMainForm& window = *shown->form;
    ASSERT_EQ(window.FUI_DarkMode, dark);
    const TUIPalette& palette = UI_Palette(dark);
    shown->ShowList();
    shown->BringToTop();

    // The review before a removal: its list, its search box and its two check boxes.
    const std::shared_ptr<TApp> app = TApp::Create(u"Zentrivo Studio");
    TShowDataForm& review = shown->showData;
    review.InitAsUninstall();
    review.AddAppData(*app, lomNormal);
    review.memData->SetText(u"Software: Zentrivo Studio\r\nC:\\Program Files\\Zentrivo\\studio.exe\r\n"
                            u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Zentrivo\\");
    review.PrepareShow();
    window.FAppState = asPreUninstall;
    window.UI_UpdateAppState();
    review.edtFilterInclude->SetText(u"Zentrivo");
    ASSERT_TRUE(PumpUntil([&] { return review.Showing(); }));
    PumpUntil([] { return false; }, 400);
    {
      SCOPED_TRACE("review");
      EXPECT_READS(Read(TextArea(*review.memData, 3)), palette.Background);
      EXPECT_READS(Read(TextArea(*review.edtFilterInclude, 1)), palette.Background);
      for (ui::Control* box : {static_cast<ui::Control*>(review.chkAutoKill), static_cast<ui::Control*>(review.chkAutoReboot)}) {
        ASSERT_TRUE(box->Visible());
        EXPECT_READS(Read(ScreenRectOf(*box)), palette.Background);
      }
    }
    review.btnCloseClick();
    ASSERT_TRUE(PumpUntil([&] { return window.FAppState == asMain; }));

    // The monitor: its page, its box of programs found and its waiting picture.
    window.btnInstallnewClick();
    TNewAppForm& monitor = shown->newApps;
    ASSERT_TRUE(PumpUntil([&] { return monitor.Showing(); }));
    PumpUntil([] { return false; }, 400);
    {
      SCOPED_TRACE("monitor");
      EXPECT_READS(Read(ScreenRectOf(*monitor.lblDesc)), palette.Background);
      EXPECT_READS(Read(ScreenRectOf(*monitor.lblNewSoftware)), palette.Background);
      EXPECT_READS(Read(TextArea(*monitor.edtNewSoftware, 1)), palette.Background);
      const RECT spinner = ScreenRectOf(*monitor.imgSpinner), row = ScreenRectOf(*monitor.alignerWait);
      EXPECT_NEAR((spinner.left + spinner.right) / 2, (row.left + row.right) / 2, 2) << "centred in its row";
      EXPECT_NEAR((spinner.top + spinner.bottom) / 2, (row.top + row.bottom) / 2, 2) << "centred in its row";
    }
    monitor.btnCloseClick();
    ASSERT_TRUE(PumpUntil([&] { return window.FAppState == asMain; }));

    // The settings page's language list.
    window.mnuSettingsClick();
    TSettingsForm& settings = shown->settings;
    ASSERT_TRUE(PumpUntil([&] { return settings.Showing(); }));
    PumpUntil([] { return false; }, 400);
    {
      SCOPED_TRACE("settings");
      EXPECT_READS(Read(TextArea(*settings.lbTranslations, 3)), palette.Background);
    }
    shown.reset();
  }
}

}  // namespace
