#include "ui/startup/Unsetup.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

class UnsetupTest : public ::testing::Test {
 protected:
  UnsetupTest() { FMachine.reg.CreateKey(RegRoot::LocalMachine, u"SYSTEM\\Setup"); }
  RegValue Value(TextView name) {
    RegValue v;
    // A missing value reads as an empty one.
    (void)FMachine.reg.ReadValue(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegView::Key64, name, v);
    return v;
  }

  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(UnsetupTest, BootValuesAreResetOnlyWhenTheyAreTheRemovals) {
  struct Case {
    TextView cmdLine;
    uint32_t setupType;
    TextView cmdLineAfter;
  } cases[] = {
      {u"C:\\Users\\u\\AppData\\Local\\Temp\\PreStartupDelete.bat", 2, u""},
      {u"c:\\temp\\prestartupdelete.BAT", 3, u""},
      {u"C:\\Windows\\system32\\oobe\\setup.exe", 0, u"C:\\Windows\\system32\\oobe\\setup.exe"},
  };
  for (const Case& c : cases) {
    FMachine.reg.SetValue(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegValue::Sz(u"CmdLine", Text(c.cmdLine)));
    FMachine.reg.SetValue(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegValue::Dword(u"SetupType", c.setupType));
    Cleanup_BootSetup();
    EXPECT_EQ(Value(u"CmdLine").text, c.cmdLineAfter);
    EXPECT_EQ(Value(u"SetupType").number, 0u);
    EXPECT_EQ(Value(u"SetupType").type, platform::RegType::Dword);
  }
}

TEST_F(UnsetupTest, MissingValuesAndAMissingKeyStayMissing) {
  Cleanup_BootSetup();
  EXPECT_EQ(Value(u"CmdLine").type, platform::RegType::None);
  EXPECT_EQ(Value(u"SetupType").type, platform::RegType::None);
  FMachine.reg.DeleteKey(RegRoot::LocalMachine, u"SYSTEM\\Setup");
  Cleanup_BootSetup();
  EXPECT_EQ(FMachine.reg.KeyExists(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegView::Key64), platform::Status::NotFound);
}

TEST_F(UnsetupTest, DeletesOnlyTheProgramsOwnTempFiles) {
  // The temp folder's own path holds the product word: only file names may count.
  const Text temp = u"C:\\Users\\sweepnova\\AppData\\Local\\Temp\\";
  struct Case {
    TextView name;
    bool deleted;
  } cases[] = {
      {u"PreStartupDelete.bat", true},
      {u"Sweepnova_CanBeRemoved_main_1_2.bat", true},
      {u"Sweepnova_can_delete_x1_12345.tmp", true},
      {u"SWEEPNOVA.LOG", true},
      {u"Sweepnova_CanBeRemoved_main_1_2.reg", false},
      {u"setup.bat", false},
      {u"other.tmp", false},
      {u"install.log", false},
  };
  for (const Case& c : cases) FMachine.fs.AddFile(temp + Text(c.name), "x");
  FMachine.fs.AddFile(temp + u"sub\\Sweepnova_in_sub.tmp", "x");
  FMachine.fs.AddFile(u"C:\\Windows\\Temp\\Sweepnova_x.bat", "x");
  FMachine.fs.AddFile(u"C:\\Temp\\Other\\PreStartupDelete.bat", "x");
  FMachine.fs.AddFile(u"D:\\T\\sweepnova_env.log", "x");
  FMachine.fs.AddFile(u"C:\\sweepnova_root.bat", "x");
  FMachine.env.Set(u"TMP", u"  D:\\T ");
  FMachine.env.Set(u"TEMP", u"");

  Cleanup_TempFiles(temp);
  for (const Case& c : cases) EXPECT_EQ(FMachine.fs.FileExists(temp + Text(c.name)), !c.deleted) << TextToUtf8(c.name);
  EXPECT_TRUE(FMachine.fs.FileExists(temp + u"sub\\Sweepnova_in_sub.tmp"));
  EXPECT_FALSE(FMachine.fs.FileExists(u"C:\\Windows\\Temp\\Sweepnova_x.bat"));
  EXPECT_TRUE(FMachine.fs.FileExists(u"C:\\Temp\\Other\\PreStartupDelete.bat"));
  EXPECT_FALSE(FMachine.fs.FileExists(u"D:\\T\\sweepnova_env.log"));
  // An empty TEMP does not make the drive's root a temp folder.
  EXPECT_TRUE(FMachine.fs.FileExists(u"C:\\sweepnova_root.bat"));
}

TEST_F(UnsetupTest, LinksInATempFolderAndLinkedTempFoldersAreLeftAlone) {
  // A link named like our files, and a temp folder that is itself a junction: others could aim either anywhere.
  const Text temp = u"C:\\Users\\Bob\\AppData\\Local\\Temp\\";
  FMachine.fs.AddFile(temp + u"Sweepnova_link.tmp", "x", platform::attr::ReparsePoint);
  FMachine.fs.AddFile(temp + u"Sweepnova_plain.tmp", "x");
  FMachine.fs.AddFolder(u"C:\\Temp", platform::attr::ReparsePoint);
  FMachine.fs.AddFile(u"C:\\Temp\\PreStartupDelete.bat", "x");
  Cleanup_TempFiles(temp);
  EXPECT_TRUE(FMachine.fs.FileExists(temp + u"Sweepnova_link.tmp"));
  EXPECT_FALSE(FMachine.fs.FileExists(temp + u"Sweepnova_plain.tmp"));
  EXPECT_TRUE(FMachine.fs.FileExists(u"C:\\Temp\\PreStartupDelete.bat"));
}

TEST_F(UnsetupTest, DeletesOnlyTheProgramsOwnScriptsInTheScriptFolder) {
  const Text folder = u"C:\\ProgramData\\Sweepnova Scripts\\";
  FMachine.fs.AddFolder(u"C:\\ProgramData");
  FMachine.fs.AddFolder(folder);
  FMachine.fs.SetSecurity(folder, {true, true});
  const std::pair<TextView, bool> cases[] = {
      {u"PreStartupDelete.bat", true},
      {u"Sweepnova_CanBeRemoved_Main_ab12_123.bat", true},
      {u"Sweepnova_CanBeRemoved_AllFromMemo_ab12_124.REG", true},
      {u"Sweepnova_CanBeRemoved_Main_ab12_123.txt", false},
      {u"Sweepnova.dat", false},
      {u"Sweepnova_Store_last.txt", false},
      {u"notes.bat", false},
  };
  for (const auto& [name, deleted] : cases) FMachine.fs.AddFile(folder + Text(name), "x");
  FMachine.fs.AddFile(folder + u"Jobs\\Sweepnova_CanBeRemoved_Main_ab12_1.bat", "x");
  Cleanup_TempFiles(u"");
  for (const auto& [name, deleted] : cases) EXPECT_EQ(FMachine.fs.FileExists(folder + Text(name)), !deleted) << TextToUtf8(name);
  EXPECT_TRUE(FMachine.fs.FileExists(folder + u"Jobs\\Sweepnova_CanBeRemoved_Main_ab12_1.bat"));

  // A folder that is no longer ours is left alone.
  FMachine.fs.AddFile(folder + u"PreStartupDelete.bat", "x");
  FMachine.fs.SetSecurity(folder, {false, true});
  Cleanup_TempFiles(u"");
  EXPECT_TRUE(FMachine.fs.FileExists(folder + u"PreStartupDelete.bat"));
}

TEST_F(UnsetupTest, NoScriptFolderIsMadeByTheCleanUp) {
  FMachine.fs.AddFolder(u"C:\\ProgramData");
  Cleanup_TempFiles(u"");
  EXPECT_FALSE(FMachine.fs.DirectoryExists(u"C:\\ProgramData\\Sweepnova Scripts"));
}

TEST_F(UnsetupTest, TheSwitchRunsBothStepsInAnyCase) {
  FMachine.reg.SetValue(RegRoot::LocalMachine, u"SYSTEM\\Setup", RegValue::Dword(u"SetupType", 2));
  FMachine.fs.AddFile(u"C:\\Temp\\PreStartupDelete.bat", "x");
  EXPECT_FALSE(Init_CommandLine(u"\"C:\\Program Files\\Sweepnova\\Sweepnova.exe\" /unset", u"C:\\Temp\\"));
  EXPECT_EQ(Value(u"SetupType").number, 2u);
  EXPECT_TRUE(FMachine.fs.FileExists(u"C:\\Temp\\PreStartupDelete.bat"));
  EXPECT_TRUE(Init_CommandLine(u"\"C:\\Program Files\\Sweepnova\\Sweepnova.exe\" /UnSetup", u"C:\\Temp\\"));
  EXPECT_EQ(Value(u"SetupType").number, 0u);
  EXPECT_FALSE(FMachine.fs.FileExists(u"C:\\Temp\\PreStartupDelete.bat"));
}

}  // namespace
