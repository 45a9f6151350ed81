// The data list's block format, character for character, and what adding a
// program does to the dialog's lists and sums.
#include "ReviewFixture.h"

#include "foundation/paths/PathElements.h"

namespace {

using platform::RegRoot;

// The tests share one pattern: build a program on the fake machine, put the model into removal or
// info mode, add the program, then read the dialog's text from `host.memo` and the sums from the
// model.
class DataListBlock : public ReviewTest {
 protected:
  // A program with a folder, a file and a key of its own.
  std::shared_ptr<TApp> MakeZentrivo(TextView publisher) {
    m.fs.AddFile(u"C:\\Tools\\Zentrivo\\zentrivo.ini", "x");
    m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Zentrivo");
    auto app = MakeApp(u"Zentrivo", publisher);
    // The paths are passed in lower case on purpose. The list shows them in the case they have on
    // the machine, so `c:\tools\zentrivo\` appears as `C:\Tools\Zentrivo\`.
    app->AddData(u"c:\\tools\\zentrivo\\", TPathType::ptDir, u"test", true);
    app->AddData(u"HKEY_CURRENT_USER\\Software\\Zentrivo\\", TPathType::ptRegKey, u"test", true);
    app->SetMainAppDir(u"c:\\tools\\zentrivo\\", u"test", true);
    return app;
  }
};

TEST_F(DataListBlock, RemovalModeBlockCharacterForCharacter) {
  // A publisher of a single character is too short to be shown, hence "(unknown)" in the expected
  // block.
  auto app = MakeZentrivo(u"K");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  // The total of 2 is the folder plus the key. The file inside the folder is not counted
  // separately, because only the folder was added as data.
  EXPECT_EQ(host.memo,
            u"Software: Zentrivo\r\n"
            u"Publisher: (unknown)\r\n"
            u"Installation directory: C:\\Tools\\Zentrivo\\\r\n"
            u"Main executable: (none)\r\n"
            u"Main shortcut: (none)\r\n"
            u"Uninstaller: (none)\r\n"
            u"Uninstaller registry key: (none)\r\n"
            u"\r\n"
            u"Found a total of 2 pieces of data relating to this software. 1 files or folders, and 1 registry keys "
            u"or entries.\r\n"
            u"\r\n"
            u"Software's files and folders: \r\n"
            u"\r\n"
            u"C:\\Tools\\Zentrivo\\\r\n"
            u"\r\n"
            u"Software's registry data: \r\n"
            u"\r\n"
            u"HKEY_CURRENT_USER\\Software\\Zentrivo\\\r\n"
            u"\r\n"
            u"\r\n");
}

TEST_F(DataListBlock, InfoModeAddsTheVersionLineAndADebuggerTheUninstallerExe) {
  auto app = MakeZentrivo(u"Korvanisoft");
  // The attached debugger inserts the "Uninstaller Exe" line at index 7, which pushes the registry
  // key line to index 8. The version line at index 2 comes from info mode.
  m.debugging.SetAttached(true);
  model.InitAsInfo();
  model.AddAppData(*app, lomNone);
  std::vector<Text> lines;
  TStringList split;
  split.SetText(host.memo);
  lines = split.Strings();
  // Guards the fixed indexes below against a block that came out too short.
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[1], u"Publisher: Korvanisoft");
  EXPECT_EQ(lines[2], u"Version: (unknown)");
  EXPECT_EQ(lines[7], u"Uninstaller Exe: (none)");
  EXPECT_EQ(lines[8], u"Uninstaller registry key: (none)");
  // lomNone lists nothing, yet the summary and the sums count the confirmed data.
  EXPECT_NE(host.memo.find(u"Found a total of 2 pieces"), Text::npos);
  EXPECT_NE(host.memo.find(u"Software's files and folders: \r\n\r\n(none)\r\n\r\nSoftware's registry data: \r\n\r\n"
                           u"(none)\r\n\r\n\r\n"),
            Text::npos);
  EXPECT_EQ(model.FAppSum_Dirs + model.FAppSum_Keys, 2);
}

