// Pass 1: the per-executable keys and values of the programs in the list.
#include "CleanupFixture.h"

namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;

constexpr TextView kAppPaths = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
// Values under this key are named by the full path of a program, unlike App Paths, where a subkey
// carries the file name alone.
constexpr TextView kAppSwitched = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\AppSwitched";

class ExeRegistrationsPass : public CleanupTest {
 protected:
  // The target goes into the key's unnamed default value. The pass is expected to compare it with
  // the listed path, so a test chooses through it whose registration the key is.
  void AppPath(TextView exeName, TextView target, RegView view = RegView::Key64) {
    m.reg.CreateKey(RegRoot::LocalMachine, kAppPaths, view);
    m.reg.SetValue(RegRoot::LocalMachine, Text(kAppPaths) + u"\\" + Text(exeName), RegValue::Sz(u"", Text(target)),
                   view);
  }
  bool AppPathThere(TextView exeName, RegView view = RegView::Key64) {
    return KeyThere(RegRoot::LocalMachine, Text(kAppPaths) + u"\\" + Text(exeName), view);
  }
};

TEST_F(ExeRegistrationsPass, RemovesTheProgramsKeysAndValuesWithTheirRows) {
  AppPath(u"acme.exe", u"C:\\Program Files\\Acme\\acme.exe");
  AppPath(u"acme.exe", u"C:\\Program Files\\Acme\\acme.exe", RegView::Key32);
  m.reg.SetValue(RegRoot::LocalMachine, kAppSwitched, RegValue::Dword(u"C:\\Program Files\\Acme\\acme.exe", 1));
  m.reg.SetValue(RegRoot::LocalMachine, kAppSwitched, RegValue::Dword(u"C:\\Other\\other.exe", 1));
  Memo({u"Software: Acme", u"Main executable: C:\\Program Files\\Acme\\acme.exe", u"",
        u"C:\\Program Files\\Acme\\acme.exe", u"C:\\Program Files\\Acme\\"});
  Uninstall_PostProcess_ExeFileRegEntries(run);

  EXPECT_FALSE(AppPathThere(u"acme.exe"));
  EXPECT_FALSE(AppPathThere(u"acme.exe", RegView::Key32));
  EXPECT_FALSE(ValueThere(RegRoot::LocalMachine, kAppSwitched, u"C:\\Program Files\\Acme\\acme.exe"));
  EXPECT_TRUE(ValueThere(RegRoot::LocalMachine, kAppSwitched, u"C:\\Other\\other.exe"));
  // Named on two lines, handled once: one row for each of the two locations present.
  EXPECT_EQ(RowsWith(model.FRegFile, u"App Paths\\acme.exe]").size(), 2u);
  // In a .reg file "name"=- deletes a value and backslashes inside the name are doubled, hence
  // four in this literal for each one in the path.
  EXPECT_EQ(RowsWith(model.FRegFile, u"\"C:\\\\Program Files\\\\Acme\\\\acme.exe\"=-").size(), 1u);
}

TEST_F(ExeRegistrationsPass, KeepsTheRegistrationOfAnotherInstallationOfTheSameName) {
  // A program that bundles its own python.exe: the machine's registration stays.
  AppPath(u"python.exe", u"C:\\Python39\\python.exe");
  // The target is stored in quotes and the list names it without them; the two must still count as
  // the same path, or the key would stay.
  AppPath(u"acmetool.exe", u"\"C:\\Program Files\\Acme\\acmetool.exe\"");
  Memo({u"C:\\Program Files\\Acme\\runtime\\python.exe", u"C:\\Program Files\\Acme\\acmetool.exe"});
  Uninstall_PostProcess_ExeFileRegEntries(run);
  EXPECT_TRUE(AppPathThere(u"python.exe"));
  // A kept key must leave no row either, since an imported row would remove it later.
  EXPECT_TRUE(RowsWith(model.FRegFile, u"python.exe").empty());
  EXPECT_FALSE(AppPathThere(u"acmetool.exe"));
}

TEST_F(ExeRegistrationsPass, TakesOnlyProgramPathsOfItemAndPathHeaderLines) {
  AppPath(u"ab.exe", u"C:\\Program Files\\Acme\\ab.exe");
  AppPath(u"notepad.exe", u"C:\\Windows\\notepad.exe");
  AppPath(u"evil.exe", u"D:\\Tools\\evil.exe");
  AppPath(u"odd.exe", u"C:\\Program Files\\Acme%\\odd.exe");
  m.reg.SetValue(RegRoot::LocalMachine, kAppSwitched, RegValue::Dword(u"C:\\Program Files\\Acme\\ab.exe", 1));
  m.reg.SetValue(RegRoot::LocalMachine, kAppSwitched, RegValue::Dword(u"D:\\Tools\\evil.exe", 1));
  m.reg.SetValue(RegRoot::LocalMachine, kAppSwitched,
                 RegValue::Dword(u"C:\\Program Files\\Acme\\unins000.exe", 1));
  // evil.exe stands only in the name and publisher lines, while unins000.exe stands only in a
  // quoted command line with a switch after it.
  Memo({u"Software: Tool D:\\Tools\\evil.exe", u"Publisher: D:\\Tools\\evil.exe", u"C:\\Program Files\\Acme\\ab.exe",
        u"C:\\Windows\\notepad.exe", u"C:\\Program Files\\Acme%\\odd.exe",
        u"Uninstaller: \"C:\\Program Files\\Acme\\unins000.exe\" /S"});
  Uninstall_PostProcess_ExeFileRegEntries(run);
  // Too short a name: no keys, but its values go.
  EXPECT_TRUE(AppPathThere(u"ab.exe"));
  EXPECT_FALSE(ValueThere(RegRoot::LocalMachine, kAppSwitched, u"C:\\Program Files\\Acme\\ab.exe"));
  // Listed as an item with a matching target, but kept because it lies in the Windows folder;
  // odd.exe is kept for the "%" in its path.
  EXPECT_TRUE(AppPathThere(u"notepad.exe"));
  EXPECT_TRUE(AppPathThere(u"odd.exe"));
  // The name and publisher lines are the entry's own texts, never data.
  EXPECT_TRUE(AppPathThere(u"evil.exe"));
  EXPECT_TRUE(ValueThere(RegRoot::LocalMachine, kAppSwitched, u"D:\\Tools\\evil.exe"));
  // A command line gives its program.
  EXPECT_FALSE(ValueThere(RegRoot::LocalMachine, kAppSwitched, u"C:\\Program Files\\Acme\\unins000.exe"));
}

}  // namespace
