// The part of a path below Windows' generic per-program places that names the program.
#include <gtest/gtest.h>

#include <initializer_list>

#include "HelperUnitSetup.h"
#include "engine/knowledge/paths/ProfilePathReduction.h"

namespace {

// The tests of this fixture share one setup of the helper unit, and nothing is reset between them,
// so a case must not depend on what an earlier one left behind.
class ProfilePathReductionTest : public testing::Test {
 protected:
  // Being the suite's static setup, this runs once before the first test here. The browser test at
  // the end belongs to another suite and runs without it.
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
};

// One row of a table: the path to reduce, the answer the reducer should return, and the text it
// should leave.
struct ReductionCase {
  Text path;
  // True is the answer for a path that names no program, so the reducer's true means nothing was
  // found, not that it succeeded.
  bool namesNoProgram;
  // A row may say that a program is named and still expect an empty text here, as
  // `c:\windows\installer\{ABCD-1234}\` does. Such a row checks both the false answer and the
  // emptiness.
  Text reduced;  // checked only when a program is named
};

using ReduceFunction = bool (*)(TextView, Text&, Text&);

// Runs each row through the reducer, which is the ordinary one unless the caller passes another
// with the same signature. Failures are not fatal, so one bad row does not hide those after it,
// and each failure prints the path it belongs to.
void ExpectReductions(std::initializer_list<ReductionCase> cases, ReduceFunction reduce = ReduceUserProfilePath) {
  for (const ReductionCase& c : cases) {
    // Both outputs are fresh for each row, so text left by one path cannot make the next one pass.
    // The second is there because the signature asks for it, and its content is not checked.
    Text reduced, package;
    const bool none = reduce(c.path, reduced, package);
    EXPECT_EQ(none, c.namesNoProgram) << ::testing::PrintToString(c.path);
    // The text is compared when the expected and the actual answer agree that a program is named.
    // If they disagree, the check above has already reported the row, and a second failure about
    // the text would add nothing.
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

// Paths on a drive, from those with too little below the root to name anything up to those that
// lose a known stem.
TEST_F(ProfilePathReductionTest, DrivePaths) {
  // What is cut depends on the place. A prefetch file loses its hash and ending, so
  // `NOTEPAD.EXE-D8414F97.pf` gives `NOTEPAD.EXE`, and a folder in braces below the package cache
  // or the installer folder is skipped along with its parent. `c:\portable\FooTool\foo.exe` loses
  // its first folder, while `c:\games\foo\foo.exe` comes back whole, drive included. A caller
  // therefore cannot take the result to be a relative path.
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

// Registry paths, both bare keys and values, where a value's name follows its key after a
// backslash, a blank, a colon and a blank.
TEST_F(ProfilePathReductionTest, RegistryPaths) {
  // Some rules also tidy the name they find: `My_App_is1` below the uninstall key loses `_is1` and
  // its underscore becomes a blank, giving `My App`, and `FooElevationService\Parameters` shrinks
  // to `Foo`. An identifier in braces names no program, whether it is an uninstall key, a class or
  // a firewall rule's value, yet `FooRule-In` in that same firewall place does. The task tree key
  // alone names nothing, but the task below it does.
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

// Rules whose prefixes share long stems, each family tested at once: the first
// rule that matches answers, in any case; a near miss of a stem falls through.
TEST_F(ProfilePathReductionTest, RulesSharingAStemAnswerInTheirOrder) {
  // The near misses show how far the general rule still cuts. With `currentversio` the path loses
  // everything up to `windows\`, with `windowsx` just up to `microsoft\`, and `FooSoft\Foo` loses
  // the root and `software\`. Where no machine or class rule fits, as with `servicesx` or
  // `hkey_classes_root_`, the whole path comes back. Order shows in the state repository rows:
  // `protocol\index\name\foo-protocol` gives `foo-protocol`, while the package row below the same
  // cache key names no program. Moving a rule can thus change answers for paths that it does not
  // seem to concern.
  ExpectReductions({
      // Uninstall keys in any case; a stem one letter off falls to the general machine rule.
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\Foo Tools_is1", false,
       u"Foo Tools"},
      {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo_Tools", false, u"Foo Tools"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversio\\uninstall\\Foo Tools", false,
       u"currentversio\\uninstall\\Foo Tools"},
      {u"hkey_local_machine\\software\\microsoft\\windowsx\\currentversion\\uninstall\\Foo Tools", false,
       u"windowsx\\currentversion\\uninstall\\Foo Tools"},
      // The installer's own keys, before the general installer rule.
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\products\\"
       u"00ab\\ : c:\\foo\\foo.exe",
       false, u"c:\\foo\\foo.exe"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\installer\\userdata\\s-1-5-18\\products\\"
       u"00ab",
       true, u""},
      {u"hkey_local_machine\\software\\microsoft\\windows\\installer\\FooProduct\\ : FooValue", false, u"FooValue"},
      // Run keys, and the longer stems whose rules come after.
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\RunOnce\\ : FooSetup", false, u"FooSetup"},
      {u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\ : FooTray", false, u"FooTray"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths\\foo.exe", false, u"foo.exe"},
      // The longer state-repository prefix answers before the shorter one that drops the rest.
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\"
       u"protocol\\index\\name\\foo-protocol",
       false, u"foo-protocol"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\appmodel\\staterepository\\cache\\"
       u"package\\data\\Foo.Package_1.0",
       true, u""},
      // File associations split by length, and autoplay handlers.
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\fileexts\\.foo\\ : FooApp.1",
       false, u"FooApp"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\fileexts\\.foo\\"
       u"openwithprogids\\a\\b\\c\\d\\e\\f\\g\\ : FooApp",
       false, u"FooApp"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\autoplayhandlers\\handlers\\"
       u"FooPlayHandler\\ : FooAction",
       false, u"FooAction"},
      // The "windows nt" family and the rules of the bare "windows" stem.
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\image file execution options\\foo.exe",
       false, u"foo.exe"},
      {u"hkey_local_machine\\software\\microsoft\\windows nt\\currentversion\\appcompatflags\\"
       u"compatibility assistant\\store\\ : c:\\foo\\foo.exe",
       false, u"c:\\foo\\foo.exe"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\shell\\associations\\urlassociations\\foo\\userchoice\\"
       u"FooHandler",
       false, u"FooHandler"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\windows error reporting\\LocalDumps\\ : foo.exe", false,
       u"foo.exe"},
      // Services: the state of background activity before the services themselves.
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\bam\\state\\usersettings\\s-1-5-21\\ : \\device\\"
       u"harddiskvolume3\\foo\\foo.exe",
       false, u"foo\\foo.exe"},
      {u"hkey_local_machine\\system\\currentcontrolset\\services\\FooService", false, u"Foo"},
      {u"hkey_local_machine\\system\\currentcontrolset\\servicesx\\FooService", false,
       u"hkey_local_machine\\system\\currentcontrolset\\servicesx\\FooService"},
      // Classes.
      {u"hkey_classes_root\\mime\\database\\content type\\application/x-foo", false, u"x-foo"},
      {u"hkey_classes_root\\software\\clients\\FooMail", false, u"FooMail"},
      {u"hkey_classes_root\\applications\\foo.exe", false, u"foo.exe"},
      {u"hkey_classes_root\\*\\shellex\\contextmenuhandlers\\FooShellExtension", false, u"FooShellExtension"},
      {u"hkey_classes_root\\typelib\\{12345678-1234-1234-1234-123456789012}", true, u""},
      {u"hkey_classes_root_\\typelib\\{12345678-1234-1234-1234-123456789012}", false,
       u"hkey_classes_root_\\typelib\\{12345678-1234-1234-1234-123456789012}"},
      // What is left for the machine, and what names no program.
      {u"hkey_local_machine\\software\\FooSoft\\Foo", false, u"FooSoft\\Foo"},
      {u"hkey_local_machine\\control panel\\notifyiconsettings\\123456789", true, u""},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\internet settings\\zonemap\\foo", true, u""},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\authentication\\logonui\\"
       u"Foo.Package_1.0_x64__8wekyb3d8bbwe",
       true, u""},
      {u"hkey_users\\s-1-5-21-1\\software\\microsoft\\windows\\currentversion\\capabilityaccessmanager\\"
       u"consentstore\\webcam\\nonpackaged\\c:#foo#foo.exe",
       false, u"nonpackaged\\c:#foo#foo.exe"},
  });
}