// The cases sit on both sides of each limit. A text needs two characters, so "K" is unknown and
// "Ko" is shown; a path needs five, so `c:\a` gives "(none)" and `c:\ab` is shown.
TEST_F(DataListBlock, FormatsOfTheHeaderValuesAndSections) {
  model.InitAsInfo();
  struct Case {
    Text in, unknown, none;
  } cases[] = {
      {u"", u"(unknown)", u"(none)"},
      {u"K", u"(unknown)", u"(none)"},
      {u"Ko", u"Ko", u"(none)"},
      {u"c:\\a", u"c:\\a", u"(none)"},
      {u"c:\\ab", u"c:\\ab", PrettyPathCase(u"c:\\ab")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.TextOrUnknown(c.in), c.unknown) << TextToUtf8(c.in);
    EXPECT_EQ(model.PathOrNone(c.in), c.none) << TextToUtf8(c.in);
  }
  TStringList list;
  EXPECT_EQ(model.ListToText(nullptr), u"(none)");
  EXPECT_EQ(model.ListToText(&list), u"(none)");
  list.Add(u"c:\\tools\\zentrivo\\");
  list.Add(u"hkey_current_user\\software\\zentrivo\\ : @");
  // Line breaks stand only between items; none follows the last.
  EXPECT_EQ(model.ListToText(&list),
            PrettyPathCase(u"c:\\tools\\zentrivo\\") + u"\r\n" + PrettyPathCase(u"hkey_current_user\\software\\zentrivo\\ : @"));
}

TEST_F(DataListBlock, AProgramAddedTwiceChangesNothing) {
  auto app = MakeZentrivo(u"Korvanisoft");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  const Text memo = host.memo;
  // Kept from the first call so that the second can be shown to add no progress steps. The value
  // is 3 * 2 + 20 = 26 both times.
  const int32_t steps = model.FMaxPathIdx;
  model.AddAppData(*app, lomNormal);
  EXPECT_EQ(host.memo, memo);
  EXPECT_EQ(model.FMaxPathIdx, steps);
  EXPECT_EQ(model.FAppList.Count(), 1);
  EXPECT_EQ(model.FAppNamesRawVer.Count(), 1);
  EXPECT_EQ(model.FAppSum_Dirs, 1);
  EXPECT_EQ(steps, 3 * 2 + 20);
}

TEST_F(DataListBlock, OnlyTheFirstOfSeveralProgramsOffersItsFolderAndKey) {
  auto first = MakeZentrivo(u"Korvanisoft");
  auto second = MakeApp(u"Quillbox");
  auto third = MakeApp(u"Quill");
  model.InitAsUninstall();
  model.AddAppData(*first, lomNormal);
  // With a single program its folder and key are on offer. The second program empties the folder,
  // and the third must not bring one back.
  EXPECT_EQ(model.FOpenAppDir, first->MainAppDir());
  EXPECT_EQ(model.FOpenAppKey, first->UninstallKey());
  model.AddAppData(*second, lomNormal);
  EXPECT_TRUE(model.FOpenAppDir.empty());
  model.AddAppData(*third, lomNormal);
  EXPECT_TRUE(model.FOpenAppDir.empty());
  EXPECT_EQ(model.FAppList.Strings(), (std::vector<Text>{first->AppID(), second->AppID(), third->AppID()}));
  // Each block is followed by exactly two empty lines.
  EXPECT_NE(host.memo.find(u"\r\n\r\n\r\nSoftware: Quillbox\r\n"), Text::npos);
  EXPECT_EQ(host.memo.find(u"\r\n\r\n\r\n\r\nSoftware:"), Text::npos);
}

TEST_F(DataListBlock, ItemsDifferingOnlyInCaseAreListedOnce) {
  auto app = MakeZentrivo(u"Korvanisoft");
  app->AddPotData(u"C:\\TOOLS\\ZENTRIVO\\", TPathType::ptDir, u"test");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  // The line breaks at both ends make this match a whole line, so the "Installation directory:"
  // line, which ends in the same path, is not counted.
  const Text folder = u"\r\nC:\\Tools\\Zentrivo\\\r\n";
  const size_t at = host.memo.find(folder);
  ASSERT_NE(at, Text::npos);
  EXPECT_EQ(host.memo.find(folder, at + 1), Text::npos);
}

}  // namespace
