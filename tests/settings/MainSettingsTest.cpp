/*
 * Checks how the main settings are loaded and saved, against a fake machine whose files and clock
 * the tests control. A test builds a store for one mode, passes it with a settings record to
 * Settings_Load or Settings_Save, and then looks at the record, the store or the raw bytes of the
 * file. The mode decides which file is used and whether a first save is allowed. Because saves are
 * limited in time, a test that needs a second one to count first moves the clock.
 */
#include "settings/MainSettings.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

constexpr TextView kTemp = u"C:\\Temp\\";
constexpr TextView kApp = u"C:\\Program Files\\Sweepnova\\";

class MainSettingsTest : public ::testing::Test {
 protected:
  MainSettingsTest() {
    FMachine.fs.AddFolder(kTemp);
    FMachine.fs.AddFolder(kApp);
  }
  // The portable mode keeps its file in the temp folder and other modes in the program's folder,
  // so Own(amPortable) is C:\Temp\Sweepnova.dat. The amTF test does not use this path.
  Text Own(TAppMode mode) { return Text(mode == amPortable ? kTemp : kApp) + u"Sweepnova.dat"; }
  TSettingsStore Store(TAppMode mode) { return TSettingsStore(mode, Text(kTemp), Text(kApp), u""); }
  // Supplies the section header itself; the body is only "key=value" lines, each with its own line
  // ending.
  void Put(TAppMode mode, std::string body) { FMachine.fs.AddFile(Own(mode), "[Settings]\r\n" + body); }

