// The deletion primitives: the removability test, both registry views and
// the WOW6432Node twins, both file-system views, the statistics, the rows for
// what stays, and the checked door on every road.
#include "ReviewFixture.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "removal/deletion/RegistryTwins.h"

namespace {

using platform::RegRoot;
using platform::RegView;

// The tests call the model's deletion methods directly and judge them by what is left on the fake
// machine, by the statistics, and by the rows collected for the two scripts, `bat` and `reg`.
class DeletionPrimitivesTest : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    m.fs.AddFolder(u"C:\\ProgramData");
    model.InitAsUninstall();
    // Sends the output and the errors of a batch command to nul.
    model.FBatErrorHandler = u" >nul 2>nul";
  }
  // Looks only below HKEY_LOCAL_MACHINE. Any status other than Ok, a denied access included,
  // counts as not there.
  bool KeyThere(TextView path, RegView view) {
    return m.reg.KeyExists(RegRoot::LocalMachine, path, view) == platform::Status::Ok;
  }
  std::vector<Text> Fails(const TStringList& list) { return list.Strings(); }
};

// Needs no fixture, since the twins are worked out from the key's text alone.
TEST(RegistryTwins, EachRuleGivesItsTwin) {
  struct Case {
    TextView key;
    // The order counts. For `hkey_classes_root\software\x\` two rules apply, and the twin with the
    // node after `software` comes before the one with it directly after the root.
    std::vector<Text> twins;
  } cases[] = {
      {u"hkey_local_machine\\software\\wow6432node\\acme\\", {u"hkey_local_machine\\software\\acme\\"}},
      {u"hkey_local_machine\\software\\acme\\", {u"hkey_local_machine\\software\\wow6432node\\acme\\"}},
      {u"hkey_current_user\\Software\\Acme\\", {u"hkey_current_user\\software\\wow6432node\\Acme\\"}},
      {u"hkey_classes_root\\acme.file\\", {u"hkey_classes_root\\wow6432node\\acme.file\\"}},
      {u"hkey_classes_root\\wow6432node\\clsid\\x\\", {u"hkey_classes_root\\clsid\\x\\"}},
      {u"hkey_classes_root\\software\\x\\",
       {u"hkey_classes_root\\software\\wow6432node\\x\\", u"hkey_classes_root\\wow6432node\\software\\x\\"}},
      {u"hkey_local_machine\\system\\acme\\", {}},
  };
  // The third case shows that only the part up to the insertion is lower-cased: `Software` changes
  // and `Acme` keeps its case. Keys outside the covered branches, such as `system`, have no twin.
  for (const Case& c : cases) EXPECT_EQ(RegistryTwinKeys(c.key), c.twins) << TextToUtf8(c.key);
}

TEST_F(DeletionPrimitivesTest, KeysGoInBothViewsAndUnderTheirTwins) {
  // The same key is placed in both views, the 64-bit one with a subkey, so the deletion has to
  // handle each view and a key that is not empty.
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Acme\\Sub", RegView::Key64);
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Acme", RegView::Key32);
  m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE\\Keep", RegView::Key64);
  EXPECT_TRUE(model.DoDeleteKeyAndTwins(u"hkey_local_machine\\software\\acme\\"));
  EXPECT_FALSE(KeyThere(u"SOFTWARE\\Acme", RegView::Key64));
  EXPECT_FALSE(KeyThere(u"SOFTWARE\\Acme", RegView::Key32));
  EXPECT_TRUE(KeyThere(u"SOFTWARE\\Keep", RegView::Key64));
  // Counted per key and not per view: one for the key with its two views and one for its
  // WOW6432Node twin.
  EXPECT_EQ(model.FStats_REG_Del, 2);
  EXPECT_EQ(model.FStats_REG_Fail->Count(), 0);

  // Never there: deleted once per attempt.
  EXPECT_TRUE(model.DoDeleteKey(u"hkey_local_machine\\software\\nothing\\"));
  EXPECT_EQ(model.FStats_REG_Del, 3);

  // No root, or nothing below it: no attempt, no statistic.
  EXPECT_FALSE(model.DoDeleteKey(u"hkey_foo\\x\\"));
  EXPECT_FALSE(model.DoDeleteKey(u"hkey_local_machine\\"));
  // The checked door: a key every program shares is never deleted.
  EXPECT_FALSE(model.DoDeleteKey(u"hkey_local_machine\\software\\microsoft\\windows\\"));
  EXPECT_EQ(model.FStats_REG_Del, 3);
  EXPECT_EQ(model.FStats_REG_Fail->Count(), 0);
}

