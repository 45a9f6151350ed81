// The registry sets read from a real Windows registry (under Wine, its prefix).
#if defined(_WIN32)
#include <gtest/gtest.h>

#include "engine/knowledge/IndirectStrings.h"
#include "engine/knowledge/InstalledAppsHelper.h"
#include "engine/knowledge/SystemNames.h"
#include "foundation/runtime/Startup.h"
#include "foundation/text/TextShaping.h"

namespace {

TEST(InstalledAppsHelperOnWindows, ClassRootNamesFromTheRealRegistry) {
  InitFoundation();
  InitRegistryPackageNamesTree();
  InitClassesRootKeyNamesTree();
  ASSERT_NE(GLOB_RegistryPackageNames, nullptr);
  // Every Windows registers these ProgIDs at the root of the classes hive.
  EXPECT_TRUE(GLOB_ClassesRootKeyNames->Exists(u"adodb.connection"));
  EXPECT_TRUE(GLOB_ClassesRootKeyNames->Exists(u"ADODB.Connection.6.0"));
  EXPECT_FALSE(GLOB_ClassesRootKeyNames->Exists(u"clsid"));      // too short
  EXPECT_FALSE(GLOB_ClassesRootKeyNames->Exists(u".txt"));
  EXPECT_TRUE(GLOB_ClassesRootKeyNames->Exists(u"interface"));
}

// The system's own resolver answers nothing for a package that is not installed,
// and the empty answer is remembered by its full reference.
TEST(InstalledAppsHelperOnWindows, UnresolvableReferenceThroughTheSystem) {
  InitFoundation();
  InstalledApps_Helper_Init();
  const Text ref = u"@{Vendor.Missing_1.0.0.0_x64__abcdefghijkmn?ms-resource://Vendor.Missing/Resources/AppName}";
  EXPECT_EQ(ResolveAppxResourceString(ref), u"");
  Text cached = u"unset";
  EXPECT_TRUE(GLOB_MSResStrCache1->TryGetValue(u"vendor.missing/Resources/AppName", cached));
  EXPECT_EQ(cached, u"");
}

TEST(InstalledAppsHelperOnWindows, UserAndComputerNames) {
  ClearCachedSystemNames();
  const Text user = GetCurrentUserName();
  EXPECT_FALSE(user.empty());
  EXPECT_EQ(Trim(user), user);
  EXPECT_FALSE(GetLocalComputerName().empty());
}

}  // namespace
#endif
