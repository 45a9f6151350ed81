// The paths a memo line names, the path list first shown and the fingerprint
// that tells an edited list from the one first shown.
#include "ReviewFixture.h"
#include "foundation/text/TextHash.h"

namespace {

// Checks how the removal dialog notices that a user has edited its memo. Lines naming a drive path
// or registry key are trimmed, lower-cased, sorted and counted once, then reduced to a fingerprint
// of count, length and hash. Shown records that fingerprint in FMemDataInitState for a starting
// memo, and EditedTo swaps in another memo and compares. InitMemDataStateHash must therefore run
// before any comparison, and it also builds FMemDataList, the list of paths first shown.
class EditDetectionTest : public ReviewTest {
 protected:
  // The memo as AddAppData would leave it, prepared for showing.
  void Shown(TextView memo) {
    model.InitAsUninstall();
    host.memo = Text(memo);
    // InitMemDataStateHash leaves a filled list as it is, so the list has to be empty here for it
    // to be built from this memo.
    model.FMemDataList.Clear();
    model.InitMemDataStateHash();
  }
  bool EditedTo(TextView memo) {
    host.memo = Text(memo);
    return model.MemDataStateHash() != model.FMemDataInitState;
  }
};

// Four different lines name a path: the installation directory, the folder, the program file and
// the key. The other lines have no part in the fingerprint.
const Text kMemo =
    u"Software: Zentrivo\r\n"
    u"Publisher: Korvanisoft\r\n"
    u"Installation directory: C:\\Tools\\Zentrivo\\\r\n"
    u"\r\n"
    u"Found a total of 3 pieces of data relating to this software.\r\n"
    u"C:\\Tools\\Zentrivo\\\r\n"
    u"C:\\Tools\\Zentrivo\\zentrivo.exe\r\n"
    u"HKEY_CURRENT_USER\\Software\\Zentrivo\\\r\n";

// The path starts at the drive letter or at the key root, whichever stands further left, so a
// drive path after a key stays part of the key text. A drive path loses its trailing blanks and
// the " /S" switch, while a key line keeps its " : Path" tail.
TEST_F(EditDetectionTest, ALineNamesTheDrivePathOrTheKeyThatComesFirst) {
  struct Case {
    TextView line, path;
  } cases[] = {
      {u"Main executable: C:\\Tools\\Foo\\foo.exe", u"C:\\Tools\\Foo\\foo.exe"},
      {u"  C:\\Tools\\Foo\\  ", u"C:\\Tools\\Foo\\"},
      {u"Software: Foo", u""},
      {u"", u""},
      {u":\\odd", u":\\odd"},
      {u"Uninstaller: C:\\Tools\\Foo\\unins.exe /S", u"C:\\Tools\\Foo\\unins.exe"},
      {u"hkey_local_machine\\Software\\Foo\\ : Path", u"hkey_local_machine\\Software\\Foo\\ : Path"},
      {u"Key: HKEY_CURRENT_USER\\Software\\Foo\\ : C:\\x", u"HKEY_CURRENT_USER\\Software\\Foo\\ : C:\\x"},
      {u"C:\\Foo\\HKEY_thing\\", u"C:\\Foo\\HKEY_thing\\"},
  };
  for (const Case& c : cases) EXPECT_EQ(TShowDataModel::ExtractMemoLinePath(c.line), c.path) << TextToUtf8(c.line);
}

TEST_F(EditDetectionTest, ThePathListHoldsEachPathWithAndWithoutATrailingBackslash) {
  // The two spellings of a.exe fall together after lower-casing, so three distinct paths give six
  // entries. A path that already ends in a backslash simply gets a second one.
  Shown(u"C:\\Foo\\\r\nC:\\Foo\\a.exe\r\nc:\\FOO\\a.exe\r\nSoftware: Foo\r\nHKEY_CURRENT_USER\\Software\\Foo\\\r\n");
  EXPECT_EQ(model.FMemDataList.Strings(),
            (std::vector<Text>{u"c:\\foo\\", u"c:\\foo\\\\", u"c:\\foo\\a.exe",
                               u"c:\\foo\\a.exe\\", u"hkey_current_user\\software\\foo\\",
                               u"hkey_current_user\\software\\foo\\\\"}));
  const std::vector<Text> before = model.FMemDataList.Strings();
  host.memo = u"C:\\Other\\\r\n";
  model.InitMemDataStateHash();
  EXPECT_EQ(model.FMemDataList.Strings(), before) << "built once per preparation";
}

TEST_F(EditDetectionTest, TheFingerprintCountsLengthAndHashOfTheSortedPathLines) {
  host.memo = u"Software: A\r\nC:\\A\\\r\n  HKEY_X\\ \r\nc:\\a\\\r\n";
  const Text joined = u"c:\\a\\|hkey_x\\|";
  const std::string hash = std::to_string(TextHash32(joined));
  EXPECT_EQ(model.MemDataStateHash(), u"2:14:" + Text(hash.begin(), hash.end()));
  // Without path lines the fingerprint is still a full text, with the hash of the empty text, and
  // so differs from the empty string of a model that is not yet prepared.
  host.memo = u"Software: A\r\n";
  const std::string empty = std::to_string(TextHash32(u""));
  EXPECT_EQ(model.MemDataStateHash(), u"0:0:" + Text(empty.begin(), empty.end()));
}

TEST_F(EditDetectionTest, OnlyChangesOfPathLinesCountAsEdits) {
  struct Case {
    const char* what;
    Text memo;
    bool edited;
  } cases[] = {
      {"unchanged", kMemo, false},
      {"path line deleted", Text(kMemo).erase(kMemo.find(u"C:\\Tools\\Zentrivo\\zentrivo.exe\r\n"), 33), true},
      {"path line added", kMemo + u"C:\\Tools\\Zentrivo\\extra.dat\r\n", true},
      {"path line changed", kMemo + u"C:\\Tools\\Zentrivo\\zentrivo.ex\r\n", true},
      {"lines reordered", u"HKEY_CURRENT_USER\\Software\\Zentrivo\\\r\n" + kMemo, false},
      {"case and blanks of a path line", kMemo + u"  c:\\TOOLS\\zentrivo\\  \r\n", false},
      {"path line repeated", kMemo + u"C:\\Tools\\Zentrivo\\\r\n", false},
      {"lines without a path edited", u"Software: Other\r\nPublisher: Else\r\n" + kMemo.substr(kMemo.find(u"Inst")),
       false},
      {"header line with a drive path changed", kMemo + u"Installation directory: C:\\Tools\\Zen\\\r\n", true},
  };
  // The memo is shown afresh for each case, so no case is compared with a state left by the one
  // before. Additions that repeat a known line in another place, case or spacing leave the
  // fingerprint alone.
  for (const Case& c : cases) {
    Shown(kMemo);
    EXPECT_EQ(EditedTo(c.memo), c.edited) << c.what;
  }
}

TEST_F(EditDetectionTest, PrepareShowRecordsTheMemoAsTheProgramsLeftIt) {
  model.InitAsUninstall();
  m.fs.AddFile(u"C:\\Tools\\Zentrivo\\zentrivo.ini", "x");
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Zentrivo");
  auto app = MakeApp(u"Zentrivo");
  app->AddData(u"c:\\tools\\zentrivo\\", TPathType::ptDir, u"test", true);
  app->AddData(u"HKEY_CURRENT_USER\\Software\\Zentrivo\\", TPathType::ptRegKey, u"test", true);
  app->SetMainAppDir(u"c:\\tools\\zentrivo\\", u"test", true);
  model.AddAppData(*app, lomNormal);
  model.PrepareShow();
  EXPECT_TRUE(model.FMemDataList.IndexOf(u"c:\\tools\\zentrivo\\") >= 0);
  EXPECT_EQ(model.FMemDataInitState, model.MemDataStateHash());
  // Whole lines are counted, not bare paths: the installation directory line and the folder line
  // name the same folder and still count as two.
  EXPECT_EQ(model.FMemDataInitState.substr(0, 2), u"3:") << "the installation directory, folder and key lines";
  // Starting over drops both the path list and the fingerprint, so nothing of the last showing can
  // be compared with the next memo.
  model.InitAsUninstall();
  EXPECT_TRUE(model.FMemDataList.Empty());
  EXPECT_TRUE(model.FMemDataInitState.empty());
}

}  // namespace
