#include "engine/knowledge/paths/SystemModules.h"

#include "engine/knowledge/EngineFixture.h"
#include "engine/knowledge/Wow64FakeMachine.h"
#include "foundation/TextCases.h"

namespace {

class SystemModules : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    for (const char16_t* file :
         {u"C:\\Windows\\notepad.exe", u"C:\\Windows\\System32\\notepad.exe", u"C:\\Windows\\System32\\notepad.dll",
          u"C:\\Windows\\System32\\Only64.DLL", u"C:\\Windows\\System32\\both.dll", u"C:\\Windows\\SysWOW64\\both.dll",
          u"C:\\Windows\\SysWOW64\\only32.dll", u"C:\\Windows\\System32\\drivers\\deep.sys",
          u"C:\\Windows\\System32\\driver.sys", u"C:\\Windows\\old.vxd", u"C:\\Windows\\System32\\readme.txt",
          u"C:\\Windows\\System32\\tool.exe.config"})
      m.fs.AddFile(file, "MZ");
    m.fs.AddFolder(u"C:\\Windows\\System32\\folder.dll");
  }
  void TearDown() override { InstalledApps_ClearAll(); }
  Wow64FakeMachine m;
};

TEST_F(SystemModules, ModulesByNameWithTheShorterPathFirst) {
  for (const bool wow64 : {true, false}) {
    SCOPED_TRACE(wow64 ? "32-bit process on 64-bit Windows" : "native process");
    const ScopedWow64Machine scope(m, wow64);
    InstalledApps_ClearAll();
    ExpectTextCases(FindSystemModulePath, {
        {u"notepad", u"C:\\Windows\\notepad.exe"},
        {u" NOTEPAD.EXE ", u"C:\\Windows\\notepad.exe"},
        {u"notepad.dll", u"C:\\Windows\\System32\\notepad.dll"},
        {u"only64", u"C:\\Windows\\System32\\Only64.DLL"},
        {u"both", u"C:\\Windows\\System32\\both.dll"},  // as long as its twin, and listed first
        {u"only32.dll", u"C:\\Windows\\SysWOW64\\only32.dll"},
        {u"driver", u"C:\\Windows\\System32\\driver.sys"},
        {u"old", u"C:\\Windows\\old.vxd"},
        {u"deep", u""},
        {u"readme", u""},
        {u"readme.txt", u""},
        {u"tool.exe.config", u""},
        {u"folder.dll", u""},
        {u"missing", u""}
    });
    EXPECT_FALSE(m.wow.redirectionOff);
  }
}

// Without redirection switched off, the 32-bit process would see the 32-bit
// system folder under the real one's name.
TEST_F(SystemModules, TheRealSystemFolderIsListedInA32BitProcess) {
  const ScopedWow64Machine scope(m, true);
  std::vector<platform::FileEntry> seen;
  ASSERT_EQ(m.files().ListFolder(u"C:\\Windows\\System32\\", u"*", seen), platform::Status::Ok);
  ASSERT_EQ(seen.size(), 2u) << "the fixture redirects";
  InitSystemFilesTable();
  Text path;
  EXPECT_TRUE(GLOB_SystemFiles->TryGetValue(u"only64.dll", path));
  EXPECT_EQ(path, u"C:\\Windows\\System32\\Only64.DLL");
  EXPECT_TRUE(GLOB_SystemFiles->TryGetValue(u"only32.dll", path));
  EXPECT_EQ(path, u"C:\\Windows\\SysWOW64\\only32.dll");
  EXPECT_EQ(m.wow.disableCalls, 1);
  EXPECT_FALSE(m.wow.redirectionOff);
}

TEST_F(SystemModules, TheTableIsBuiltOnceAndAgainAfterTheScanEmptiedIt) {
  const ScopedWow64Machine scope(m, false);
  EXPECT_EQ(FindSystemModulePath(u"notepad"), u"C:\\Windows\\notepad.exe");
  const int listings = m.redirected().Listings();
  m.fs.AddFile(u"C:\\Windows\\System32\\later.dll", "MZ");
  EXPECT_EQ(FindSystemModulePath(u"later"), u"");
  EXPECT_EQ(m.redirected().Listings(), listings);
  InstalledApps_ClearAll();
  EXPECT_EQ(FindSystemModulePath(u"later"), u"C:\\Windows\\System32\\later.dll");
}

// A machine whose system folders hold no module is not listed again for each name either.
TEST_F(SystemModules, FoldersWithoutModulesAreListedOncePerScan) {
  Wow64FakeMachine bare;
  bare.fs.AddFolder(u"C:\\Windows\\System32");
  const ScopedWow64Machine scope(bare, false);
  InstalledApps_ClearAll();
  EXPECT_EQ(FindSystemModulePath(u"notepad"), u"");
  const int listings = bare.redirected().Listings();
  EXPECT_EQ(FindSystemModulePath(u"cmd"), u"");
  EXPECT_EQ(bare.redirected().Listings(), listings);
  InstalledApps_ClearAll();
  bare.fs.AddFile(u"C:\\Windows\\System32\\cmd.exe", "MZ");
  EXPECT_EQ(FindSystemModulePath(u"cmd"), u"C:\\Windows\\System32\\cmd.exe");
}

}  // namespace
