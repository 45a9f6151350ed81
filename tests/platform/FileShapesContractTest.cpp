// The shapes of the file system that decide what a path names: Windows'
// element normalisation, short (8.3) names, and reparse points (junctions and
// symbolic links). Natively against the fake machine, which builds the same
// shapes; in the Windows build against the real API in the run's prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Machine.h"

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>
#else
#include "platform/fake/FakeMachine.h"
#endif

using namespace platform;

namespace {

constexpr std::u16string_view kDocs = u"C:\\SweepnovaContract\\Docs and Guides";
constexpr std::u16string_view kLinks = u"C:\\SweepnovaContract\\Writable\\Links";

#ifdef _WIN32
static_assert(sizeof(wchar_t) == sizeof(char16_t));
std::wstring W(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

// The layout of a mount point's reparse data (a junction).
struct MountPointData {
  DWORD tag;
  WORD dataLength;
  WORD reserved;
  WORD substituteOffset;
  WORD substituteLength;
  WORD printOffset;
  WORD printLength;
};
#endif

class FileShapesContract : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    FMachine = &Current();
    CreateDirectoryW(W(kLinks).c_str(), nullptr);
#else
    FFake = std::make_unique<FakeMachine>();
    FFake->fs.AddFileOfSize(u"C:\\SweepnovaContract\\Bin\\App.exe", 1000);
    FFake->fs.AddFile(std::u16string(kDocs) + u"\\Guide.md", "guide");
    FFake->fs.SetShortName(kDocs, u"DOCSAN~1");
    FFake->fs.AddFolder(kLinks);
    FMachine = FFake.get();
#endif
  }
  void TearDown() override {
#ifdef _WIN32
    for (const wchar_t* link : {L"\\ToBin", L"\\ToNowhere"}) RemoveDirectoryW((W(kLinks) + link).c_str());
    RemoveDirectoryW(W(kLinks).c_str());
#endif
  }

  FileSystem& fs() { return FMachine->files(); }
  FileRemoval& removal() { return FMachine->fileRemoval(); }

