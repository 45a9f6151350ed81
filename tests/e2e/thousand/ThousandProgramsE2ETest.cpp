// The fake machine's thousand programs imported into a prefix of their own: a
// whole scan from the main window lists each of them once, with the name,
// publisher and folder its uninstall entry gives, and the version once
// finalised for showing; the list of them scrolls, selects, moves its focus,
// sorts and filters through the messages the system sends.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>

#include "PrefixImport.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/model/record/App.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "support/EngineStart.h"
#include "support/SyntheticMachine.h"
#include "ui_win32/ListInput.h"
#include "ui_win32/ShownMainWindow.h"

namespace {

constexpr int32_t kPrograms = 1000;

// The imported prefix, scanned once by a shown main window. One thread.
class ThousandPrograms : public testing::Test {
 protected:
  // One import and one scan for every case: each costs seconds under Wine.
  static void SetUpTestSuite() {
    platform::FakeMachine machine;
    // The programs whole, with lighter folders and settings than the benchmark's.
    testsupport::BuildSyntheticMachine(machine, {kPrograms, 1, 4});
    e2e::ImportIntoPrefix(machine);
    StartEngineAsTheProgramDoes();
    FApplication = new ui::win32::Application();
    FShown = new uitest::ShownMainWindow();
    // The scan as "Regenerate list" runs it; then the window lays out and
    // paints its rows. The background finalisation is not waited for: all
    // thousand would take minutes.
    Window().Scan_Init();
    Window().Scan_Start();
    Pump([] { return false; }, 800);
  }
  static void TearDownTestSuite() {
    delete FShown;
    delete FApplication;
    GLOB_AppList->clear();
  }

  static TMainForm& Window() { return *FShown->form; }
  static TAppList& List() { return *Window().AppsList; }
  static bool Pump(const std::function<bool()>& done, DWORD ms = 3000) {
    return uitest::PumpMessagesUntil(*FApplication, done, ms);
  }

  // The listed programs by name; a name listed twice counts twice.
  static std::multimap<Text, TApp*> ByName() {
    std::multimap<Text, TApp*> apps;
    for (auto& [id, app] : *GLOB_AppList)
      if (app) apps.emplace(app->Name(), app.get());
    return apps;
  }

  inline static ui::win32::Application* FApplication = nullptr;
  inline static uitest::ShownMainWindow* FShown = nullptr;
};

TEST_F(ThousandPrograms, ScanListsEachOnceWithItsNameAndPublisher) {
  ASSERT_FALSE(GLOB_ScanRunning);
  ASSERT_EQ(Window().FAppState, asMain);
  const std::multimap<Text, TApp*> apps = ByName();
  for (int32_t i = 0; i < kPrograms; ++i) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    SCOPED_TRACE(TextToUtf8(p.Name));
    ASSERT_EQ(apps.count(p.Name), 1u);
    const TApp& app = *apps.find(p.Name)->second;
    EXPECT_EQ(app.Publisher(), p.Publisher);
    EXPECT_TRUE(FastSameText(app.MainAppDir(), p.Folder)) << TextToUtf8(app.MainAppDir());
    EXPECT_TRUE(FastContainsText(p.UninstallKey, app.UninstallKey())) << TextToUtf8(app.UninstallKey());
  }
}

TEST_F(ThousandPrograms, RowsFinalisedForShowingHaveTheirVersions) {
  const std::multimap<Text, TApp*> apps = ByName();
  // A stride prime to ten meets every version of the set; finalising all
  // thousand would cost minutes under Wine, and the window finalises only
  // the rows it shows.
  for (int32_t i = 0; i < kPrograms; i += 53) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    SCOPED_TRACE(TextToUtf8(p.Name));
    ASSERT_EQ(apps.count(p.Name), 1u);
    TApp& app = *apps.find(p.Name)->second;
    app.Finalize_PrepareForShowing();
    EXPECT_EQ(app.Version(), p.Version);
    EXPECT_EQ(app.Publisher(), p.Publisher) << "finalising keeps the entry's publisher";
  }
}

TEST_F(ThousandPrograms, EachIsARowWithItsNamePublisherAndFolder) {
  const TAppListModel& model = List().Model();
  EXPECT_GE(model.CountAll(), kPrograms);
  std::map<Text, const TAppListItem*> rows;
  for (const TAppListRow& row : model.Rows()) rows.emplace(row.RefData.AppName, &row.RefData);
  for (int32_t i = 0; i < kPrograms; ++i) {
    const testsupport::SyntheticProgram p = testsupport::SyntheticProgramAt(i);
    SCOPED_TRACE(TextToUtf8(p.Name));
    const auto found = rows.find(p.Name);
    ASSERT_NE(found, rows.end());
    EXPECT_EQ(found->second->AppPublisher, p.Publisher);
    EXPECT_TRUE(FastSameText(found->second->MainPath, p.Folder)) << TextToUtf8(found->second->MainPath);
  }
  EXPECT_NE(Window().lblFormDesc->Caption().find(u"found " + IntToStr(Window().FAppCount) + u" installed software"),
            Text::npos)
      << TextToUtf8(Window().lblFormDesc->Caption());
}

