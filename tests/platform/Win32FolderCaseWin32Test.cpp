// Under Wine paths reach the file system with their folders as on disk, learned
// once; a hint that has gone stale still finds what it names. On Windows paths
// go as they are.
#ifdef _WIN32
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/Machine.h"
#include "platform/win32/Win32FolderCase.h"
#include "platform/win32/Win32Security.h"

namespace {

constexpr std::wstring_view kWritable = L"C:\\SweepnovaContract\\Writable";

std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

TEST(Win32FolderCase, FoldersTakeTheirCaseOnDiskAsFarAsTheyExist) {
  struct Case {
    std::wstring_view Path;
    std::wstring_view UnderWine;
  };
  const Case cases[] = {
      // The last name stays as given: it costs Wine no folder read.
      {L"c:\\sweepnovacontract\\DOCS AND GUIDES\\guide.MD", L"C:\\SweepnovaContract\\Docs and Guides\\guide.MD"},
      {L"c:\\sweepnovacontract\\docs and guides\\", L"C:\\SweepnovaContract\\Docs and Guides\\"},
      // From the first folder that is not there, the rest as given.
      {L"c:\\sweepnovacontract\\gone\\docs and guides\\x.txt", L"C:\\SweepnovaContract\\gone\\docs and guides\\x.txt"},
      // A file is no folder; a wildcard, an empty or a relative element ends the folders.
      {L"c:\\sweepnovacontract\\bin\\app.exe\\x", L"C:\\SweepnovaContract\\Bin\\app.exe\\x"},
      {L"c:\\sweepnovacontract\\*\\guide.md", L"C:\\SweepnovaContract\\*\\guide.md"},
      {L"c:\\sweepnovacontract\\\\bin\\app.exe", L"C:\\SweepnovaContract\\\\bin\\app.exe"},
      {L"c:\\sweepnovacontract\\..\\sweepnovacontract\\bin\\app.exe",
       L"C:\\SweepnovaContract\\..\\sweepnovacontract\\bin\\app.exe"},
      // Only drive paths.
      {L"\\\\server\\share\\readme.txt", L"\\\\server\\share\\readme.txt"},
      {L"sweepnovacontract\\bin\\app.exe", L"sweepnovacontract\\bin\\app.exe"},
      {L"c:app.exe", L"c:app.exe"},
      {L"c:\\x.txt", L"c:\\x.txt"},
      {L"", L""},
  };
  platform::Win32FolderCase folders;
  // Twice: the second time from what the first learned.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      const std::wstring_view expected = platform::RunningUnderWine() ? c.UnderWine : c.Path;
      EXPECT_EQ(folders.Hint(c.Path), expected) << std::string(c.Path.begin(), c.Path.end()) << " round " << round;
    }
  }
}

TEST(Win32FolderCase, AStaleHintStillFindsWhatThePathNames) {
  const std::wstring first = std::wstring(kWritable) + L"\\CaseMoved";
  const std::wstring second = std::wstring(kWritable) + L"\\CASEMOVED";
  const std::wstring late = std::wstring(kWritable) + L"\\MadeLate";
  RemoveDirectoryW(first.c_str());
  RemoveDirectoryW(late.c_str());
  ASSERT_TRUE(CreateDirectoryW(first.c_str(), nullptr));
  platform::Win32FolderCase& folders = platform::FolderCase();
  const std::wstring lowerFile = L"c:\\sweepnovacontract\\writable\\casemoved\\x.txt";
  if (platform::RunningUnderWine()) {
    EXPECT_EQ(folders.Hint(lowerFile), L"C:\\SweepnovaContract\\Writable\\CaseMoved\\x.txt");
  }
  EXPECT_EQ(folders.Hint(L"c:\\sweepnovacontract\\writable\\madelate\\x.txt"),
            platform::RunningUnderWine() ? L"C:\\SweepnovaContract\\Writable\\madelate\\x.txt"
                                         : L"c:\\sweepnovacontract\\writable\\madelate\\x.txt");

  // Renamed to another case, and a folder made after it was looked for.
  ASSERT_TRUE(MoveFileW(first.c_str(), second.c_str()));
  ASSERT_TRUE(CreateDirectoryW(late.c_str(), nullptr));
  platform::FileSystem& fs = platform::Current().files();
  EXPECT_TRUE(fs.DirectoryExists(U16(lowerFile.substr(0, lowerFile.rfind(L'\\')))));
  EXPECT_TRUE(fs.DirectoryExists(u"c:\\sweepnovacontract\\writable\\madelate\\"));
  EXPECT_EQ(fs.WriteFileBytes(U16(lowerFile), "x"), platform::Status::Ok);
  EXPECT_EQ(fs.FileSize(U16(second) + u"\\x.txt"), std::optional<uint64_t>(1));
  DeleteFileW((second + L"\\x.txt").c_str());
  RemoveDirectoryW(second.c_str());
  RemoveDirectoryW(late.c_str());
}

}  // namespace
#endif
