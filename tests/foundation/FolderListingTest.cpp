/*
 * Checks folder listing on a fake file system, so the entries and access rights are fixed by the
 * fixture rather than by the real disk. The fixture fills a Contoso folder under both Program
 * Files and Program Files (x86), and the tests list them through calls that return a list and
 * calls that append to one. A comparison through SortedStrings does not depend on listing order;
 * the twin and adder tests compare positions, so there the order is part of what is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SortedStrings.h"
#include "foundation/paths/FolderListing.h"
#include "platform/fake/FakeMachine.h"

namespace {

using Paths = std::vector<Text>;

}  // namespace

class FolderListingTest : public ::testing::Test {
 protected:
  FolderListingTest() : FScoped(FMachine) {
    platform::FakeFileSystem& fs = FMachine.fs;
    fs.AddFile(u"C:\\Program Files\\Contoso\\App.EXE", "x");
    fs.AddFile(u"C:\\Program Files\\Contoso\\readme.txt", "x");
    fs.AddFile(u"C:\\Program Files\\Contoso\\.hidden", "x", platform::attr::Hidden);
    fs.AddFolder(u"C:\\Program Files\\Contoso\\Data");
    fs.AddFolder(u"C:\\Program Files\\Contoso\\Logs", platform::attr::Directory | platform::attr::Hidden);
    fs.AddFile(u"C:\\Program Files (x86)\\Contoso\\Helper.exe", "x");
    fs.AddFolder(u"C:\\Program Files (x86)\\Contoso\\Plugins");
  }

  // Must stay declared before FScoped, whose constructor takes it: members are built in
  // declaration order and destroyed in reverse, so the machine exists for as long as FScoped does.
  platform::FakeMachine FMachine;
  platform::ScopedMachine FScoped;
};

TEST_F(FolderListingTest, FilesAreJoinedWithTheFolderAsGiven) {
  EXPECT_EQ(SortedStrings(GetDirFiles(u"C:\\Program Files\\Contoso\\", u"*")),
            (Paths{u"C:\\Program Files\\Contoso\\.hidden", u"C:\\Program Files\\Contoso\\App.EXE",
                   u"C:\\Program Files\\Contoso\\readme.txt"}));
  // Without a trailing backslash the join adds one.
  EXPECT_EQ(SortedStrings(GetDirFiles(u"C:\\Program Files\\Contoso", u"*.exe")),
            (Paths{u"C:\\Program Files\\Contoso\\App.EXE"}));
  EXPECT_TRUE(GetDirFiles(u"C:\\Missing\\", u"*").Empty());
  EXPECT_TRUE(GetDirFiles(u"", u"*").Empty());
}

TEST_F(FolderListingTest, SubFoldersEndWithBackslash) {
  EXPECT_EQ(SortedStrings(GetSubDirs(u"C:\\Program Files\\Contoso\\")),
            (Paths{u"C:\\Program Files\\Contoso\\Data\\", u"C:\\Program Files\\Contoso\\Logs\\"}));
  EXPECT_TRUE(ListSubDirs(u"C:\\Missing\\", true).Empty());
}

TEST_F(FolderListingTest, TwinProgramFilesFolderFollows) {
  // The three entries are Data and Logs from the folder itself, then Plugins from its twin. The
  // twin's entries come last, so index 2 is safe to check without sorting. The twin's Program
  // Files part is written in lower case while the rest of the path keeps the caller's spelling.
  const TStringList dirs = ListSubDirs(u"C:\\Program Files\\Contoso\\", true);
  ASSERT_EQ(dirs.Count(), 3);
  EXPECT_EQ(dirs[2], u"c:\\program files (x86)\\Contoso\\Plugins\\");
  EXPECT_EQ(ListSubDirs(u"C:\\Program Files\\Contoso\\", false).Count(), 2);

  // The twin is found in the other direction too, and whatever the case of the prefix. Entries of
  // the folder asked for keep the caller's capitals.
  const TStringList back = ListDirFiles(u"c:\\PROGRAM FILES (X86)\\Contoso\\", u"*.exe", true);
  EXPECT_EQ(back.Strings(),
            (Paths{u"c:\\PROGRAM FILES (X86)\\Contoso\\Helper.exe", u"c:\\program files\\Contoso\\App.EXE"}));

  // Only drive C has twins.
  FMachine.fs.AddFolder(u"D:\\Program Files\\Contoso\\Only");
  EXPECT_EQ(ListSubDirs(u"D:\\Program Files\\Contoso\\", true).Count(), 1);
}

TEST_F(FolderListingTest, AddersAppendToTheList) {
  TStringList list;
  list.Add(u"first");
  // With false the twin stays out, or App.EXE would appear here as well. The next call passes true
  // and so brings in Data and Logs.
  AddDirFilesToList(u"C:\\Program Files (x86)\\Contoso\\", list, u"*", false);
  AddSubDirsToList(u"C:\\Program Files (x86)\\Contoso\\", list, true);
  EXPECT_EQ(list.Strings(), (Paths{u"first", u"C:\\Program Files (x86)\\Contoso\\Helper.exe",
                                   u"C:\\Program Files (x86)\\Contoso\\Plugins\\",
                                   u"c:\\program files\\Contoso\\Data\\", u"c:\\program files\\Contoso\\Logs\\"}));
}

TEST_F(FolderListingTest, SingleExe) {
  EXPECT_EQ(GetSingleExeInDir(u"C:\\Program Files\\Contoso\\"), u"C:\\Program Files\\Contoso\\App.EXE");
  // A second program makes the answer ambiguous, so neither path is returned.
  FMachine.fs.AddFile(u"C:\\Program Files\\Contoso\\b.exe", "x");
  EXPECT_EQ(GetSingleExeInDir(u"C:\\Program Files\\Contoso\\"), u"");
  EXPECT_EQ(GetSingleExeInDir(u"C:\\Missing\\"), u"");
  // A folder named like a program is not a file.
  FMachine.fs.AddFolder(u"C:\\Tools\\fake.exe");
  EXPECT_EQ(GetSingleExeInDir(u"C:\\Tools\\"), u"");
}

TEST_F(FolderListingTest, UnreadableFolderGivesNothing) {
  // Only the folder itself is denied. Its twin is still read, so one unreadable side does not cost
  // the other side's entries.
  FMachine.fs.DenyAccess(u"C:\\Program Files\\Contoso");
  EXPECT_TRUE(GetDirFiles(u"C:\\Program Files\\Contoso\\", u"*").Empty());
  EXPECT_EQ(ListSubDirs(u"C:\\Program Files\\Contoso\\", true).Strings(),
            (Paths{u"c:\\program files (x86)\\Contoso\\Plugins\\"}));
}