TEST_F(ThousandPrograms, TheListScrollsSelectsSortsAndFiltersByMouseAndKeyboard) {
  TAppList& list = List();
  const TAppListModel& model = list.Model();
  ASSERT_GE(model.CountVisible(), kPrograms);
  list.SetFocus();

  // The wheel scrolls three notches down, then back to the top.
  uitest::PostWheel(list, -3, POINT{100, 100});
  EXPECT_TRUE(Pump([&] { return model.ScrollPos() > 0; }));
  uitest::PostWheel(list, 3, POINT{100, 100});
  EXPECT_TRUE(Pump([&] { return model.ScrollPos() == 0; }));
  // A press on the scroll bar's track near its foot brings the list's end into view.
  const ui::Rect track = list.ScrollBarTrack();
  ASSERT_GT(track.Width(), 0);
  uitest::PostClick(list, POINT{(track.Left + track.Right) / 2, track.Bottom - 2});
  EXPECT_TRUE(Pump([&] { return model.ScrollPos() > model.ScrollRange() * 9 / 10; })) << model.ScrollPos();
  uitest::PostClick(list, POINT{(track.Left + track.Right) / 2, track.Top + 1});
  EXPECT_TRUE(Pump([&] { return model.ScrollPos() < model.ScrollRange() / 10; })) << model.ScrollPos();

  // A click selects the row under the mouse; with Ctrl another joins it, and
  // with Shift a click on a selected row lets it go.
  const std::vector<const TAppListRow*> shown = uitest::ShownRows(model);
  auto middleOf = [&](const TAppListRow& row) { return POINT{100, row.Top + row.Height / 2 - model.ScrollPos()}; };
  const POINT first = middleOf(*shown[0]);
  const POINT second = middleOf(*shown[1]);
  const int32_t firstRow = model.RowAtPoint(first.x, first.y);
  const int32_t secondRow = model.RowAtPoint(second.x, second.y);
  ASSERT_GE(firstRow, 0);
  ASSERT_GE(secondRow, 0);
  ASSERT_NE(secondRow, firstRow);
  auto selected = [&](int32_t row) { return model.Rows()[static_cast<size_t>(row)].Selected; };
  uitest::PostClick(list, first);
  EXPECT_TRUE(Pump([&] { return selected(firstRow); }));
  EXPECT_EQ(model.CountSelected(), 1);
  uitest::PostClick(list, second, MK_CONTROL);
  EXPECT_TRUE(Pump([&] { return selected(secondRow); }));
  EXPECT_EQ(model.CountSelected(), 2);
  EXPECT_TRUE(Pump([&] { return Window().lblStatusBar->Caption().find(u"2 selected out of ") == 0; }))
      << TextToUtf8(Window().lblStatusBar->Caption());
  uitest::PostClick(list, first, MK_SHIFT);
  EXPECT_TRUE(Pump([&] { return !selected(firstRow); }));
  EXPECT_EQ(model.CountSelected(), 1);

  // The arrow keys move the focus mark from the clicked row to the next and
  // back; Page Down scrolls on.
  const Text clicked = model.ItemFocused().AppID;
  ASSERT_EQ(clicked, model.Rows()[static_cast<size_t>(firstRow)].RefData.AppID);
  uitest::PostKey(list, VK_DOWN);
  EXPECT_TRUE(Pump([&] { return model.ItemFocused().AppID != clicked && !model.ItemFocused().AppID.empty(); }));
  uitest::PostKey(list, VK_UP);
  EXPECT_TRUE(Pump([&] { return model.ItemFocused().AppID == clicked; }));
  const int32_t before = model.ScrollPos();
  uitest::PostKey(list, VK_NEXT);
  EXPECT_TRUE(Pump([&] { return model.ScrollPos() > before; }));

  // Name (Z to A): the last row that shows comes first.
  const Text last = uitest::ShownRows(model).back()->RefData.AppName;
  Window().FTopBarSort[tsName2]->SetChecked(true);
  Window().BoxChanged(nullptr, 0);
  EXPECT_EQ(uitest::FirstShownName(model), last);
  EXPECT_NE(uitest::FirstShownName(model), u"");

  // A search term filters once the typing pauses: what shows is the programs
  // whose vendor's name ends as the fourth one's, about a quarter.
  const Text publisher = testsupport::SyntheticProgramAt(3).Publisher;
  const Text vendor = publisher.substr(0, publisher.find(u' '));
  int32_t matching = 0;
  for (int32_t i = 0; i < kPrograms; ++i)
    matching += FastContainsText(vendor, testsupport::SyntheticProgramAt(i).Name) ? 1 : 0;
  ASSERT_GT(matching, 0);
  ASSERT_LT(matching, kPrograms);
  Window().edtFilterInclude->SetText(vendor);
  EXPECT_TRUE(Pump([&] { return model.CountVisible() == matching; }, 5000)) << model.CountVisible();
  for (const TAppListRow* row : uitest::ShownRows(model))
    EXPECT_TRUE(FastContainsText(vendor, row->RefData.AppName)) << TextToUtf8(row->RefData.AppName);
  Window().edtFilterInclude->SetText(u"");
  EXPECT_TRUE(Pump([&] { return model.CountVisible() >= kPrograms; }, 5000)) << model.CountVisible();
}

}  // namespace
