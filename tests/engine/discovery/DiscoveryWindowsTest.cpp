// The discovery helpers on the real machine under Wine: a program the test
// starts is among the running programs with its path, and a folder's size is
// the sum of the files the test wrote.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/discovery/helpers/FolderSizes.h"
#include "engine/discovery/helpers/RunningPrograms.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/KnownExeDirs.h"
#include "platform/Machine.h"

using namespace platform;

namespace {

class DiscoveryOnWindows : public testing::Test {
 protected:
  void SetUp() override {
    InstalledApps_Init();
    InstalledApps_ClearAll();
  }
  void TearDown() override { InstalledApps_ClearAll(); }
};

bool Holds(const TStringList& list, TextView text) { return list.IndexOf(text) >= 0; }

TEST_F(DiscoveryOnWindows, AStartedProgramIsAmongTheRunningOnes) {
  const Text child = u"C:\\SweepnovaSeam\\ContractChild.exe";
  StartRequest request{child, u"\"" + child + u"\" window SweepnovaDiscoveryWindow", u"", false};
  Status status = Status::Failed;
  auto process = Current().processes().Start(request, status);
  ASSERT_NE(process, nullptr);
  const Text path = u"c:\\sweepnovaseam\\contractchild.exe";
  bool windowSeen = false;
  for (int round = 0; round < 200 && !windowSeen; ++round) {
    windowSeen = Holds(GetRunningExes_Windows(), path);
    if (!windowSeen) Current().clock().Sleep(50);
  }
  EXPECT_TRUE(windowSeen) << "the owner of the child's window";
  EXPECT_TRUE(Holds(GetRunningExes_Psapi(), path));
  EXPECT_TRUE(Holds(GetRunningExes_Toolhelp(), u"contractchild.exe"));
  EXPECT_EQ(GetProcessExePath(process->Id()), path);
  const TStringList running = GetRunningExes();
  EXPECT_TRUE(Holds(running, path));
  for (const Text& exe : running) EXPECT_EQ(exe.substr(1, 2), u":\\") << testing::PrintToString(exe);
  EXPECT_GE(KnownExeDirs().IndexOf(u"c:\\sweepnovaseam\\"), 0);
  EXPECT_EQ(process->Terminate(0), platform::Status::Ok);
  EXPECT_EQ(process->Wait(20000), platform::WaitResult::Exited);
}

TEST_F(DiscoveryOnWindows, AFolderSizeIsTheSumOfItsFiles) {
  const Text root = u"C:\\SweepnovaSizes\\";
  std::filesystem::remove_all(L"C:\\SweepnovaSizes");
  std::filesystem::create_directories(L"C:\\SweepnovaSizes\\sub\\deeper");
  FileSystem& fs = Current().files();
  ASSERT_EQ(fs.WriteFileBytes(root + u"a.bin", std::string(1000, 'a')), Status::Ok);
  ASSERT_EQ(fs.WriteFileBytes(root + u"one.bin", "1"), Status::Ok);
  ASSERT_EQ(fs.WriteFileBytes(root + u"sub\\b.bin", std::string(70000, 'b')), Status::Ok);
  ASSERT_EQ(fs.WriteFileBytes(root + u"sub\\deeper\\c.bin", std::string(300, 'c')), Status::Ok);
  EXPECT_EQ(GetDirSize(u"C:\\SweepnovaSizes", 10000), 71300u) << "a file of 1 byte does not count";
  EXPECT_EQ(GetFileSizeCached(root + u"sub\\b.bin"), 70000);
  EXPECT_EQ(GetFileSizeCached(root + u"sub"), 0);
  std::filesystem::remove_all(L"C:\\SweepnovaSizes");
}

}  // namespace
#endif
