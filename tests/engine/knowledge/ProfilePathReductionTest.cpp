// The part of a path below Windows' generic per-program places that names the program.
#include <gtest/gtest.h>

#include <initializer_list>

#include "HelperUnitSetup.h"
#include "engine/knowledge/paths/ProfilePathReduction.h"

namespace {

class ProfilePathReductionTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
};

struct ReductionCase {
  Text path;
  bool namesNoProgram;
  Text reduced;  // checked only when a program is named
};

void ExpectReductions(std::initializer_list<ReductionCase> cases) {
  for (const ReductionCase& c : cases) {
    Text reduced, package;
    const bool none = ReduceUserProfilePath(c.path, reduced, package);
    EXPECT_EQ(none, c.namesNoProgram) << ::testing::PrintToString(c.path);
    if (!none && !c.namesNoProgram) {
      EXPECT_EQ(reduced, c.reduced) << ::testing::PrintToString(c.path);
    }
  }
}

// Profile folders go in any case and any number up to sixteen, each compared
// only with the folders of its first letter; blanks and other scripts stop them.
TEST_F(ProfilePathReductionTest, ProfileFoldersInAnyCaseAndNumber) {
  ExpectReductions({
      {u"c:\\users\\x\\AppData\\LOCAL\\Temp\\Foo Tools\\a.log", false, u"Foo Tools\\a.log"},
      {u"c:\\users\\x\\OneDrive\\Documents\\Start Menu\\Programs\\Foo", false, u"Foo"},
      {u"c:\\users\\x\\locallow\\local\\Foo", false, u"Foo"},
      {u"c:\\users\\x\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp\\temp"
       u"\\temp\\temp\\Foo",
       false, u"temp\\temp\\Foo"},
      {u"c:\\users\\x\\  music\\ videos\\Foo", false, u"  music\\ videos\\Foo"},
      {u"c:\\users\\x\\\u212Aits\\Foo Tools Suite", false, u"\u212Aits\\Foo Tools Suite"},
      {u"c:\\users\\x\\\u00e9t\u00e9\\Foo Tools Suite", false, u"\u00e9t\u00e9\\Foo Tools Suite"},
  });
}

TEST_F(ProfilePathReductionTest, DrivePaths) {
  ExpectReductions({
      {u"c:\\x", true, u""},
      {u"c:\\windows", true, u""},
      {u"c:\\windows\\prefetch\\NOTEPAD.EXE-D8414F97.pf", false, u"NOTEPAD.EXE"},
      {u"c:\\windows\\system32\\foosvc.dll", false, u"foosvc.dll"},
      {u"c:\\windows\\temp\\cusersxappdatafoo", false, u"xappdatafoo"},
      {u"c:\\users\\x\\appdata\\local\\package cache\\{1234}\\FooSetup.exe", false, u"FooSetup.exe"},
      {u"c:\\users\\x\\appdata\\roaming\\Foo Editor\\settings.ini", false, u"Foo Editor\\settings.ini"},
      {u"c:\\users\\x\\appdata\\roaming\\microsoft\\internet explorer\\quick launch\\user pinned\\Foo.lnk", false,
       u"Foo.lnk"},
      {u"c:\\windows\\installer\\{ABCD-1234}\\fooicon.exe", false, u"fooicon.exe"},
      {u"c:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Foo\\Foo.lnk", false, u"Foo\\Foo.lnk"},
      {u"c:\\program files\\common files\\Foo Shared\\a.dll", false, u"Foo Shared\\a.dll"},
      {u"c:\\program files (x86)\\Foo\\foo.exe", false, u"Foo\\foo.exe"},
      {u"c:\\portable\\FooTool\\foo.exe", false, u"FooTool\\foo.exe"},
      {u"c:\\games\\foo\\foo.exe", false, u"c:\\games\\foo\\foo.exe"},
  });
}

TEST_F(ProfilePathReductionTest, RegistryPaths) {
  ExpectReductions({
      {u"hkey", true, u""},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\My_App_is1", false, u"My App"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\{12345678-1234}", true, u""},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\FooElevationService\\Parameters", false, u"Foo"},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\"
       u"firewallrules\\ : {ABC-DEF}",
       true, u""},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\sharedaccess\\parameters\\firewallpolicy\\"
       u"firewallrules\\ : FooRule-In",
       false, u"FooRule-In"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths\\foo.exe", false, u"foo.exe"},
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\image file execution options\\foo.exe",
       false, u"foo.exe"},
      {u"hkey_classes_root\\applications\\foo.exe\\shell", false, u"foo.exe\\shell"},
      {u"hkey_classes_root\\software\\clients\\FooMail", false, u"FooMail"},
      {u"hkey_local_machine\\software\\FooSoft\\Foo", false, u"FooSoft\\Foo"},
      {u"hkey_local_machine\\software\\microsoft\\tracing\\foo_RASAPI32", false, u"foo_RASAPI32"},
      {u"hkey_classes_root\\.foo", true, u""},
      {u"hkey_classes_root\\clsid\\{12345678-1234-1234-1234-123456789012}", true, u""},
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\schedule\\taskcache\\tree\\FooUpdate",
       false, u"FooUpdate"},
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\schedule\\taskcache\\tree", true, u""},
      // A value named by a hex number loses its name; the key alone decides.
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\Run\\ : 1234ABCD", true, u""},
  });
}

// Rows whose marker the text could only hold earlier than where the search began.
TEST_F(ProfilePathReductionTest, MarkersFoundWhereTheTextHoldsThem) {
  ExpectReductions({
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\Run\\ : FooTray", false, u"FooTray"},
      {u"hkey_current_user\\software\\microsoft\\windows\\currentversion\\RunOnce\\ : FooSetup", false, u"FooSetup"},
      {u"hkey_users\\s-1-5-21-1\\software\\microsoft\\windows\\currentversion\\Run\\ : StartuptNotiFoo", false,
       u"Foo"},
      {u"hkey_local_machine\\packagedcom\\classindex\\{12345678-1234-1234-1234-123456789012}\\FooPkg_1.0_x64", false,
       u"\\FooPkg_1.0_x64"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\windows error reporting\\LocalDumps\\ : foo.exe", false,
       u"foo.exe"},
  });
}

TEST(BrowserProfileDataTest, BrowsersOwnDataIsInside) {
  EXPECT_FALSE(IsOutsideBrowserProfileData(u"c:\\users\\x\\appdata\\local\\google\\chrome\\user data\\default"));
  EXPECT_FALSE(IsOutsideBrowserProfileData(u"c:\\users\\x\\appdata\\local\\Microsoft\\Edge\\User Data\\Default"));
  EXPECT_FALSE(IsOutsideBrowserProfileData(u"c:\\users\\x\\desktop\\foo.exe_url_abc"));
  EXPECT_TRUE(IsOutsideBrowserProfileData(u"c:\\program files\\app\\app.exe"));
}

}  // namespace
