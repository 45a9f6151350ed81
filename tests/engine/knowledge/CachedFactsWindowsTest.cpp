// The cached facts on the real machine under Wine: the contract's child
// program carries a version resource, the contract's registry fixtures were
// imported with "reg import", and the system folders are Wine's own.
#ifdef _WIN32
#include <gtest/gtest.h>

#include "RealMachineFixture.h"

#include <vector>

#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/facts/FileExistence.h"
#include "engine/knowledge/facts/FileVersionFacts.h"
#include "engine/knowledge/facts/RegItemReading.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/paths/SystemModules.h"
#include "foundation/runtime/Startup.h"
#include "foundation/runtime/Win64bitDetector.h"
#include "platform/Machine.h"

namespace {

using CachedFactsOnWindows = RealMachineEngineTest;

const Text kChild = u"C:\\SweepnovaSeam\\ContractChild.exe";
const Text kContract = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\SweepnovaContract\\";

TEST_F(CachedFactsOnWindows, VersionFactsOfAProgramWithAVersionResource) {
  EXPECT_EQ(GetProductVersionCached(kChild), u"5.6.7.8");
  EXPECT_EQ(GetFileVersionCached(kChild), u"1.2.3.4");
  EXPECT_EQ(GetFileCompanyNameCached(kChild), u"Sweepnova Contract Vendor");
  const Text plain = u"C:\\SweepnovaSeam\\plain-version.txt";
  ASSERT_EQ(platform::Current().files().WriteFileBytes(plain, "no resources"), platform::Status::Ok);
  EXPECT_EQ(GetProductVersionCached(plain), u"");
  EXPECT_EQ(GetFileCompanyNameCached(plain), u"");
  Text cached = u"unset";
  EXPECT_TRUE(GLOB_ExeFileProdVerCache->TryGetValue(plain, cached));
  EXPECT_EQ(cached, u"");
}

TEST_F(CachedFactsOnWindows, RegistryItemsOfTheImportedFixtures) {
  struct Case {
    Text item;
    bool exists;
  } cases[] = {
      {kContract, true},
      {kContract + u" : Plain", true},
      {kContract + u" : @", true},
      {kContract + u" : Missing", false},
      {kContract + u"sub a\\ : Inner", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\SweepnovaContract32\\", false},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\SweepnovaContract32\\ : Only32", true},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\SweepnovaMissing\\ : Plain", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.item));
    EXPECT_EQ(RegPathExistsCore(c.item), c.exists);
    EXPECT_EQ(RegPathExistsCached(c.item), c.exists);
  }
  EXPECT_EQ(ReadRegEntryValue(kContract + u" : Plain"), u"C:\\Program Files\\Contract App");
  EXPECT_EQ(ReadRegEntryValue(kContract + u" : @"), u"default text");
  EXPECT_EQ(ReadRegEntryValue(kContract + u" : Number"), u"");
  EXPECT_EQ(ReadRegKeyValuesText(kContract + u"sub a\\"), u"Inner\t1\t");
  EXPECT_EQ(ReadRegKeyValuesText(kContract + u"Sub B\\"), u"");
}

// The WOW64 layer lives only in the real system folder: a 32-bit process sees
// it there only with redirection off. In the 64-bit test build (machines that
// cannot run 32-bit code) nothing is redirected, so both roads see it.
TEST_F(CachedFactsOnWindows, TheRealSystemFolderIsSeen) {
  InitFsRedirectionApi();
  const Text only64 = u"C:\\Windows\\System32\\wow64.dll";
  std::vector<platform::FileEntry> listed;
  // The count below is the answer; a listing that finds nothing may answer NotFound.
  (void)platform::Current().files().ListFolder(u"C:\\Windows\\System32\\", u"wow64.dll", listed);
#ifdef _WIN64
  EXPECT_FALSE(IsWindows64Bit());
  EXPECT_EQ(listed.size(), 1u) << "a 64-bit process lists the real folder without the guard";
#else
  if (!IsWindows64Bit()) GTEST_SKIP() << "not a 64-bit system";
  EXPECT_TRUE(listed.empty()) << "the 32-bit process lists SysWOW64 under the real folder's name";
#endif
  EXPECT_TRUE(FileExistsCached(only64));
  EXPECT_TRUE(FileOrDirExists(only64));
  EXPECT_TRUE(DirExistsCached(u"C:\\Windows\\System32\\"));
  EXPECT_EQ(FindSystemModulePath(u"wow64"), only64);
  EXPECT_EQ(FindSystemModulePath(u"notepad"), u"C:\\Windows\\notepad.exe") << "the shorter of its two paths";
  EXPECT_FALSE(FileExistsCached(u"C:\\Windows\\System32\\sweepnova-missing.dll"));
}

}  // namespace
#endif
