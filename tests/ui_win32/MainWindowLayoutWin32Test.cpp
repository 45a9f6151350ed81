// The main window in every built-in language at its minimum and default
// sizes and on the whole screen, in the display's real fonts: on the scan's
// wait face and on the list's face with a scan summary, no control leaves
// the window, no text is cut by its control and no two texts overlap; run
// at 96 and, by run-at-density.sh, at 192 pixels per inch.

#include <map>

#include "MainWindowOnDisplay.h"
#include "support/LayoutFaults.h"
#include "ShownMainWindow.h"
#include "Win32WindowLayerFixture.h"
#include "support/EngineStart.h"
#include "ui/applist/ScanSummary.h"
#include "ui/translation/TransLanguageNames.h"
#include "ui/translation/TransTranslate.h"

namespace {

using uitest::ShownMainWindow;
using uitest::Win32WindowLayer;

std::map<const ui::Control*, std::string> ControlNames(TMainForm& f) {
  std::map<const ui::Control*, std::string> names{
      {&f, "window"}, {f.pnlWindowTitle, "pnlWindowTitle"}, {f.lblWindowBar, "lblWindowBar"},
      {f.btnMainMenu, "btnMainMenu"}, {f.pnlMainParent, "pnlMainParent"}, {f.pnlMain, "pnlMain"},
      {f.pnlHeader, "pnlHeader"}, {f.pnlLogo, "pnlLogo"}, {f.imgLogo, "imgLogo"}, {f.pnlFormDesc, "pnlFormDesc"},
      {f.lblFormDesc, "lblFormDesc"}, {f.hlistTopFilters, "hlistTopFilters"}, {f.pnlTopSearchPos, "pnlTopSearchPos"},
      {f.lblFilterSearch, "lblFilterSearch"}, {f.edtFilterInclude, "edtFilterInclude"},
      {f.pnlTopSearchNeg, "pnlTopSearchNeg"}, {f.lblFilterExclude, "lblFilterExclude"},
      {f.edtFilterExclude, "edtFilterExclude"}, {f.btnTopAppTypes, "btnTopAppTypes"},
      {f.btnTopFilters, "btnTopFilters"}, {f.btnTopSort, "btnTopSort"}, {f.AppsList, "AppsList"},
      {f.vlistBottom, "vlistBottom"}, {f.pnlBottomButtons, "pnlBottomButtons"}, {f.hlistButtons, "hlistButtons"},
      {f.btnShowData, "btnShowData"}, {f.btnFixInfo, "btnFixInfo"}, {f.btnInstallnew, "btnInstallnew"},
      {f.btnUninstall, "btnUninstall"}, {f.btnClose, "btnClose"}, {f.lblStatusBar, "lblStatusBar"},
      {f.vlistWait, "vlistWait"}, {f.lblWaiting, "lblWaiting"}, {f.ProgressBar, "ProgressBar"},
      {f.vlistScan, "vlistScan"}, {f.lblScanning, "lblScanning"}, {f.edtScanning, "edtScanning"},
      {f.alignWaitSkip, "alignWaitSkip"}, {f.btnSkipAnal, "btnSkipAnal"}, {f.lblFooter, "lblFooter"}};
  return names;
}

using MainWindowLayout = uitest::MainWindowOnDisplay;

// A summary as a scan of a well-used machine writes it, in the loaded language.
Text BusyMachineSummary() {
  TScanSummaryTotals totals;
  totals.AddSize(uint64_t{48} * 1024 * 1024 * 1024);
  for (int i = 0; i < 200; ++i) totals.AddItem(u"C:\\Program Files\\Maker\\file" + IntToStr(i) + u".dll");
  return Scan_SummaryText(totals, 1000, 123, false, TSummaryScanMode::smNormal);
}

TEST_F(MainWindowLayout, NoControlOrTextIsCutInAnyLanguageAtAnySizeOrDensity) {
  uitest::ListNumberedPrograms(1000, 4);
  ShownMainWindow shown;
  TMainForm& form = *shown.form;
  const std::map<const ui::Control*, std::string> names = ControlNames(form);
  const uitest::ControlNamer name = [&names](const ui::Control& c) {
    const auto found = names.find(&c);
    return found != names.end() ? found->second : typeid(c).name() + std::string(" \"") + TextToUtf8(c.Caption()) + "\"";
  };

  const TWindowPlacement placement = ::UI_Init_WindowPlacement(shown.host.Screen(form), TSavedPlacement{});
  const ui::SizeConstraints minimum = form.Constraints();
  const ui::Size sizes[] = {{minimum.MinWidth, minimum.MinHeight},
                            placement.DefaultSize,
                            {form.UI_GetUsableWidth(), form.UI_GetUsableHeight()}};
  ASSERT_GE(minimum.MinWidth, 500);
  for (const TTransLanguageName& language : Trans_LanguageNames) {
    SCOPED_TRACE(TextToUtf8(language.EnglishName));
    form.Init_Translation_FromInternal(Trans_SavedLanguageName(language.EnglishName));
    for (TAppState state : {asInit, asMain}) {
      form.FAppState = state;
      if (state == asMain) {
        form.UI_Init_AfterSettingsChange(false);
        form.FScanResultDesc = BusyMachineSummary();
      }
      form.UI_UpdateAppState();
      for (const ui::Size& size : sizes) {
        SCOPED_TRACE((state == asInit ? "wait face at " : "list face at ") + std::to_string(size.Width) + "x" +
                     std::to_string(size.Height));
        form.SetBounds(0, 0, size.Width, size.Height);
        // Painting places the buttons' glyphs, which their captions follow.
        PumpUntil([] { return false; }, 60);
        ASSERT_EQ(form.Width(), size.Width);
        for (const std::string& fault : uitest::LayoutFaults(form, name)) ADD_FAILURE() << fault;
      }
    }
  }
  // The languages did load: the last one's close button is not English.
  EXPECT_NE(form.btnClose->Caption(), u"Close");
  // The suite's other tests read English.
  form.Init_Translation_FromInternal(u"English");
  EXPECT_EQ(form.btnClose->Caption(), u"Close");
}

}  // namespace
