// The main window's layout in every built-in language, with text metrics
// fixed per font size: at its minimum and default sizes and on the whole screen, on the
// scan's wait face and on the list's face with a long summary, no control
// leaves the window, no text is cut and no two texts overlap.
#include <gtest/gtest.h>

#include "ui/mainwindow/MainFormFixture.h"
#include "support/LayoutFaults.h"
#include "ui/applist/ScanSummary.h"
#include "ui/translation/TransLanguageNames.h"

namespace {

using formstest::MainFormTest;

// Characters as wide and lines as high as a font of the size would draw them
// about, so that a text measured in another label's font shows. Safe across threads.
class SizedTextMetrics : public ui::TextMetrics {
 public:
  ui::Size TextExtent(const ui::Font& font, TextView text) override {
    return {static_cast<int32_t>(text.size()) * AverageCharWidth(font), font.Size * 2};
  }
  int32_t AverageCharWidth(const ui::Font& font) override { return (font.Size * 4 + 3) / 5 + (font.Bold ? 1 : 0); }
};

std::string NameOf(TMainForm& f, const ui::Control& c) {
  const std::pair<const ui::Control*, const char*> names[] = {
      {&f, "window"}, {f.pnlHeader, "pnlHeader"}, {f.lblFormDesc, "lblFormDesc"},
      {f.hlistTopFilters, "hlistTopFilters"}, {f.pnlTopSearchPos, "pnlTopSearchPos"},
      {f.edtFilterInclude, "edtFilterInclude"}, {f.btnTopAppTypes, "btnTopAppTypes"},
      {f.btnTopFilters, "btnTopFilters"}, {f.btnTopSort, "btnTopSort"}, {f.hlistButtons, "hlistButtons"},
      {f.lblStatusBar, "lblStatusBar"}, {f.lblWaiting, "lblWaiting"}, {f.lblFooter, "lblFooter"}};
  for (const auto& [control, name] : names) {
    if (control == &c) return name;
  }
  return typeid(c).name() + std::string(" \"") + TextToUtf8(c.Caption()) + "\"";
}

TEST_F(MainFormTest, NoControlOrTextIsCutInAnyLanguageAtTheMinimumDefaultAndFullSizes) {
  FHost.ScreenInfo = formstest::ScreenOf(1280, 800);
  std::unique_ptr<ui::TextMetrics> fixed = ui::SetTextMetrics(std::make_unique<SizedTextMetrics>());
  TMainForm& form = Create();
  form.Show();
  const ui::SizeConstraints minimum = form.Constraints();
  const ui::Size sizes[] = {{minimum.MinWidth, minimum.MinHeight},
                            ::UI_Init_WindowPlacement(FHost.ScreenInfo, TSavedPlacement{}).DefaultSize,
                            {1280, 800}};
  ASSERT_EQ(sizes[0].Width, 700);
  TScanSummaryTotals totals;
  totals.AddSize(uint64_t{48} * 1024 * 1024 * 1024);
  for (const TTransLanguageName& language : Trans_LanguageNames) {
    SCOPED_TRACE(TextToUtf8(language.EnglishName));
    form.Init_Translation_FromInternal(Trans_SavedLanguageName(language.EnglishName));
    for (TAppState state : {asInit, asMain}) {
      form.FScanResultDesc = Scan_SummaryText(totals, 1000, 123, false, TSummaryScanMode::smNormal);
      Apply(state);
      for (const ui::Size& size : sizes) {
        SCOPED_TRACE(std::to_string(state) + " at " + std::to_string(size.Width) + "x" + std::to_string(size.Height));
        form.SetBounds(0, 0, size.Width, size.Height);
        for (const std::string& fault : uitest::LayoutFaults(form, [&form](const ui::Control& c) {
               return NameOf(form, c);
             })) {
          ADD_FAILURE() << fault;
        }
      }
    }
  }
  EXPECT_NE(form.btnClose->Caption(), u"Close");
  FMain.reset();
  ui::SetTextMetrics(std::move(fixed));
}

// The top bar's buttons at their longest: a sort choice with a long caption
// and a partial filter count leave the search panels the least room, just
// above the width where the long captions start.
TEST_F(MainFormTest, TheSearchLabelsGiveWayBeforeLongTopBarCaptionsCutThem) {
  FHost.ScreenInfo = formstest::ScreenOf(1280, 800);
  std::unique_ptr<ui::TextMetrics> fixed = ui::SetTextMetrics(std::make_unique<SizedTextMetrics>());
  TMainForm& form = Create();
  form.Show();
  Apply(asMain);
  for (TKRVCheckBox* box : form.FTopBarFilters) box->SetChecked(false);
  form.FTopBarFilters.front()->SetChecked(true);
  for (const TTransLanguageName& language : Trans_LanguageNames) {
    SCOPED_TRACE(TextToUtf8(language.EnglishName));
    form.Init_Translation_FromInternal(Trans_SavedLanguageName(language.EnglishName));
    for (size_t sort = 0; sort < form.FTopBarSort.size(); ++sort) {
      form.FTopBarSort[sort]->SetChecked(true);
      for (int32_t width : {900, 930, 1000}) {
        SCOPED_TRACE("sort " + std::to_string(sort) + " at " + std::to_string(width));
        form.SetBounds(0, 0, width, 700);
        form.UI_Responsive();
        for (const std::string& fault : uitest::LayoutFaults(form, [&form](const ui::Control& c) {
               return NameOf(form, c);
             })) {
          ADD_FAILURE() << fault;
        }
        EXPECT_GT(form.edtFilterInclude->Width(), 0);
      }
    }
  }
  FMain.reset();
  ui::SetTextMetrics(std::move(fixed));
}

}  // namespace
