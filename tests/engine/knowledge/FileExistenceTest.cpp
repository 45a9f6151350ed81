/*
 * Checks the file and folder tests and their caches against a fake file system that changes,
 * refuses access or redirects underneath them. FileExistsCached and DirExistsCached remember their
 * answers, FileOrDirExists looks again, and a folder known missing also answers for the files
 * below it. Each test first puts the fixture's machine in place as native or redirecting; set-up
 * and tear-down empty the global caches in between.
 */
#include "engine/knowledge/facts/FileExistence.h"

#include "engine/knowledge/EngineFixture.h"
#include "engine/knowledge/Wow64FakeMachine.h"

namespace {

class FileExistence : public EngineTest {
 protected:
  // Clear-all does not touch GLOB_DirExistsCache, so for the folder answers the next test depends
  // on the base class's SetUp.
  void TearDown() override { InstalledApps_ClearAll(); }
  Wow64FakeMachine m;
};

TEST_F(FileExistence, FilesAndFoldersAsTheyAre) {
  const ScopedWow64Machine scope(m, false);
  m.fs.AddFile(u"C:\\App\\app.exe", "x");
  m.fs.AddFolder(u"C:\\App\\Data");
  // The relative, empty and network paths here count as absent in all three tests, even
  // App\app.exe, whose full path exists.
  struct Case {
    const char16_t* path;
    bool file, folder, either;
  } cases[] = {
      {u"C:\\App\\app.exe", true, false, true},    {u"c:\\APP\\APP.EXE", true, false, true},
      {u"C:\\App\\Data", false, true, true},       {u"C:\\App\\Data\\", false, true, true},
      {u"C:\\App\\missing.exe", false, false, false}, {u"C:\\Missing\\", false, false, false},
      {u"App\\app.exe", false, false, false},      {u"", false, false, false},
      {u"\\\\server\\share\\app.exe", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(Text(c.path)));
    EXPECT_EQ(FileExistsCached(c.path), c.file);
    EXPECT_EQ(DirExistsCached(c.path), c.folder);
    EXPECT_EQ(FileOrDirExists(c.path), c.either);
  }
}

TEST_F(FileExistence, AnswersAreRememberedUntilTheScanEmptiesTheRings) {
  const ScopedWow64Machine scope(m, false);
  m.fs.AddFile(u"C:\\App\\app.exe", "x");
  m.fs.AddFolder(u"C:\\App\\Data");
  EXPECT_TRUE(FileExistsCached(u"C:\\App\\app.exe"));
  EXPECT_FALSE(FileExistsCached(u"C:\\App\\later.exe"));
  EXPECT_TRUE(DirExistsCached(u"C:\\App\\Data"));
  // The disk now becomes the reverse of what was cached: the known file and folder go, and the
  // file cached as missing appears.
  m.fs.Remove(u"C:\\App\\app.exe");
  m.fs.Remove(u"C:\\App\\Data");
  m.fs.AddFile(u"C:\\App\\later.exe", "x");
  EXPECT_TRUE(FileExistsCached(u"c:\\app\\APP.exe"));
  EXPECT_FALSE(FileExistsCached(u"C:\\App\\later.exe")) << "the empty answer is remembered too";
  EXPECT_TRUE(DirExistsCached(u"c:\\app\\data\\")) << "with or without the closing backslash";
  EXPECT_FALSE(FileOrDirExists(u"C:\\App\\app.exe")) << "the removal's test is never cached";

  InstalledApps_ClearAll();
  EXPECT_FALSE(FileExistsCached(u"C:\\App\\app.exe"));
  EXPECT_TRUE(FileExistsCached(u"C:\\App\\later.exe"));
  EXPECT_TRUE(DirExistsCached(u"C:\\App\\Data")) << "the folder answers live for the whole run";
  GLOB_DirExistsCache->Clear();
  EXPECT_FALSE(DirExistsCached(u"C:\\App\\Data"));
}

TEST_F(FileExistence, AFileBelowAFolderKnownMissingIsNotLookedFor) {
  const ScopedWow64Machine scope(m, false);
  EXPECT_FALSE(DirExistsCached(u"C:\\Gone"));
  m.fs.AddFile(u"C:\\Gone\\app.exe", "x");
  EXPECT_FALSE(FileExistsCached(u"C:\\Gone\\app.exe"));
  EXPECT_FALSE(FileExistsCached(u"C:\\GONE\\app.exe"));
  // Only the memo of missing folders is cleared. The file is then found without a clear-all, so
  // the two false answers came from its folder and were not stored for the file.
  GLOB_DirMissingCache->Clear();
  EXPECT_TRUE(FileExistsCached(u"C:\\Gone\\app.exe")) << "no answer was stored while the memo held";
}

TEST_F(FileExistence, WhatCannotBeLookedAtCountsAsPresent) {
  const ScopedWow64Machine scope(m, false);
  m.fs.AddFile(u"C:\\Locked\\inner\\app.exe", "x");
  m.fs.DenyAccess(u"C:\\Locked\\inner");
  m.fs.AddFile(u"C:\\Share\\app.exe", "x");
  m.fs.Disconnect(u"C:\\Share");
  // other.exe was never added, yet it counts as present like the rest: a refused or disconnected
  // look does not prove a file missing. A file path even passes the folder test here.
  for (const char16_t* path : {u"C:\\Locked\\inner\\app.exe", u"C:\\Locked\\inner\\other.exe", u"C:\\Share\\app.exe"}) {
    SCOPED_TRACE(testing::PrintToString(Text(path)));
    EXPECT_TRUE(FileExistsCached(path));
    EXPECT_TRUE(DirExistsCached(path));
    EXPECT_TRUE(FileOrDirExists(path));
  }
}

// A 32-bit process on 64-bit Windows: System32 shows SysWOW64 until
// redirection is switched off.
TEST_F(FileExistence, WhatTheRedirectedViewMissesIsLookedForInTheRealSystemFolder) {
  const ScopedWow64Machine scope(m, true);
  m.fs.AddFile(u"C:\\Windows\\System32\\only64.exe", "x");
  m.fs.AddFolder(u"C:\\Windows\\System32\\Only64Folder");
  m.fs.AddFile(u"C:\\Windows\\SysWOW64\\only32.exe", "x");
  // If the fake did not redirect, a plain look would find the file and the checks below would
  // prove nothing.
  ASSERT_FALSE(m.files().FileExists(u"C:\\Windows\\System32\\only64.exe")) << "the fixture redirects";
  EXPECT_TRUE(FileExistsCached(u"C:\\Windows\\System32\\only64.exe"));
  EXPECT_TRUE(DirExistsCached(u"C:\\Windows\\System32\\Only64Folder"));
  EXPECT_TRUE(FileOrDirExists(u"C:\\Windows\\System32\\Only64Folder\\"));
  EXPECT_TRUE(FileExistsCached(u"C:\\Windows\\System32\\only32.exe")) << "the redirected view answers first";
  EXPECT_FALSE(FileExistsCached(u"C:\\Windows\\System32\\neither.exe"));
  EXPECT_FALSE(m.wow.redirectionOff) << "switched back after each test";
  // Each switch-off needs its revert, since redirection left off would change what later file
  // access in the thread sees.
  EXPECT_EQ(m.wow.disableCalls, m.wow.revertCalls);
}

TEST_F(FileExistence, ANativeProcessTestsOnce) {
  const ScopedWow64Machine scope(m, false);
  m.fs.AddFile(u"C:\\Windows\\SysWOW64\\only32.exe", "x");
  EXPECT_FALSE(FileExistsCached(u"C:\\Windows\\System32\\only32.exe"));
  EXPECT_FALSE(DirExistsCached(u"C:\\Windows\\System32\\Nothing"));
  // Without redirection there is no second view to try, so a miss is final and nothing is
  // switched.
  EXPECT_EQ(m.wow.disableCalls, 0);
}

}  // namespace
