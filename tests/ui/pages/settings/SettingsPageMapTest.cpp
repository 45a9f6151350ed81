/*
 * Checks, without any window, how stored settings become the choices on the settings page and how
 * those choices are written back. Each test puts a settings file into a fake machine, or leaves it
 * out, then builds a store for one mode and loads or saves through it. The tests cover the
 * defaults, values out of range, the order of the written keys and the colour mode, which is shown
 * as the mode in force and written just when it differs from the stored one.
 */
#include "ui/pages/settings/SettingsPageMap.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"
#include "ui/pages/settings/SettingsPageTexts.h"

namespace {

constexpr TextView kTemp = u"C:\\Users\\u\\AppData\\Local\\Temp\\";
constexpr TextView kProgram = u"C:\\Program Files\\Sweepnova\\";

class SettingsPageMapTest : public ::testing::Test {
 protected:
  SettingsPageMapTest() {
    FMachine.fs.AddFolder(kTemp);
    FMachine.fs.AddFolder(kProgram);
  }
  // A portable copy keeps its file in the temp folder, the other modes in the program folder, so
  // the two stores used in one test do not share a file.
  Text File(TAppMode mode) const { return Text(mode == amPortable ? kTemp : kProgram) + u"Sweepnova.dat"; }
  // Adds the section heading itself, so callers pass nothing but key lines.
  void Put(TAppMode mode, const std::string& lines) { FMachine.fs.AddFile(File(mode), "[Settings]\r\n" + lines); }
  TSettingsStore Store(TAppMode mode) { return TSettingsStore(mode, Text(kTemp), Text(kProgram), u""); }
  static std::vector<Text> Names(const std::vector<TSettingValue>& values) {
    std::vector<Text> names;
    for (const TSettingValue& v : values) names.push_back(v.Name);
    return names;
  }