  platform::FakeMachine FMachine;
  // Declared after the machine it installs, so it is destroyed first and the machine is still
  // alive at that moment.
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(MainSettingsTest, FirstRunInSetupModeSavesAtOnce) {
  TSettingsStore store = Store(amSetup);
  TMainSettings s;
  Settings_Load(store, s);
  EXPECT_EQ(s.Filters, (std::array<bool, 3>{true, false, false}));
  s.WindowWidth = 1000;
  s.WindowHeight = 700;
  s.WindowLeft = 10;
  s.WindowTop = 20;
  Settings_Save(store, s);
  // A second store has to get the values from the file, so this proves they were written and not
  // just remembered by the first one.
  TSettingsStore reread = Store(amSetup);
  EXPECT_EQ(reread.Setting_Load(u"SaveSettings", 0), 1);
  EXPECT_EQ(reread.Setting_Load(u"WindowWidth", 0), 1000);
  EXPECT_EQ(reread.Setting_Load(u"WindowTop", 0), 20);
  // The default of 9 tells a stored 0 from a missing key. In the same way "none" below shows that
  // AutoReboot was stored as empty text; ShowDataFormShown is not set here, while the round trip
  // test sets it and gets "0".
  EXPECT_EQ(reread.Setting_Load(u"WindowMaximized", 9), 0);
  EXPECT_EQ(reread.Setting_Load(u"AutoReboot", u"none"), u"");
}

// In portable mode a save without a stored SaveSettings=1 must not even create the file.
TEST_F(MainSettingsTest, PortableCopySavesOnlyOnceTheSettingsPageHas) {
  TSettingsStore store = Store(amPortable);
  Settings_Save(store, TMainSettings{});
  EXPECT_FALSE(FMachine.fs.FileExists(Own(amPortable)));
  store.Setting_Save(u"SaveSettings", 1);  // the settings page's save
  // Moves past the limit of one save a second, so that the flag alone decides whether the next
  // save is written.
  FMachine.time.Advance(1000);
  TMainSettings s;
  s.WindowMaximized = true;
  Settings_Save(store, s);
  EXPECT_EQ(store.Setting_Load(u"WindowMaximized", 0), 1);
  // For a maximized window the width reads back as empty text, not as the "none" default.
  EXPECT_EQ(store.Setting_Load(u"WindowWidth", u"none"), u"");
}

// Saves are tried at 0, 500 and 1000 ms: the first is written, the second is dropped and the third
// is written, so a full second is already enough. The dropped value 3 reaches the store only
// because Settings_Save is called again.
TEST_F(MainSettingsTest, SavesAtMostOnceASecond) {
  TSettingsStore store = Store(amSetup);
  TMainSettings s;
  s.SortMode = 2;
  Settings_Save(store, s);
  FMachine.time.Advance(500);
  s.SortMode = 3;
  Settings_Save(store, s);
  EXPECT_EQ(store.Setting_Load(u"SortMode", 0), 2);
  FMachine.time.Advance(500);
  Settings_Save(store, s);
  EXPECT_EQ(store.Setting_Load(u"SortMode", 0), 3);
}

TEST_F(MainSettingsTest, RoundTripOfBoxesSortSearchesAndDialogChoices) {
  TSettingsStore store = Store(amSetup);
  TMainSettings saved;
  saved.AppTypes.fill(true);
  // The first and the last of the 17 boxes are off, so a loop that misses either end would show.
  saved.AppTypes[0] = false;
  saved.AppTypes[16] = false;
  saved.Filters = {false, true, true};
  saved.SortMode = 5;
  // Chinese, accented Latin and Cyrillic letters together check that the searches survive the
  // file's encoding.
  saved.SearchPos = u"\u4e2d\u6587";
  saved.SearchNeg = u"caf\u00e9 \u0416";
  saved.ShowDataFormShown = true;
  saved.AutoReboot = false;
  saved.NoAutoKill = true;
  Settings_Save(store, saved);
  // The boxes, sort and searches are restored only when SaveFilters is on, so it has to be stored
  // before the load. The other three keys are also written straight to the store, and a
  // LeftoversMode of 3 loads as lomNone.
  store.Setting_Save(u"SaveFilters", 1);
  store.Setting_Save(u"LeftoversMode", 3);
  store.Setting_Save(u"ShowAppPaths", 1);
  store.Setting_Save(u"ShowAppTypes", 0);

  TMainSettings loaded;
  Settings_Load(store, loaded);
  EXPECT_EQ(loaded.AppTypes, saved.AppTypes);
  EXPECT_EQ(loaded.Filters, saved.Filters);
  EXPECT_EQ(loaded.SortMode, 5);
  EXPECT_EQ(loaded.SearchPos, saved.SearchPos);
  EXPECT_EQ(loaded.SearchNeg, saved.SearchNeg);
  EXPECT_EQ(loaded.LeftoverMode, lomNone);
  EXPECT_TRUE(loaded.ShowPaths);
  EXPECT_FALSE(loaded.ShowAppTypes);
  EXPECT_EQ(store.Setting_Load(u"AutoReboot", u""), u"0");
  EXPECT_EQ(store.Setting_Load(u"NoAutoKill", u""), u"1");
}

// The record starts with values that differ from both the file and the defaults: the sort is 3 in
// the record and 4 in the file, yet 0 comes out. LeftoversMode does not depend on SaveFilters, so
// its stored 2 still loads as lomMinimal.
TEST_F(MainSettingsTest, WithoutSaveFiltersTheDefaultsComeBackAtEveryStart) {
  Put(amSetup, "SaveFilters=0\r\nFilter0=0\r\nSortMode=4\r\nSearchPos=x\r\nLeftoversMode=2\r\n");
  TSettingsStore store = Store(amSetup);
  TMainSettings s;
  s.AppTypes.fill(false);
  s.SortMode = 3;
  Settings_Load(store, s);
  EXPECT_EQ(s.AppTypes, (std::array<bool, 17>{true, true, true, true, true, true, true, true, true, true, true, true,
                                                true, true, true, true, true}));
  EXPECT_TRUE(s.Filters[0]);
  EXPECT_EQ(s.SortMode, 0);
  EXPECT_EQ(s.SearchPos, u"");
  EXPECT_EQ(s.LeftoverMode, lomMinimal);
}

TEST_F(MainSettingsTest, OutOfRangeChoicesFallBack) {
  struct Case {
    std::string body;
    int32_t sortMode;
    // A sort of 9 is out of range and leaves the record's 3 alone, " 1 " is read as 1 despite the
    // spaces, and "word" gives 0. For the leftovers mode both 7 and "word" end at lomNormal.
    TLeftoversMode leftovers;
  } cases[] = {
      {"SortMode=9\r\nLeftoversMode=7\r\n", 3, lomNormal},
      {"SortMode= 1 \r\nLeftoversMode= 2\r\n", 1, lomMinimal},
      {"SortMode=word\r\nLeftoversMode=word\r\n", 0, lomNormal},
  };
  for (const Case& c : cases) {
    Put(amSetup, "SaveFilters=1\r\n" + c.body);
    TSettingsStore store = Store(amSetup);
    TMainSettings s;
    // Set to 3 so that a kept value can be told from a reset to 0.
    s.SortMode = 3;
    Settings_Load(store, s);
    EXPECT_EQ(s.SortMode, c.sortMode) << c.body;
    EXPECT_EQ(s.LeftoverMode, c.leftovers) << c.body;
  }
}

TEST_F(MainSettingsTest, ASaveWritesTheFileOnceAndKeepsTheOtherProductsLines) {
  const Text others = u"C:\\Program Files (x86)\\kx27 Tunerforge\\Settings\\Uninstaller.dat";
  FMachine.fs.AddFile(u"C:\\Program Files (x86)\\kx27 Tunerforge\\kx27tf.exe", "");
  FMachine.fs.AddFile(others, "; written by the other product\r\n[Settings]\r\nTheirs=a b  \r\nSortMode=1\r\n");
  TSettingsStore store(amTF, Text(kTemp), Text(kApp), u"C:\\Program Files (x86)\\kx27 Tunerforge\\");
  TMainSettings s;
  s.SortMode = 4;
  s.ShowDataFormShown = true;
  Settings_Save(store, s);
  // The whole record goes out in one write, not one for each key.
  EXPECT_EQ(FMachine.fs.WritesTo(others), 1);
  std::string bytes;
  ASSERT_EQ(FMachine.fs.ReadFileBytes(others, bytes), platform::Status::Ok);
  // rfind from position 0 is a test of how the file begins. The comment, the foreign key with its
  // trailing spaces and the order of lines stay, and SortMode changes in place from 1 to 4; the
  // new keys may follow in any order.
  EXPECT_EQ(bytes.rfind("; written by the other product\r\n[Settings]\r\nTheirs=a b  \r\nSortMode=4\r\n", 0), 0u);
  for (const char* key : {"AppType16=0", "Filter2=0", "SaveSettings=1", "WindowTop=0", "WindowMaximized=0", "NoAutoKill=1"})
    EXPECT_NE(bytes.find(key), std::string::npos) << key;
}

TEST_F(MainSettingsTest, AFailedSaveLeavesTheFileAsItWas) {
  Put(amSetup, "SortMode=1\r\nSearchPos=old\r\n");
  TSettingsStore store = Store(amSetup);
  // Makes the store read the file while it can still be written.
  ASSERT_EQ(store.Setting_Load(u"SortMode", 0), 1);
  // The same content is put back as read-only, so the save fails on writing and any difference in
  // the bytes afterwards would come from the save.
  FMachine.fs.AddFile(Own(amSetup), "[Settings]\r\nSortMode=1\r\nSearchPos=old\r\n", platform::attr::ReadOnly);
  TMainSettings s;
  s.SortMode = 5;
  s.SearchPos = u"new";
  Settings_Save(store, s);
  std::string bytes;
  ASSERT_EQ(FMachine.fs.ReadFileBytes(Own(amSetup), bytes), platform::Status::Ok);
  EXPECT_EQ(bytes, "[Settings]\r\nSortMode=1\r\nSearchPos=old\r\n");
}

}  // namespace
