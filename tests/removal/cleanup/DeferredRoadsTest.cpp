// Every road a deletion takes, with links on the way and folders that an
// unelevated process can change: what is deleted now must be the item itself,
// and nothing is left to a later elevated or boot-time road whose path could be
// redirected meanwhile. Wine makes no junctions: this table is native only.
#include "CleanupFixture.h"
#include "removal/cleanup/WildcardRows.h"

namespace {

constexpr TextView kProfile = u"C:\\Users\\Bob";

class DeferredRoads : public CleanupTest {
 protected:
  void SetUp() override {
    CleanupTest::SetUp();
    m.fs.AddFile(u"C:\\Other\\App\\victim.dll", "other program");
    m.fs.AddFile(u"C:\\Other\\App\\Sub\\deep.txt", "other program");
    m.fs.AddFile(u"C:\\Old\\App\\held.dll", "x");
    m.fs.AddFile(u"C:\\Old\\App\\Sub\\x.txt", "x");
    m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Roaming\\Acme\\held.dll", "x");
    m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Roaming\\Acme\\Sub\\x.txt", "x");
    m.fs.AllowUnelevatedChanges(kProfile);
    // A junction the user made in a folder of the program's, into another program's folder.
    m.fs.AddJunction(u"C:\\Old\\App\\Link", u"C:\\Other\\App");
  }
};

TEST_F(DeferredRoads, OnlyTheItemItselfGoesAndNothingRedirectableIsLeftToLater) {
  struct Case {
    const char* what;
    TextView path;
    bool folder;
    bool deletedNow;  // the direct road
    bool deferred;    // rows (and the boot copy of them), the request at reboot
  } cases[] = {
      {"a file in an admin-only folder", u"C:\\Old\\App\\held.dll", false, true, true},
      {"a folder in an admin-only folder", u"C:\\Old\\App\\Sub\\", true, true, true},
      {"a file in the user's profile", u"C:\\Users\\Bob\\AppData\\Roaming\\Acme\\held.dll", false, true, false},
      {"a folder in the user's profile", u"C:\\Users\\Bob\\AppData\\Roaming\\Acme\\Sub\\", true, true, false},
      {"a file below a junction", u"C:\\Old\\App\\Link\\victim.dll", false, false, false},
      {"a folder below a junction", u"C:\\Old\\App\\Link\\Sub\\", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Text path(c.path);
    TStringList rows;
    if (c.folder)
      model.Batch_Delete_Dir(path, rows);
    else
      model.Batch_Delete_File(path, rows);
    EXPECT_EQ(!rows.Empty(), c.deferred);
    for (const Text& row : rows) EXPECT_FALSE(FastContainsText(u"takeown", row) && !c.deferred);

    m.removal.pendingAtReboot.clear();
    model.FStats_FS_Fail->Clear();
    model.FStats_FS_Fail->Add(path);
    Uninstall_PostProcess_DeleteAtReboot(run);
    EXPECT_EQ(!m.removal.pendingAtReboot.empty(), c.deferred);

    EXPECT_EQ(model.DoDeleteFD(path), c.deletedNow);
    EXPECT_EQ(FileThere(path), !c.deletedNow);
  }
  // The junction's target is another program's: all of it stays.
  EXPECT_TRUE(FileThere(u"C:\\Other\\App\\victim.dll"));
  EXPECT_TRUE(FileThere(u"C:\\Other\\App\\Sub\\deep.txt"));
}

TEST_F(DeferredRoads, TempPatternsInAUsersFolderAreListedAndDeletedNowNeverEnteringAJunction) {
  GLOB_TempDirs->Add(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\");
  m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\zorbatron.log", "x");
  m.fs.AddFile(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\Dumps\\zorbatron-1.dmp", "x");
  m.fs.AddFile(u"C:\\Windows\\System32\\zorbatron.dll", "system");
  m.fs.AddJunction(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\Trap", u"C:\\Windows\\System32");
  std::shared_ptr<TApp> app = Program(u"Zorbatron");
  (void)app->GetFuzzyNameSearchElems(false);
  Uninstall_PostProcess_TempDirs(run);
  EXPECT_FALSE(FileThere(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\zorbatron.log"));
  EXPECT_FALSE(FileThere(u"C:\\Users\\Bob\\AppData\\Local\\Temp\\Dumps\\zorbatron-1.dmp"));
  EXPECT_TRUE(FileThere(u"C:\\Windows\\System32\\zorbatron.dll"));
  // Rows only for the admin-only prefetch folder, and none walks sub-folders.
  for (const Text& row : model.FBatFile) {
    EXPECT_FALSE(FastContainsText(u"\\Temp\\", row)) << TextToUtf8(row);
    EXPECT_FALSE(FastContainsText(u" /S ", row)) << TextToUtf8(row);
  }
  EXPECT_FALSE(RowsWith(model.FBatFile, u"c:\\windows\\prefetch\\zorbatron*").empty());
  TStringList rows;
  EXPECT_FALSE(AddWildcardRow(model, u"C:\\Users\\Bob\\AppData\\Local\\Temp\\", u"acme", rows));
}

}  // namespace