  // Must stay declared before the scope: members are built in this order and destroyed in reverse,
  // so the machine is there for as long as the scope refers to it.
  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(SettingsPageMapTest, MissingKeysShowTheirDefaultsByMode) {
  // No file is put in place, so every key is missing. Just two results depend on the mode: the
  // window position box and the portable note.
  for (TAppMode mode : {amSetup, amPortable}) {
    SCOPED_TRACE(mode);
    TSettingsStore store = Store(mode);
    const TSettingsPageLoaded loaded = SettingsPage_Load(store, ColorModeSystem);
    const auto& boxes = loaded.Choices.Boxes;
    EXPECT_TRUE(boxes[spbAutoReboot]);
    EXPECT_TRUE(boxes[spbNoAutoKill]);
    EXPECT_EQ(boxes[spbSaveWinPos], mode != amPortable);
    EXPECT_FALSE(boxes[spbSaveFilters]);
    EXPECT_TRUE(boxes[spbRestorePoint]);
    EXPECT_FALSE(boxes[spbNormalFrame]);
    EXPECT_TRUE(boxes[spbShowAppTypes]);
    EXPECT_FALSE(boxes[spbShowAppPaths]);
    EXPECT_EQ(loaded.Choices.LeftoversMode, 1);
    EXPECT_EQ(loaded.Choices.ScanMode, ScanModeNormal);
    EXPECT_EQ(loaded.PortableNote, mode == amPortable);
  }
}

TEST_F(SettingsPageMapTest, StoredValuesShowAsTheMapSays) {
  struct Case {
    std::string stored;
    int32_t scan, leftovers;
  } cases[] = {
      {"ScanMode=2\r\nLeftoversMode=2\r\n", ScanModeFaster, 2},
      {"ScanMode=3\r\nLeftoversMode=3\r\n", ScanModeFast, 3},
      {"ScanMode=4\r\nLeftoversMode=0\r\n", ScanModeNormal, 1},
      {"ScanMode=fast\r\nLeftoversMode=\r\n", ScanModeNormal, 1},
      {"ScanMode= 3 \r\nLeftoversMode=-2\r\n", ScanModeFast, 1},
  };
  // A scan mode outside 1 to 3 or one that is no number shows as normal, and a leftover depth of
  // 0, -2 or nothing shows as 1. Blanks around a number do no harm: " 3 " still reads as 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // AutoReboot is checked when its key is missing, so the 2 stored here shows that a present but
    // odd value unchecks it and does not bring back the default.
    Put(amSetup, c.stored + "NormalFrame=1\r\nShowAppTypes=0\r\nAutoReboot=2\r\nSaveWinPos=1\r\n");
    TSettingsStore store = Store(amSetup);
    const TSettingsPageChoices choices = SettingsPage_Load(store, ColorModeSystem).Choices;
    EXPECT_EQ(choices.ScanMode, c.scan);
    EXPECT_EQ(choices.LeftoversMode, c.leftovers);
    EXPECT_TRUE(choices.Boxes[spbNormalFrame]);
    EXPECT_FALSE(choices.Boxes[spbShowAppTypes]);
    EXPECT_FALSE(choices.Boxes[spbAutoReboot]);  // only 1 checks a box
    EXPECT_TRUE(choices.Boxes[spbSaveWinPos]);
  }
}

TEST_F(SettingsPageMapTest, TheColourModeShownIsTheOneInForceNotTheStoredOne) {
  Put(amSetup, "DarkMode=2\r\n");
  TSettingsStore store = Store(amSetup);
  // The file says 2 throughout, yet 1 in force shows the system mode. A number that is no known
  // mode, such as 0 or 7, shows as Never.
  for (auto [inForce, shown] : {std::pair{1, ColorModeSystem}, std::pair{2, ColorModeAlways},
                                std::pair{3, ColorModeNever}, std::pair{0, ColorModeNever}, std::pair{7, ColorModeNever}}) {
    EXPECT_EQ(SettingsPage_Load(store, inForce).Choices.ColorMode, shown) << inForce;
  }
}

TEST_F(SettingsPageMapTest, ASaveWritesEveryKeyInOrderAndTheColourModeOnlyWhenChanged) {
  struct Case {
    const char* name;
    std::string stored;
    int32_t colorMode;
    bool darkModeWritten;
  } cases[] = {
      {"unchanged, missing key reads 1", "", ColorModeSystem, false},
      {"changed from the default", "", ColorModeNever, true},
      {"unchanged stored 2", "DarkMode=2\r\n", ColorModeAlways, false},
      {"changed back to the system", "DarkMode=3\r\n", ColorModeSystem, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Put(amSetup, c.stored);
    TSettingsStore store = Store(amSetup);
    // Boxes not set below stay unchecked, which is why AutoReboot is expected as "0" further down
    // although its default on loading is checked.
    TSettingsPageChoices choices;
    choices.ColorMode = c.colorMode;
    choices.Translation = u"German";
    choices.Boxes[spbNormalFrame] = true;
    choices.Boxes[spbShowAppPaths] = true;
    choices.ScanMode = ScanModeFaster;
    choices.LeftoversMode = 3;
    std::vector<Text> expected{u"SaveSettings", u"Translation", u"AutoReboot",   u"NoAutoKill",   u"SaveWinPos",
                               u"SaveFilters",  u"RestorePoint", u"NormalFrame", u"ShowAppTypes", u"ShowAppPaths",
                               u"LeftoversMode", u"ScanMode"};
    // When the colour mode is written, it comes before all the other keys.
    if (c.darkModeWritten) expected.insert(expected.begin(), u"DarkMode");
    // The list has to be taken before the save: afterwards the stored mode equals the chosen one
    // and DarkMode would drop out of it.
    EXPECT_EQ(Names(SettingsPage_Values(store, choices)), expected);

    // The result tells the caller whether the colour mode changed, and so whether a restart is
    // needed.
    EXPECT_EQ(SettingsPage_Save(store, choices), c.darkModeWritten);
    // The default of 1 also covers the first case, where no DarkMode is written and the missing
    // key must still read as the system mode.
    EXPECT_EQ(store.Setting_Load(u"DarkMode", 1), c.colorMode);
    EXPECT_EQ(store.Setting_Load(u"SaveSettings", 0), 1);
    EXPECT_EQ(store.Setting_Load(u"Translation", u""), u"German");
    EXPECT_EQ(store.Setting_Load(u"NormalFrame", u""), u"1");
    EXPECT_EQ(store.Setting_Load(u"ShowAppPaths", u""), u"1");
    EXPECT_EQ(store.Setting_Load(u"AutoReboot", u""), u"0");
    EXPECT_EQ(store.Setting_Load(u"ScanMode", u""), u"2");
    EXPECT_EQ(store.Setting_Load(u"LeftoversMode", u""), u"3");
    // What was saved shows again as it was chosen.
    const TSettingsPageChoices again = SettingsPage_Load(store, c.colorMode).Choices;
    EXPECT_EQ(again.Boxes, choices.Boxes);
    EXPECT_EQ(again.ScanMode, ScanModeFaster);
    EXPECT_EQ(again.LeftoversMode, 3);
  }
}

TEST_F(SettingsPageMapTest, WithoutALanguageNoTranslationIsWritten) {
  Put(amSetup, "Translation=French\r\n");
  TSettingsStore store = Store(amSetup);
  TSettingsPageChoices choices;
  // The choices hold no language, as when no row was picked. The key is then left out of the save,
  // so the stored French is not replaced by an empty name.
  SettingsPage_Save(store, choices);
  EXPECT_EQ(store.Setting_Load(u"Translation", u""), u"French");
}

TEST_F(SettingsPageMapTest, APortableCopyShowsItsNoteUntilItsFirstSave) {
  TSettingsStore store = Store(amPortable);
  TSettingsPageLoaded loaded = SettingsPage_Load(store, ColorModeSystem);
  EXPECT_TRUE(loaded.PortableNote);
  // Saves the loaded choices untouched. The window box was unchecked by the portable default, so
  // it is now stored as unchecked, while the save itself is what ends the note.
  SettingsPage_Save(store, loaded.Choices);
  loaded = SettingsPage_Load(store, ColorModeSystem);
  EXPECT_FALSE(loaded.PortableNote);
  // Saved once, the portable copy keeps its own choice of the window box.
  EXPECT_FALSE(loaded.Choices.Boxes[spbSaveWinPos]);
  // The installed program never shows it.
  TSettingsStore installed = Store(amSetup);
  EXPECT_FALSE(SettingsPage_Load(installed, ColorModeSystem).PortableNote);
}

TEST_F(SettingsPageMapTest, ALanguageRowIsStoredByItsEnglishName) {
  struct Case {
    TextView row, stored;
  } cases[] = {
      {u"German - Deutsch", u"German"},
      {u"Chinese Simplified - 简体中文", u"Chinese_Simplified"},
      {u"  Portuguese (Brazil)  - Português", u"Portuguese_(Brazil)"},
      {u"English", u"English"},
      {u"", u""},
  };
  // The name is the part before " - ", trimmed, with its inner blanks turned into underscores: "
  // Portuguese (Brazil)  - Português" gives "Portuguese_(Brazil)". A row without the dash is used
  // whole, and an empty row stays empty.
  for (const Case& c : cases) EXPECT_EQ(SettingsPage_LanguageName(c.row), c.stored);
}

TEST_F(SettingsPageMapTest, EveryControlHasOneTextWithAKey) {
  for (size_t i = 0; i < SettingsPageTexts.size(); ++i) {
    // Each entry stands at the index of its own control, so the table can be indexed by control; a
    // new control needs its text at the same position.
    EXPECT_EQ(static_cast<size_t>(SettingsPageTexts[i].Control), i);
    EXPECT_FALSE(SettingsPageTexts[i].English.empty());
    EXPECT_EQ(SettingsPageTexts[i].Key.substr(0, 12), u"Uninstaller.");
  }
  // Pins the number of headings, so adding or removing one means changing this count too.
  EXPECT_EQ(std::count_if(SettingsPageTexts.begin(), SettingsPageTexts.end(),
                          [](const TSettingsPageText& t) { return t.Heading; }),
            5);
}

}  // namespace