TEST_F(DeletionPrimitivesTest, AKeyThatStaysIsListedAndAlwaysGetsItsRow) {
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Locked\\Inner", RegView::Key64);
  // Only the inner key is locked, but that is enough to keep its parent from going. The failure is
  // recorded under the key that was asked for, not under the inner one.
  m.reg.DenyAccess(RegRoot::CurrentUser, u"Software\\Locked\\Inner", RegView::Key64);
  TStringList bat, reg;
  model.Uninstall_PostProcess_Delete_Key(u"hkey_current_user\\software\\locked\\", bat, reg);
  EXPECT_EQ(Fails(*model.FStats_REG_Fail), std::vector<Text>{u"hkey_current_user\\software\\locked\\"});
  // In a .reg file a minus sign inside the brackets deletes the whole key. The trailing backslash
  // of the item is dropped for it.
  EXPECT_EQ(reg.Strings(), std::vector<Text>{u"[-hkey_current_user\\software\\locked]"});
  // Deleted now: the row is still written.
  reg.Clear();
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Gone", RegView::Key64);
  model.Uninstall_PostProcess_Delete_Key(u"hkey_current_user\\software\\gone\\", bat, reg);
  EXPECT_EQ(reg.Strings(), std::vector<Text>{u"[-hkey_current_user\\software\\gone]"});
  // A value item is no key.
  reg.Clear();
  model.Uninstall_PostProcess_Delete_Key(u"hkey_current_user\\software\\gone\\ : v", bat, reg);
  EXPECT_EQ(reg.Count(), 0);
  EXPECT_EQ(bat.Count(), 0);
}