// Rows whose marker the text could only hold earlier than where the search began.
TEST_F(ProfilePathReductionTest, MarkersFoundWhereTheTextHoldsThem) {
  // Each marker here stands right at the end of its rule's prefix or close to it, so a search that
  // starts too far along would miss it. In the `Run` row the separator follows the key at once,
  // and `FooTray` must still be found. `StartuptNotiFoo` also loses its leading `StartuptNoti`.
  // The class index row keeps the backslash before `FooPkg_1.0_x64`, so a result can begin with
  // one.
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

// Markers inside the path are found in any case, the first of several kinds
// by its rank rather than its place, and only from where each rule looks.
TEST_F(ProfilePathReductionTest, MarkersInAnyCaseAndRank) {
  // Two rows show the rank. With `copyhookhandlers` first in the path and `contextmenuhandlers` or
  // `DRAGDROPHANDLERS` after it, the later marker decides and the name below it is returned. A
  // marker one letter short behaves differently by kind: `contextmenuhandler` gives an empty text
  // that still counts as named, while `copyhookhandle` gives back the whole path. Below the
  // uninstall key a part in braces spoils the name at either level, before `Foo` or after `Foo
  // Tools`.
  ExpectReductions({
      {u"hkey_classes_root\\*\\shellex\\CONTEXTMENUHANDLERS\\FooShellExtension", false, u"FooShellExtension"},
      {u"hkey_classes_root\\directory\\shellex\\DragDropHandlers\\FooDropHandler", false, u"FooDropHandler"},
      {u"hkey_classes_root\\directory\\shellex\\CopyHookHandlers\\FooCopyHook", false, u"FooCopyHook"},
      {u"hkey_classes_root\\directory\\shellex\\copyhookhandlers\\x\\contextmenuhandlers\\FooFirst", false,
       u"FooFirst"},
      {u"hkey_classes_root\\directory\\shellex\\copyhookhandlers\\x\\DRAGDROPHANDLERS\\FooDrop", false, u"FooDrop"},
      {u"hkey_classes_root\\directory\\shellex\\contextmenuhandler", false, u""},
      {u"hkey_classes_root\\directory\\shellex\\copyhookhandle", false,
       u"hkey_classes_root\\directory\\shellex\\copyhookhandle"},
      {u"hkey_classes_root\\.foo\\OpenWithProgids\\FooApp.Document\\ :", false, u"FooApp.Document"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\Installer\\UserData\\s-1-5-18\\"
       u"Components\\00ab\\ : C:\\Foo\\Foo.exe",
       false, u"C:\\Foo\\Foo.exe"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\Foo Tools\\{1234}", true, u""},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\{1234}\\Foo", true, u""},
      {u"c:\\ProgramData\\Microsoft\\Windows\\Start Menu\\PROGRAMS\\Foo\\Foo.lnk", false, u"Foo\\Foo.lnk"},
      {u"c:\\ProgramData\\Microsoft\\Windows\\Desktop\\Foo.lnk", false, u"Foo.lnk"},
      {u"c:\\windows\\installer\\{ABCD-1234}\\", false, u""},
      {u"c:\\windows\\prefetch\\FOO.Exe-D8414F97.pf", false, u"FOO.Exe"},
  });
}

// The value separator and the package repository's key are found wherever a
// backslash begins them, in any case; the repository counts only inside what
// is left of the key once a value that names nothing is cut off.
TEST_F(ProfilePathReductionTest, ValueSeparatorAndPackageRepository) {
  // These rows go to the other reducer, passed as the second argument. The value `1234` names
  // nothing, so `Foo\PackageRepository\Bar` with it yields no program, but with the value directly
  // on `PackageRepository` the text is kept from `Foo` on. In the fourth row `\PackageRepository\`
  // stands in the value's name rather than in the key, and does not rescue the path. `FooValue` is
  // a usable name, so its row keeps both key and value.
  ExpectReductions(
      {
          {u"hkey_classes_root\\local settings\\software\\microsoft\\windows\\currentversion\\appmodel\\"
           u"PACKAGEREPOSITORY\\packages\\Foo.Bar_1.0.0.0_x64__8wekyb3d8bbwe",
           false, u"Foo.Bar_1.0.0.0_x64__8wekyb3d8bbwe"},
          {u"hkey_local_machine\\software\\Foo\\PackageRepository\\ : 1234", false,
           u"Foo\\PackageRepository\\ : 1234"},
          {u"hkey_local_machine\\software\\Foo\\PackageRepository\\Bar\\ : 1234", true, u""},
          {u"hkey_local_machine\\software\\Foo\\Bar\\ : \\PackageRepository\\x", true, u""},
          {u"hkey_local_machine\\software\\Foo\\Bar\\ : FooValue", false, u"Foo\\Bar\\ : FooValue"},
          {u"hkey_local_machine\\software\\Foo\\Bar\\  : FooValue", false, u"Foo\\Bar\\  : FooValue"},
      },
      ReduceUserProfilePathOfNoPackage);
}

// The function answers true for a path outside the browsers' own data, so the false answers below
// are the ones that recognize it.
TEST(BrowserProfileDataTest, BrowsersOwnDataIsInside) {
  EXPECT_FALSE(IsOutsideBrowserProfileData(u"c:\\users\\x\\appdata\\local\\google\\chrome\\user data\\default"));
  // The same kind of folder for another browser, written in mixed case, which must not matter.
  EXPECT_FALSE(IsOutsideBrowserProfileData(u"c:\\users\\x\\appdata\\local\\Microsoft\\Edge\\User Data\\Default"));
  // This file lies on the desktop, in no browser folder at all. Its name, with `_url_` after the
  // `.exe`, still makes it count as browser data.
  EXPECT_FALSE(IsOutsideBrowserProfileData(u"c:\\users\\x\\desktop\\foo.exe_url_abc"));
  // An ordinary program path is the counterpart that keeps the function from answering false to
  // everything.
  EXPECT_TRUE(IsOutsideBrowserProfileData(u"c:\\program files\\app\\app.exe"));
}

}  // namespace