  // The short form of `path`, as the system names it.
  std::u16string ShortPath(std::u16string_view path) {
#ifdef _WIN32
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetShortPathNameW(W(path).c_str(), buffer, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? std::u16string() : std::u16string(buffer, buffer + n);
#else
    return u"C:\\SweepnovaContract\\DOCSAN~1" + std::u16string(path.substr(kDocs.size()));
#endif
  }

  // A junction at `link` to the folder `target`; false when the system made none.
  bool MakeJunction(std::u16string_view link, std::u16string_view target) {
#ifdef _WIN32
    if (!CreateDirectoryW(W(link).c_str(), nullptr)) return false;
    const std::wstring substitute = L"\\??\\" + W(target);
    const std::wstring print = W(target);
    const WORD substituteBytes = WORD(substitute.size() * sizeof(wchar_t));
    const WORD printBytes = WORD(print.size() * sizeof(wchar_t));
    std::vector<char> buffer(sizeof(MountPointData) + substituteBytes + printBytes + 2 * sizeof(wchar_t));
    MountPointData header{IO_REPARSE_TAG_MOUNT_POINT,
                          WORD(buffer.size() - 8), 0, 0, substituteBytes, WORD(substituteBytes + sizeof(wchar_t)),
                          printBytes};
    std::memcpy(buffer.data(), &header, sizeof header);
    std::memcpy(buffer.data() + sizeof header, substitute.c_str(), substituteBytes + sizeof(wchar_t));
    std::memcpy(buffer.data() + sizeof header + substituteBytes + sizeof(wchar_t), print.c_str(),
                printBytes + sizeof(wchar_t));
    HANDLE h = CreateFileW(W(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD returned = 0;
    const BOOL made = DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, buffer.data(), DWORD(buffer.size()), nullptr, 0,
                                      &returned, nullptr);
    CloseHandle(h);
    return made != FALSE;
#else
    FFake->fs.AddJunction(link, target);
    return true;
#endif
  }

 private:
  Machine* FMachine = nullptr;
#ifndef _WIN32
  std::unique_ptr<FakeMachine> FFake;
#endif
};

std::vector<std::u16string> Names(const std::vector<FileEntry>& entries) {
  std::vector<std::u16string> names;
  for (const FileEntry& e : entries) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

// Windows drops a trailing "." from an element, and every trailing "." and
// blank from the last one: these all open the same file, which is why a
// path's text alone cannot tell what it names.
TEST_F(FileShapesContract, ElementsLoseTrailingDotsAndBlanks) {
  for (const char16_t* alias :
       {u"C:\\SweepnovaContract\\Bin.\\App.exe", u"C:\\SweepnovaContract.\\Bin\\App.exe. . ",
        u"C:\\SweepnovaContract\\Bin\\..\\Bin\\.\\App.exe", u"C:/SweepnovaContract/Bin/App.exe"}) {
    FileEntry info;
    EXPECT_EQ(fs().QueryAttributes(alias, info), Status::Ok) << testing::PrintToString(std::u16string(alias));
    EXPECT_EQ(info.size, 1000u);
  }
}

TEST_F(FileShapesContract, ShortNamesLeadToTheLongName) {
  const std::u16string guide = std::u16string(kDocs) + u"\\Guide.md";
  const std::u16string shortGuide = ShortPath(guide);
  ASSERT_FALSE(shortGuide.empty());
  EXPECT_EQ(shortGuide.find(u"Docs and Guides"), std::u16string::npos) << "the folder has a short name of its own";
  FileEntry info;
  EXPECT_EQ(fs().QueryAttributes(shortGuide, info), Status::Ok);
  std::u16string longPath;
  ASSERT_EQ(fs().LongPathName(shortGuide, longPath), Status::Ok);
  EXPECT_EQ(longPath, guide);
  ASSERT_EQ(fs().LongPathName(ShortPath(kDocs) + u"\\", longPath), Status::Ok);
  EXPECT_EQ(longPath, std::u16string(kDocs) + u"\\");
  EXPECT_EQ(fs().LongPathName(u"C:\\SweepnovaContract\\NoSuch~1\\x.txt", longPath), Status::NotFound);
}

// A junction is listed and queried as a reparse point; a path through it goes
// on in its target.
TEST_F(FileShapesContract, JunctionsAreReparsePointsThatLeadToTheirTarget) {
  const std::u16string link = std::u16string(kLinks) + u"\\ToBin";
  // Wine 8 makes no reparse points (FSCTL_SET_REPARSE_POINT and "mklink /J" fail).
  if (!MakeJunction(link, u"C:\\SweepnovaContract\\Bin")) GTEST_SKIP() << "this system makes no junctions";
  std::vector<FileEntry> entries;
  ASSERT_EQ(fs().ListFolder(kLinks, u"*", entries), Status::Ok);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, u"ToBin");
  EXPECT_NE(entries[0].attributes & attr::ReparsePoint, 0u);
  EXPECT_TRUE(entries[0].IsDirectory());
  FileEntry info;
  ASSERT_EQ(fs().QueryAttributes(link, info), Status::Ok);
  EXPECT_NE(info.attributes & attr::ReparsePoint, 0u);
  ASSERT_EQ(fs().QueryAttributes(link + u"\\App.exe", info), Status::Ok);
  EXPECT_EQ(info.size, 1000u);
  entries.clear();
  ASSERT_EQ(fs().ListFolder(link, u"*.exe", entries), Status::Ok);
  EXPECT_EQ(Names(entries), std::vector<std::u16string>{u"App.exe"});
}

// The shell's delete takes a link as itself: a folder holding a junction goes
// with the junction, and the junction's target keeps every file.
TEST_F(FileShapesContract, DeletionTakesLinksNeverTheirTargets) {
  const std::u16string tree = std::u16string(kLinks) + u"\\Tree";
#ifdef _WIN32
  CreateDirectoryW(W(tree).c_str(), nullptr);
#endif
  if (!MakeJunction(tree + u"\\ToBin", u"C:\\SweepnovaContract\\Bin")) {
#ifdef _WIN32
    RemoveDirectoryW(W(tree + u"\\ToBin").c_str());
    RemoveDirectoryW(W(tree).c_str());
#endif
    GTEST_SKIP() << "this system makes no junctions";
  }
  std::u16string finalPath;
  ASSERT_EQ(removal().FinalPath(tree + u"\\ToBin\\App.exe", finalPath), Status::Ok);
  EXPECT_EQ(finalPath, u"C:\\SweepnovaContract\\Bin\\App.exe");
  EXPECT_EQ(removal().ShellDelete(tree), Status::Ok);
  FileEntry info;
  EXPECT_EQ(fs().QueryAttributes(tree, info), Status::NotFound);
  EXPECT_EQ(fs().FileSize(u"C:\\SweepnovaContract\\Bin\\App.exe"), std::optional<uint64_t>(1000));
  ASSERT_TRUE(MakeJunction(std::u16string(kLinks) + u"\\ToBin", u"C:\\SweepnovaContract\\Bin"));
  EXPECT_EQ(removal().ShellDelete(std::u16string(kLinks) + u"\\ToBin"), Status::Ok);
  EXPECT_EQ(fs().FileSize(u"C:\\SweepnovaContract\\Bin\\App.exe"), std::optional<uint64_t>(1000));
}

}  // namespace

namespace {

TEST_F(FileShapesContract, OnDiskCaseWritesEachExistingElementAsTheFolderListsIt) {
  struct Case {
    std::u16string_view Path;
    std::u16string_view Expected;
  };
  const Case cases[] = {
      {u"c:\\sweepnovacontract\\DOCS AND GUIDES\\guide.md", u"C:\\SweepnovaContract\\Docs and Guides\\Guide.md"},
      {u"c:\\sweepnovacontract\\docs and guides\\", u"C:\\SweepnovaContract\\Docs and Guides\\"},
      // From the first element that is not there, the rest stays as given.
      {u"c:\\sweepnovacontract\\gone\\docs and guides", u"C:\\SweepnovaContract\\gone\\docs and guides"},
      // A wildcard is no element, and a share's names are not listed.
      {u"c:\\sweepnovacontract\\*\\guide.md", u"C:\\SweepnovaContract\\*\\guide.md"},
      {u"\\\\server\\share\\readme.txt", u"\\\\server\\share\\readme.txt"},
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fs().OnDiskCase(c.Path), c.Expected) << std::string(c.Path.begin(), c.Path.end());
  }
}

}  // namespace
