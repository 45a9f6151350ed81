#include "platform/ScriptFolders.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

using platform::PrepareJobFolder;
using platform::PrepareScriptFolder;

namespace {

class ScriptFolderTest : public ::testing::Test {
 protected:
  ScriptFolderTest() {
    FMachine.folders.folders[platform::KnownFolder::ProgramData] = u"C:\\ProgramData";
    FMachine.fs.AddFolder(u"C:\\ProgramData");
  }
  platform::FakeMachine FMachine;
  platform::ScopedMachine FScope{FMachine};
};

TEST_F(ScriptFolderTest, MadeInProgramDataForAdministratorsAlone) {
  std::u16string folder;
  ASSERT_EQ(PrepareScriptFolder(folder), platform::Status::Ok);
  EXPECT_EQ(folder, u"C:\\ProgramData\\Sweepnova Scripts\\");
  auto security = FMachine.fs.GetSecurity(u"C:\\ProgramData\\Sweepnova Scripts");
  ASSERT_TRUE(security.has_value());
  EXPECT_TRUE(security->adminOwned && security->adminsOnly);
  // Taken again as it is.
  ASSERT_EQ(PrepareScriptFolder(folder), platform::Status::Ok);
}

TEST_F(ScriptFolderTest, TheJobsFolderLiesInsideAndIsCheckedLikeIt) {
  std::u16string folder;
  ASSERT_EQ(PrepareJobFolder(folder), platform::Status::Ok);
  EXPECT_EQ(folder, u"C:\\ProgramData\\Sweepnova Scripts\\Jobs\\");
  auto security = FMachine.fs.GetSecurity(u"C:\\ProgramData\\Sweepnova Scripts\\Jobs");
  ASSERT_TRUE(security.has_value());
  EXPECT_TRUE(security->adminOwned && security->adminsOnly);
  // A jobs folder opened to others, or a link in its place, is never used.
  FMachine.fs.SetSecurity(u"C:\\ProgramData\\Sweepnova Scripts\\Jobs", {true, false});
  folder = u"stale";
  EXPECT_EQ(PrepareJobFolder(folder), platform::Status::AccessDenied);
  EXPECT_EQ(folder, u"");
  FMachine.fs.SetSecurity(u"C:\\ProgramData\\Sweepnova Scripts\\Jobs", {true, true});
  FMachine.fs.AddFolder(u"C:\\ProgramData\\Sweepnova Scripts\\Jobs", platform::attr::ReparsePoint);
  EXPECT_EQ(PrepareJobFolder(folder), platform::Status::AccessDenied);
  // Nor one whose script folder is not ours.
  FMachine.fs.AddFolder(u"C:\\ProgramData\\Sweepnova Scripts\\Jobs");
  FMachine.fs.SetSecurity(u"C:\\ProgramData\\Sweepnova Scripts", {false, true});
  EXPECT_EQ(PrepareJobFolder(folder), platform::Status::AccessDenied);
  EXPECT_EQ(folder, u"");
}

TEST_F(ScriptFolderTest, AFolderSomeoneElseMadeOrOpenedIsNeverUsed) {
  for (platform::FakeFileSystem::Security security : {platform::FakeFileSystem::Security{false, false},
                                                     platform::FakeFileSystem::Security{true, false},
                                                     platform::FakeFileSystem::Security{false, true}}) {
    FMachine.fs.AddFolder(u"C:\\ProgramData\\Sweepnova Scripts");
    FMachine.fs.SetSecurity(u"C:\\ProgramData\\Sweepnova Scripts", security);
    std::u16string folder = u"stale";
    EXPECT_EQ(PrepareScriptFolder(folder), platform::Status::AccessDenied);
    EXPECT_EQ(folder, u"");
  }
  FMachine.folders.folders[platform::KnownFolder::ProgramData] = u"";
  std::u16string folder;
  EXPECT_NE(PrepareScriptFolder(folder), platform::Status::Ok);
  EXPECT_EQ(folder, u"");
}

}  // namespace
