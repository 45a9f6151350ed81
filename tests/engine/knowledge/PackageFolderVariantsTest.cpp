/*
 * Fills the global package cache from folders planted on a fake machine and checks which cleaned
 * names it gains and which variants stand under each. A test plants its folders first, then runs
 * the fill, then looks up the cleaned, lower-case folder name. The cache outlives a single test,
 * so the tests compare its count before and after the fill instead of expecting a fixed number.
 */
#include <gtest/gtest.h>

#include "HelperUnitSetup.h"
#include "engine/knowledge/packages/PackageFolderVariants.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "engine/knowledge/packages/PackageNameVariants.h"
#include "foundation/containers/StringList.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

class PackageFolderVariantsTest : public ::testing::Test {
 protected:
  // Runs once, before the first test's machine exists, so it sees none of the planted folders.
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
  platform::FakeMachine machine;
  // Built from the machine above, so it must be declared after it; members are destroyed in
  // reverse order, and this one goes first.
  platform::ScopedMachine scoped{machine};

  // The cache holds all variants of a name as one text, one to a line. An absent name gives an
  // empty list.
  static TStringList VariantsOf(TextView cleaned) {
    TStringList lines;
    Text text;
    if (GLOB_AppxPackagesCache_Builtin->TryGetValue(cleaned, text)) lines.SetText(text);
    return lines;
  }
};

TEST_F(PackageFolderVariantsTest, MachineAndUserFoldersGiveVariantsUnderTheCleanedName) {
  const Text machineWide = u"Vendor.PhotoStudio_2.1.0.0_x64__abcdefghijkmn";
  const Text otherBitness = u"Vendor.PhotoStudio_2.1.0.0_x86__abcdefghijkmn";
  const Text perUser = u"Vendor.PhotoStudio_abcdefghijkmn";
  machine.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\" + machineWide);
  machine.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\" + otherBitness);
  machine.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\Deleted.1234");
  machine.fs.AddFolder(u"C:\\Program Files\\WindowsApps\\Ab");  // cleans to fewer than 5 characters
  // The user's own Packages folder comes from the known local AppData folder,
  // which need not be "c:\users\<account>".
  machine.folders.folders[platform::KnownFolder::LocalAppData] = u"D:\\Profiles\\anna.renamed\\AppData\\Local";
  machine.fs.AddFolder(u"D:\\Profiles\\anna.renamed\\AppData\\Local\\Packages\\" + perUser);

  const int32_t before = GLOB_AppxPackagesCache_Builtin->Count();
  FillAppxPackagesCacheBuiltin();

  const Text cleaned = CleanPackageName(FastTrimLowerCase(machineWide), true);
  // The x64 and x86 folders must share one key, because the checks below look for both in the same
  // list; a mismatch ends the test here.
  ASSERT_EQ(cleaned, CleanPackageName(FastTrimLowerCase(otherBitness), true));
  const TStringList variants = VariantsOf(cleaned);
  EXPECT_GE(variants.IndexOf(FastTrimLowerCase(machineWide)), 0);
  EXPECT_GE(variants.IndexOf(FastTrimLowerCase(otherBitness)), 0);  // merged with the earlier folder's
  EXPECT_GE(VariantsOf(CleanPackageName(FastTrimLowerCase(perUser), true)).IndexOf(FastTrimLowerCase(perUser)), 0);
  // Besides the folder names themselves, the forms derived from the cleaned name must be stored.
  for (const Text& v : BuildPackageNameVariants(cleaned)) EXPECT_GE(variants.IndexOf(v), 0) << TextToUtf8(v);
  for (const Text& line : variants) EXPECT_FALSE(line.empty());

  // Only the two cleaned names: the staging folder and the short one add nothing.
  EXPECT_EQ(GLOB_AppxPackagesCache_Builtin->Count(), before + 2);
}

// No WindowsApps folder is planted and the local AppData entry is removed, so neither source has
// anything to list.
TEST_F(PackageFolderVariantsTest, MissingFoldersAddNothing) {
  machine.folders.folders.erase(platform::KnownFolder::LocalAppData);
  const int32_t before = GLOB_AppxPackagesCache_Builtin->Count();
  FillAppxPackagesCacheBuiltin();
  EXPECT_EQ(GLOB_AppxPackagesCache_Builtin->Count(), before);
}

}  // namespace
