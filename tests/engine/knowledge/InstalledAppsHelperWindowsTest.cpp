// The registry sets read from a real Windows registry (under Wine, its prefix).
#if defined(_WIN32)
#include <gtest/gtest.h>

#include "engine/knowledge/InstalledAppsHelper.h"
#include "foundation/runtime/Startup.h"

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

}  // namespace
#endif
