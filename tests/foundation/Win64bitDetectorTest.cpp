#include "foundation/runtime/Win64bitDetector.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/fake/FakeMachine.h"

namespace {

class Wow64Test : public testing::Test {
 protected:
  void Start(platform::Wow64Answer answer, int failures = 0) {
    FMachine.wow.answer = answer;
    FMachine.wow.failuresBeforeAnswer = failures;
    FScope.emplace(FMachine);
    InitFsRedirectionApi();
  }
  void TearDown() override {
    FScope.reset();
    InitFsRedirectionApi();  // back to the real machine's answer
  }
  platform::FakeWow64& wow() { return FMachine.wow; }

 private:
  platform::FakeMachine FMachine;
  std::optional<platform::ScopedMachine> FScope;
};

TEST_F(Wow64Test, GuardsNestAndOnlyTheOutermostSwitches) {
  Start(platform::Wow64Answer::Yes);
  EXPECT_TRUE(IsWindows64Bit());
  {
    TFsRedirectionOff outer;
    EXPECT_TRUE(wow().redirectionOff);
    {
      TFsRedirectionOff inner;
      EXPECT_TRUE(wow().redirectionOff);
    }
    EXPECT_TRUE(wow().redirectionOff);  // the inner guard must not switch back the outer one's state
  }
  EXPECT_FALSE(wow().redirectionOff);
  EXPECT_EQ(wow().disableCalls, 1);
  EXPECT_EQ(wow().revertCalls, 1);
}

TEST_F(Wow64Test, RevertWithoutDisableDoesNothing) {
  Start(platform::Wow64Answer::Yes);
  RevertFsRedirection();
  EXPECT_EQ(wow().revertCalls, 0);
  DisableFsRedirection();
  RevertFsRedirection();
  RevertFsRedirection();
  EXPECT_EQ(wow().revertCalls, 1);
  EXPECT_FALSE(wow().redirectionOff);
}

TEST_F(Wow64Test, NothingSwitchesOutsideWow64) {
  for (auto answer : {platform::Wow64Answer::No, platform::Wow64Answer::Missing}) {
    Start(answer);
    EXPECT_FALSE(IsWindows64Bit());
    { TFsRedirectionOff off; }
    EXPECT_EQ(wow().disableCalls, 0);
    EXPECT_EQ(wow().revertCalls, 0);
  }
}

TEST_F(Wow64Test, MissingSwitchesLeaveRedirectionAlone) {
  wow().switches = false;
  Start(platform::Wow64Answer::Yes);
  EXPECT_TRUE(IsWindows64Bit());
  { TFsRedirectionOff off; }
  EXPECT_EQ(wow().disableCalls, 0);
}

TEST_F(Wow64Test, AFailedAskIsRepeatedAndAnAnswerIsKept) {
  Start(platform::Wow64Answer::Yes, 2);  // InitFsRedirectionApi asks first and fails
  EXPECT_EQ(GLOB_IsWow64State, -1);
  EXPECT_FALSE(IsWindows64Bit());  // second failure
  EXPECT_TRUE(IsWindows64Bit());
  const int asked = wow().isWow64Calls;
  wow().answer = platform::Wow64Answer::No;
  EXPECT_TRUE(IsWindows64Bit());
  EXPECT_EQ(wow().isWow64Calls, asked);
}

TEST_F(Wow64Test, AFailedAskAtStartUpStillLetsRedirectionBeSwitchedOff) {
  Start(platform::Wow64Answer::Yes, 1);
  {
    TFsRedirectionOff off;
    EXPECT_TRUE(wow().redirectionOff);
  }
  EXPECT_FALSE(wow().redirectionOff);
  EXPECT_EQ(wow().disableCalls, 1);
  EXPECT_EQ(wow().revertCalls, 1);
}

#if defined(_WIN32) && !defined(_WIN64)
// Under Wine with a 64-bit prefix, as on 64-bit Windows, this 32-bit process
// sees the 32-bit system folder under the name of the real one unless
// redirection is off. The probe is the WOW64 layer itself, which lives only in
// the real system folder.
TEST(Wow64Real, SystemFolderIsRedirectedOutsideTheGuardOnly) {
  InitFsRedirectionApi();
  if (!IsWindows64Bit()) GTEST_SKIP() << "not a 64-bit system";
  platform::FileSystem& fs = platform::Current().files();
  const std::u16string only64 = u"C:\\Windows\\System32\\wow64.dll";
  const std::u16string in32 = u"C:\\Windows\\SysWOW64\\wow64.dll";
  EXPECT_FALSE(fs.FileExists(only64));
  EXPECT_FALSE(fs.FileExists(in32));
  {
    TFsRedirectionOff off;
    EXPECT_TRUE(fs.FileExists(only64));
    {
      TFsRedirectionOff nested;
      EXPECT_TRUE(fs.FileExists(only64));
    }
    EXPECT_TRUE(fs.FileExists(only64));
  }
  EXPECT_FALSE(fs.FileExists(only64));
}
#elif defined(_WIN64)
// The 64-bit test build on machines that cannot run 32-bit code: a 64-bit
// process has no WOW64 layer, so the answer is "no" and the guard must leave
// the real system folder in view, switching nothing.
TEST(Wow64Real, NoRedirectionInA64BitProcess) {
  InitFsRedirectionApi();
  EXPECT_FALSE(IsWindows64Bit());
  platform::FileSystem& fs = platform::Current().files();
  const std::u16string only64 = u"C:\\Windows\\System32\\wow64.dll";
  EXPECT_TRUE(fs.FileExists(only64));
  {
    TFsRedirectionOff off;
    EXPECT_TRUE(fs.FileExists(only64));
  }
  EXPECT_TRUE(fs.FileExists(only64));
}
#endif

}  // namespace
