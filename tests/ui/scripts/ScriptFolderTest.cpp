/*
 * Checks the folder that scripts are written to: it is made under the ProgramData folder, owned by
 * administrators and open to them alone. An existing folder is accepted just when both of these
 * hold; otherwise the call fails and hands back an empty path.
 */
#include "ui/scripts/ScriptFolder.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeMachine.h"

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
  Text folder;
  ASSERT_EQ(PrepareScriptFolder(folder), platform::Status::Ok);
  EXPECT_EQ(folder, u"C:\\ProgramData\\Sweepnova Scripts\\");
  auto security = FMachine.fs.GetSecurity(u"C:\\ProgramData\\Sweepnova Scripts");
  ASSERT_TRUE(security.has_value());
  EXPECT_TRUE(security->adminOwned && security->adminsOnly);
  // Taken again as it is.
  ASSERT_EQ(PrepareScriptFolder(folder), platform::Status::Ok);
}

TEST_F(ScriptFolderTest, AFolderSomeoneElseMadeOrOpenedIsNeverUsed) {
  // Neither property is enough alone: each of the three ways to miss at least one of them is
  // refused.
  for (platform::FakeFileSystem::Security security : {platform::FakeFileSystem::Security{false, false},
                                                     platform::FakeFileSystem::Security{true, false},
                                                     platform::FakeFileSystem::Security{false, true}}) {
    FMachine.fs.AddFolder(u"C:\\ProgramData\\Sweepnova Scripts");
    FMachine.fs.SetSecurity(u"C:\\ProgramData\\Sweepnova Scripts", security);
    // Starts with old text to show that a refusal clears the path, so a caller cannot go on with
    // an earlier one.
    Text folder = u"stale";
    EXPECT_EQ(PrepareScriptFolder(folder), platform::Status::AccessDenied);
    EXPECT_EQ(folder, u"");
  }
  // With no ProgramData location there is nowhere to make the folder, and the call fails with no
  // path given.
  FMachine.folders.folders[platform::KnownFolder::ProgramData] = u"";
  Text folder;
  EXPECT_NE(PrepareScriptFolder(folder), platform::Status::Ok);
  EXPECT_EQ(folder, u"");
}

}  // namespace