TEST_F(DeletionPrimitivesTest, ValuesGoWithTheirTwinsAndOnlyValuesThatStayGetRows) {
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Acme", RegView::Key64);
  // An empty name is the key's default value, which an item addresses as `@`. The named value
  // `Keep` shows that the key and its other values are left alone.
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Acme", platform::RegValue::Sz(u"", u"default"));
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Acme", platform::RegValue::Sz(u"Keep", u"x"));
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Acme", RegView::Key64);
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Acme", platform::RegValue::Sz(u"", u"twin"));
  TStringList bat, reg;
  model.DeleteEntryOrScript(u"hkey_current_user\\software\\acme\\ : @", bat, reg);
  platform::RegValue value;
  EXPECT_EQ(m.reg.ReadValue(RegRoot::CurrentUser, u"Software\\Acme", RegView::Key64, u"", value),
            platform::Status::NotFound);
  EXPECT_EQ(m.reg.ReadValue(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Acme", RegView::Key64, u"", value),
            platform::Status::NotFound);
  EXPECT_EQ(m.reg.ReadValue(RegRoot::CurrentUser, u"Software\\Acme", RegView::Key64, u"Keep", value),
            platform::Status::Ok);
  EXPECT_EQ(reg.Count(), 0);
  // One for the value and one for its twin under Wow6432Node.
  EXPECT_EQ(model.FStats_REG_Del, 2);

  // A value that stays in every view gets its rows.
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Held", RegView::Key64);
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Held", platform::RegValue::Sz(u"v", u"x"));
  // Both the key and its twin are locked, so neither copy of the value can be deleted and the
  // failure list gets two entries.
  m.reg.DenyAccess(RegRoot::CurrentUser, u"Software\\Held", RegView::Key64);
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Held", RegView::Key64);
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Held", platform::RegValue::Sz(u"v", u"x"));
  m.reg.DenyAccess(RegRoot::CurrentUser, u"Software\\Wow6432Node\\Held", RegView::Key64);
  model.DeleteEntryOrScript(u"hkey_current_user\\software\\held\\ : v", bat, reg);
  // The rows name only the requested key, although two deletions failed. The first row opens the
  // section after an empty line, and `"v"=-` is the .reg form for deleting one value.
  EXPECT_EQ(reg.Strings(), (std::vector<Text>{u"\r\n[hkey_current_user\\software\\held]", u"\"v\"=-"}));
  EXPECT_EQ(model.FStats_REG_Fail->Count(), 2);
}

TEST_F(DeletionPrimitivesTest, FilesGoOrStayListedWithTheirRows) {
  m.fs.AddFile(u"C:\\Old\\App\\a.txt", "a");
  // This file and the `.bak` neighbour catch a deletion that matches by file name or by the
  // beginning of the path instead of the exact path.
  m.fs.AddFile(u"C:\\Old\\App\\Sub\\a.txt", "same name below");
  m.fs.AddFile(u"C:\\Old\\App\\a.txt.bak", "neighbour");
  TStringList bat;
  model.DeleteFileOrScript(u"C:\\Old\\App\\a.txt", bat);
  EXPECT_FALSE(m.fs.FileExists(u"C:\\Old\\App\\a.txt"));
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Old\\App\\Sub\\a.txt"));
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Old\\App\\a.txt.bak"));
  EXPECT_EQ(model.FStats_FS_Del, 1);
  EXPECT_EQ(bat.Count(), 0);

  // Missing: nothing at all.
  model.DeleteFileOrScript(u"C:\\Old\\App\\missing.txt", bat);
  EXPECT_EQ(model.FStats_FS_Del, 1);
  EXPECT_EQ(model.FStats_FS_Fail->Count(), 0);
  EXPECT_EQ(bat.Count(), 0);

  // In use: listed, and its rows added.
  m.fs.AddFile(u"C:\\Old\\App\\held.dll", "x");
  // Stands for a file in use. It cannot be deleted now, so it is put on the failure list and its
  // five rows are left to the script.
  m.fs.DenyReading(u"C:\\Old\\App\\held.dll");
  model.DeleteFileOrScript(u"C:\\Old\\App\\held.dll", bat);
  EXPECT_EQ(Fails(*model.FStats_FS_Fail), std::vector<Text>{u"C:\\Old\\App\\held.dll"});
  EXPECT_EQ(bat.Count(), 5);

  // Can't tell is present: a file on a lost share keeps its entry; no rows, as
  // nobody can tell who could change where its path leads.
  m.fs.AddFile(u"C:\\Lost\\App\\x.txt", "x");
  m.fs.Disconnect(u"C:\\Lost");
  model.DeleteFileOrScript(u"C:\\Lost\\App\\x.txt", bat);
  // The held file and the unreachable one. The row count stays at 5, since the second adds none.
  EXPECT_EQ(model.FStats_FS_Fail->Count(), 2);
  EXPECT_EQ(bat.Count(), 5);
}

TEST_F(DeletionPrimitivesTest, FoldersAlwaysGetRowsAndTheirLinksTargetsStay) {
  m.fs.AddFile(u"C:\\Old\\App\\Sub\\a.txt", "a");
  m.fs.AddFile(u"C:\\Target\\keep.txt", "keep");
  // Deleting the folder must remove this link as a link. Following it would empty C:\Target.
  m.fs.AddJunction(u"C:\\Old\\App\\Link", u"C:\\Target");
  // Begins with the same characters as the deleted folder, so comparing paths without their
  // trailing backslash would take it along.
  m.fs.AddFolder(u"C:\\Old\\AppData");
  TStringList bat;
  model.DeleteDirOrScript(u"C:\\Old\\App\\", bat);
  EXPECT_FALSE(m.fs.DirectoryExists(u"C:\\Old\\App"));
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Target\\keep.txt"));
  EXPECT_TRUE(m.fs.DirectoryExists(u"C:\\Old\\AppData"));
  // The whole tree counts as one deletion, whatever it contained.
  EXPECT_EQ(model.FStats_FS_Del, 1);
  EXPECT_EQ(bat.Count(), 5) << "a deleted folder still gets its rows";
  EXPECT_TRUE(model.PruneBatRows(bat));

  // Deleting through a link reaches the target: the door checks where the path really leads.
  m.fs.AddFolder(u"C:\\Old\\Other");
  m.fs.AddJunction(u"C:\\Old\\Other\\ToWindows", u"C:\\Windows");
  m.fs.AddFile(u"C:\\Windows\\System32\\kernel32.dll", "x");
  // The text of this path names no system folder. It is refused only because the link in the
  // middle leads to C:\Windows.
  EXPECT_FALSE(model.DoDeleteFD(u"C:\\Old\\Other\\ToWindows\\System32\\"));
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Windows\\System32\\kernel32.dll"));
  // Nor do rows that the script would carry through the link.
  TStringList through;
  model.Batch_Delete_Dir(u"C:\\Old\\Other\\ToWindows\\System32\\", through);
  model.Batch_Delete_File(u"C:\\Old\\Other\\ToWindows\\System32\\kernel32.dll", through);
  EXPECT_EQ(through.Count(), 0);
  // Removing the folder that holds the link is allowed: the link goes with it, and what it points
  // to must remain.
  model.DeleteDirOrScript(u"C:\\Old\\Other\\", bat);
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Windows\\System32\\kernel32.dll"));
  EXPECT_FALSE(m.fs.DirectoryExists(u"C:\\Old\\Other"));
}

TEST_F(DeletionPrimitivesTest, EveryRoadIsRefusedTheSameUnsafePaths) {
  m.fs.AddFile(u"C:\\Windows\\win.ini", "x");
  m.fs.AddFolder(u"C:\\Program Files\\Common Files\\Shared");
  // Besides the plain paths, the list has other spellings of the same file: a trailing dot,
  // forward slashes, the `\\?\` prefix and a detour through `..`. Comparing raw text would let
  // these through.
  for (TextView path : {u"C:\\Windows\\", u"C:\\Windows\\win.ini", u"C:\\Program Files\\", u"c:\\windows.\\win.ini",
                        u"C:/Windows/win.ini", u"\\\\?\\C:\\Windows\\win.ini", u"C:\\Old\\..\\Windows\\win.ini"}) {
    SCOPED_TRACE(TextToUtf8(path));
    TStringList bat;
    // The result reads opposite to the name: false means that the path is refused, and true that
    // it may be removed.
    EXPECT_FALSE(model.CannotBeRemoved(path));
    EXPECT_FALSE(model.DoDeleteFDBothViews(path));
    model.DeleteFileOrScript(path, bat);
    model.DeleteDirOrScript(path, bat);
    EXPECT_EQ(bat.Count(), 0);
  }
  EXPECT_TRUE(m.fs.FileExists(u"C:\\Windows\\win.ini"));
  // A refusal is neither a deletion nor a failure, so both statistics stay at zero.
  EXPECT_EQ(model.FStats_FS_Del + model.FStats_FS_Fail->Count(), 0);
}

TEST_F(DeletionPrimitivesTest, TheEditedListGuardsThreeLevelsBelowWhatItShowed) {
  host.memo = u"c:\\acme\\\r\n";
  // Records the state of the list as it was shown, so this has to come after the memo is filled.
  model.InitMemDataStateHash();
  for (TextView path : {u"c:\\acme\\", u"c:\\acme\\a\\b\\c.txt", u"c:\\acme\\a\\b\\c\\d.txt"})
    EXPECT_TRUE(model.CannotBeRemoved(path)) << TextToUtf8(path);
  // Once the list counts as edited, a shown item and what lies up to three levels below it are
  // refused. `a\b\c.txt` is three levels below `c:\acme\`, while `a\b\c\d.txt` is four and stays
  // removable.
  model.FMemDataModified = true;
  EXPECT_FALSE(model.CannotBeRemoved(u"c:\\acme\\"));
  EXPECT_FALSE(model.CannotBeRemoved(u"c:\\acme\\a\\b\\c.txt"));
  EXPECT_TRUE(model.CannotBeRemoved(u"c:\\acme\\a\\b\\c\\d.txt"));

  // Refused whatever the list: too short, UNC, relative, no registry root.
  for (TextView path : {u"c:\\a", u"\\\\server\\share\\x\\", u"acme\\x.txt", u"hkey-local_machine\\software\\x\\"})
    EXPECT_FALSE(model.CannotBeRemoved(path)) << TextToUtf8(path);
}

}  // namespace
