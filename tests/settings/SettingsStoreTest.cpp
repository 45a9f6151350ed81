#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

constexpr TextView kUserTemp = u"C:\\Users\\u\\AppData\\Local\\Temp\\";
constexpr TextView kInstallFolder = u"C:\\Program Files\\Sweepnova\\";
constexpr TextView kTunerforgeFolder = u"C:\\Program Files (x86)\\kx27 Tunerforge\\";

class SettingsStoreTest : public ::testing::Test {
 protected:
  SettingsStoreTest() {
    FMachine.fs.AddFolder(kUserTemp);
    FMachine.fs.AddFolder(kInstallFolder);
    FMachine.fs.AddFile(Text(kTunerforgeFolder) + u"kx27tf.exe", "");
    FMachine.fs.AddFolder(Text(kTunerforgeFolder) + u"Settings");
  }
  static Text Own(TextView dir) { return Text(dir) + u"Sweepnova.dat"; }
  static Text Others() { return Text(kTunerforgeFolder) + u"Settings\\Uninstaller.dat"; }
  void Put(TextView path, std::string body) { FMachine.fs.AddFile(path, "[Settings]\r\n" + body); }
  std::string Bytes(TextView path) {
    std::string bytes;
    (void)FMachine.fs.ReadFileBytes(path, bytes);  // a missing file reads as no bytes
    return bytes;
  }
  TSettingsStore Store(TAppMode mode) { return TSettingsStore(mode, Text(kUserTemp), Text(kInstallFolder), Text(kTunerforgeFolder)); }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(SettingsStoreTest, FailsafeReadsFollowTheMode) {
  struct Case {
    const char* name;
    TAppMode mode;
    bool ownFile;       // the mode's own file exists (without the key)
    bool ownHasKey;     // ... and holds "DarkMode=2"
    bool othersHasKey;  // the other product's file holds "DarkMode=3"
    TextView answer;
    Text fixedFile;
  } cases[] = {
      {"setup, no file", amSetup, false, false, true, u"", u""},
      {"setup, own holds it", amSetup, true, true, true, u"2", Own(kInstallFolder)},
      {"setup, own lacks it", amSetup, true, false, true, u"3", Others()},
      {"setup, neither", amSetup, true, false, false, u"", u""},
      {"portable, no file", amPortable, false, false, true, u"", u""},
      {"portable, own holds it", amPortable, true, true, true, u"2", Own(kUserTemp)},
      {"portable, own lacks it", amPortable, true, false, true, u"3", Others()},
      {"tf", amTF, false, false, true, u"3", Others()},
      {"tf, missing", amTF, false, false, false, u"", u""},
  };
  for (const Case& c : cases) {
    FMachine.fs.Remove(Own(kInstallFolder));
    FMachine.fs.Remove(Own(kUserTemp));
    FMachine.fs.Remove(Others());
    const TextView ownDir = c.mode == amPortable ? kUserTemp : kInstallFolder;
    if (c.ownFile) Put(Own(ownDir), c.ownHasKey ? "DarkMode=2\r\n" : "Other=1\r\n");
    Put(Others(), c.othersHasKey ? "DarkMode=3\r\n" : "Other=1\r\n");
    TSettingsStore store = Store(c.mode);
    EXPECT_EQ(store.Setting_Load(u"DarkMode", u"dflt"), c.answer) << c.name;
    EXPECT_EQ(store.SettingsFile(), c.fixedFile) << c.name;
  }
}

TEST_F(SettingsStoreTest, TheFileFoundServesEveryLaterAccess) {
  Put(Own(kInstallFolder), "Other=1\r\n");
  Put(Others(), "DarkMode=3\r\nScanMode=2\r\n");
  TSettingsStore store = Store(amSetup);
  EXPECT_EQ(store.Setting_Load(u"DarkMode", 1), 3);
  store.Setting_Save(u"SaveSettings", 1);
  EXPECT_NE(Bytes(Others()).find("SaveSettings=1"), std::string::npos);
  EXPECT_EQ(Bytes(Own(kInstallFolder)).find("SaveSettings"), std::string::npos);
  // Even when the file goes away: reads give the empty text, a write makes it again.
  FMachine.fs.Remove(Others());
  EXPECT_EQ(store.Setting_Load(u"ScanMode", u"x"), u"");
  store.Setting_Save(u"ScanMode", 3);
  EXPECT_EQ(store.Setting_Load(u"ScanMode", 1), 3);
}

TEST_F(SettingsStoreTest, IntegerReadsTrimAndFallBack) {
  Put(Own(kInstallFolder), "A= 2 \r\nB=two\r\nC=\r\nD=-4\r\nE=99999999999\r\n");
  TSettingsStore store = Store(amSetup);
  struct Case {
    TextView key;
    int32_t expected;
  } cases[] = {{u"A", 2}, {u"B", 1}, {u"C", 1}, {u"D", -4}, {u"E", 1}, {u"Missing", 1}};
  for (const Case& c : cases) EXPECT_EQ(store.Setting_Load(c.key, 1), c.expected) << TextToUtf8(c.key);
}

TEST_F(SettingsStoreTest, AnUnreadableFileAnswersTheDefaultAndIsNotOverwritten) {
  Put(Own(kInstallFolder), "DarkMode=2\r\n");
  TSettingsStore store = Store(amSetup);
  ASSERT_EQ(store.Setting_Load(u"DarkMode", 1), 2);
  // Reading is denied but replacing is not: only the refusal to save keeps the file.
  FMachine.fs.DenyReading(Own(kInstallFolder));
  EXPECT_EQ(store.Setting_Load(u"DarkMode", u"dflt"), u"dflt");
  EXPECT_EQ(store.Setting_Load(u"DarkMode", 7), 7);
  store.Setting_Save(u"DarkMode", 3);  // lost, as the file cannot be read
  EXPECT_EQ(FMachine.fs.WritesTo(Own(kInstallFolder)), 0);  // its bytes are the ones put there
}

TEST_F(SettingsStoreTest, AFileWhosePresenceCannotBeToldIsNeitherReadAsEmptyNorReplaced) {
  for (TAppMode mode : {amSetup, amPortable, amTF}) {
    platform::FakeMachine machine;
    platform::ScopedMachine scope(machine);
    const Text file = mode == amTF ? Others() : Own(mode == amPortable ? kUserTemp : kInstallFolder);
    machine.fs.AddFolder(kUserTemp);
    machine.fs.AddFolder(kInstallFolder);
    machine.fs.AddFile(Text(kTunerforgeFolder) + u"kx27tf.exe", "");
    machine.fs.AddFile(file, "[Settings]\r\nDarkMode=2\r\nScanMode=1\r\n");
    machine.fs.DenyReading(file);
    TSettingsStore store = Store(mode);
    EXPECT_EQ(store.Setting_Load(u"DarkMode", u"dflt"), u"dflt") << mode;
    store.Setting_Save(u"DarkMode", 3);
    EXPECT_EQ(machine.fs.WritesTo(file), 0) << mode;
    EXPECT_EQ(store.SettingsFile(), u"") << mode;
  }
}

TEST_F(SettingsStoreTest, FailsafeWritesGoToTheModesFileWhenItsFolderExists) {
  struct Case {
    TAppMode mode;
    bool folderExists;
    Text target;
  } cases[] = {
      {amPortable, true, Own(kUserTemp)}, {amPortable, false, u""}, {amSetup, true, Own(kInstallFolder)},
      {amSetup, false, u""},          {amTF, true, Others()},   {amTF, false, u""},
  };
  for (const Case& c : cases) {
    platform::FakeMachine machine;
    platform::ScopedMachine scope(machine);
    if (c.folderExists) {
      machine.fs.AddFolder(kUserTemp);
      machine.fs.AddFolder(kInstallFolder);
      machine.fs.AddFolder(Text(kTunerforgeFolder) + u"Settings");
    }
    TSettingsStore store = Store(c.mode);
    store.Setting_Save(u"SaveSettings", true);
    EXPECT_EQ(store.SettingsFile(), c.target) << c.mode;
    if (!c.target.empty()) {
      EXPECT_TRUE(machine.fs.FileExists(c.target));
    }
  }
}

TEST_F(SettingsStoreTest, OwnFileIsUtf8WithAMarkAndTheOthersKeepsItsEncoding) {
  TSettingsStore own = Store(amSetup);
  own.Setting_Save(u"SearchPos", u"\u4e2d\u6587 \u0416\u0436 caf\u00e9");
  EXPECT_EQ(Bytes(Own(kInstallFolder)).rfind("\xEF\xBB\xBF[Settings]\r\n", 0), 0u);
  TSettingsStore again = Store(amSetup);
  EXPECT_EQ(again.Setting_Load(u"SearchPos", u""), u"\u4e2d\u6587 \u0416\u0436 caf\u00e9");

  FMachine.fs.AddFile(Others(), "[Settings]\r\nSearchPos=caf\xE9\r\n");
  TSettingsStore tf = Store(amTF);
  EXPECT_EQ(tf.Setting_Load(u"SearchPos", u""), u"caf\u00e9");
  tf.Setting_Save(u"SearchNeg", u"na\u00efve");
  EXPECT_EQ(Bytes(Others()), "[Settings]\r\nSearchPos=caf\xE9\r\nSearchNeg=na\xEFve\r\n");
}

}  // namespace
