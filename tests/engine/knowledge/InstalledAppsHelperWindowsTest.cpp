// The registry sets read from a real Windows registry (under Wine, its prefix).
#if defined(_WIN32)
#include <gtest/gtest.h>
#include <wchar.h>

#include <string>

#include "engine/knowledge/packages/IndirectStrings.h"
#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "engine/knowledge/packages/PackageFolderVariants.h"
#include "engine/knowledge/packages/PackageNameCleaning.h"
#include "foundation/containers/StringList.h"
#include "platform/Machine.h"
#include "engine/knowledge/facts/SystemNames.h"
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

std::wstring Wide(const Text& text) { return std::wstring(text.begin(), text.end()); }

// Package folders made in the prefix: the machine-wide one and one in the
// user's Packages folder, found through the system's local AppData folder.
TEST(InstalledAppsHelperOnWindows, PackageFoldersOfThePrefix) {
  InitFoundation();
  InstalledApps_Helper_Init();
  std::u16string localAppData;
  ASSERT_EQ(platform::Current().knownFolders().Path(platform::KnownFolder::LocalAppData, localAppData),
            platform::Status::Ok);
  const Text windowsApps = u"C:\\Program Files\\WindowsApps";
  const Text machineFolder = windowsApps + u"\\Vendor.WineProbe_1.0.0.0_x64__abcdefghijkmn";
  const Text packages = Text(localAppData) + u"\\Packages";
  const Text userFolder = packages + u"\\Vendor.UserProbe_abcdefghijkmn";
  for (const Text& folder : {windowsApps, machineFolder, packages, userFolder}) _wmkdir(Wide(folder).c_str());

  FillAppxPackagesCacheBuiltin();

  for (const Text& name : {Text(u"vendor.wineprobe_1.0.0.0_x64__abcdefghijkmn"), Text(u"vendor.userprobe_abcdefghijkmn")}) {
    Text lines;
    ASSERT_TRUE(GLOB_AppxPackagesCache_Builtin->TryGetValue(CleanPackageName(name, true), lines)) << TextToUtf8(name);
    TStringList variants;
    variants.SetText(lines);
    EXPECT_GE(variants.IndexOf(name), 0);
  }
  for (const Text& folder : {userFolder, machineFolder}) _wrmdir(Wide(folder).c_str());
}

}  // namespace
#endif
