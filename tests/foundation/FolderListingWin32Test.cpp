// Folder listing against a real folder: names keep their case, hidden entries
// are listed, and deep paths work.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <vector>

#include "SortedStrings.h"
#include "foundation/paths/FolderListing.h"

// W() reinterprets char16_t text as wchar_t for the Windows calls, which works only while both
// units have the same size.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

// The pointer leads into t and lives no longer than t. A temporary such as folder + u"*" lasts
// until the end of the full call expression, which is enough here.
const wchar_t* W(const Text& t) { return reinterpret_cast<const wchar_t*>(t.c_str()); }

}  // namespace

// Gives each test an empty folder under the user's temp path. The process id in its name keeps
// parallel processes apart, but tests in one process share the name, so TearDown has to remove the
// folder before the next SetUp: CreateDirectoryW fails on one that exists.
class RealFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char16_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, reinterpret_cast<wchar_t*>(temp));
    ASSERT_GT(n, 0u);
    FRoot = Text(temp, n) + u"sweepnova-listing-" + Number(GetCurrentProcessId()) + u"\\";
    ASSERT_TRUE(CreateDirectoryW(W(FRoot), nullptr));
  }
  void TearDown() override { RemoveTree(FRoot); }

  // Puts each lower digit in first and the higher ones before it: 507 grows as "7", "07", "507".
  // The do-while runs once even for 0, which gives "0" instead of an empty text.
  static Text Number(unsigned long v) {
    Text s;
    do {
      s.insert(s.begin(), char16_t(u'0' + v % 10));
      v /= 10;
    } while (v);
    return s;
  }
  void MakeFile(const Text& path, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    // CREATE_NEW fails if the file is already there, so a leftover cannot pass for a fresh file.
    HANDLE h = CreateFileW(W(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
  }
  void MakeFolder(const Text& path, DWORD attributes = 0) {
    ASSERT_TRUE(CreateDirectoryW(W(path), nullptr));
    if (attributes) SetFileAttributesW(W(path), attributes);
  }
  // Deletes depth first, since Windows removes only empty folders. The path must end with a
  // backslash because the search mask and the child names are appended to it directly.
  static void RemoveTree(const Text& folder) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(W(folder + u"*"), &data);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const Text name(reinterpret_cast<const char16_t*>(data.cFileName));
        // Without this skip the recursion would re-enter the same folder and climb into its
        // parent.
        if (name == u"." || name == u"..") continue;
        const Text path = folder + name;
        // DeleteFileW refuses a read-only file, so the attributes are reset first.
        SetFileAttributesW(W(path), FILE_ATTRIBUTE_NORMAL);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
          RemoveTree(path + u"\\");
        else
          DeleteFileW(W(path));
      } while (FindNextFileW(h, &data));
      // An open search handle keeps the folder in use, so it is closed before the folder itself is
      // removed.
      FindClose(h);
    }
    RemoveDirectoryW(W(folder));
  }

  Text FRoot;
};


TEST_F(RealFolderTest, ListsFilesAndFoldersWithTheirCaseAndHiddenOnes) {
  MakeFile(FRoot + u"Setup.EXE");
  MakeFile(FRoot + u"readme.TXT");
  MakeFile(FRoot + u"secret.dat", FILE_ATTRIBUTE_HIDDEN);
  MakeFolder(FRoot + u"SubDir");
  MakeFolder(FRoot + u"hiddenDir", FILE_ATTRIBUTE_HIDDEN);

  EXPECT_EQ(SortedStrings(GetDirFiles(FRoot, u"*")),
            (std::vector<Text>{FRoot + u"Setup.EXE", FRoot + u"readme.TXT", FRoot + u"secret.dat"}));
  EXPECT_EQ(SortedStrings(GetSubDirs(FRoot)), (std::vector<Text>{FRoot + u"SubDir\\", FRoot + u"hiddenDir\\"}));
  EXPECT_EQ(GetSingleExeInDir(FRoot), FRoot + u"Setup.EXE");
  MakeFile(FRoot + u"other.exe");
  EXPECT_EQ(GetSingleExeInDir(FRoot), u"");
  EXPECT_TRUE(GetDirFiles(FRoot + u"missing\\", u"*").Empty());
}

TEST_F(RealFolderTest, ListsAFolderDeeperThanTheClassicPathLimit) {
  // Each level is a long name; together they pass 260 code units.
  Text folder = FRoot;
  const Text level = u"a-rather-long-folder-name-for-the-listing-test-0123456789";
  while (folder.size() < 300) {
    folder += level + u"\\";
    MakeFolder(u"\\\\?\\" + folder);
  }
  MakeFile(u"\\\\?\\" + folder + u"Deep.exe");
  EXPECT_EQ(GetDirFiles(u"\\\\?\\" + folder, u"*.exe").Strings(),
            (std::vector<Text>{u"\\\\?\\" + folder + u"Deep.exe"}));
  // The deep levels are removed here through the prefixed path, because TearDown walks the plain
  // path, which is subject to the classic length limit. FRoot itself is left to TearDown.
  RemoveTree(u"\\\\?\\" + FRoot + level + u"\\");
}
#endif
