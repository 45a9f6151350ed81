// What a program answers about its data, how items leave it, and its size.
#include "engine/model/ModelDataFixture.h"

namespace {

using platform::RegRoot;
using platform::RegValue;

// Exercises a program's own data: adding and removing folders, files and registry entries, asking
// whether a path belongs to it, and deriving counts, running files, autostart entries and the
// install size. The tests first fill the fixture's file system and registry in m, then add items
// through AddData and query the same program. AppWith bundles that for a program named Zentrivo,
// whose name also supplies the fuzzy term used in some queries. It passes ptNotSet, so AddData
// itself sorts the items into Dirs and Files.
class AppDataQueries : public ModelDataTest {
 protected:
  static constexpr TextView kCaller = u"test";
  std::shared_ptr<TApp> AppWith(std::initializer_list<TextView> items) {
    auto app = MakeApp(u"Zentrivo");
    for (TextView item : items) app->AddData(item, TPathType::ptNotSet, kCaller, true);
    return app;
  }
};

TEST_F(AppDataQueries, ItemsAndTheirParents) {
  m.fs.AddFolder(u"C:\\Tools\\Zentrivo");
  const auto app = AppWith({u"c:\\tools\\zentrivo\\"});
  // A path below an owned folder answers with the stored folder item, in its stored lower case,
  // while an exact match in the next check gives back the caller's text. A parent of the item,
  // such as c:\, is no match.
  EXPECT_EQ(app->HasDataEx(u"C:\\Tools\\Zentrivo\\bin\\z.exe", 0), u"c:\\tools\\zentrivo\\");
  EXPECT_EQ(app->HasDataEx(u"C:\\Tools\\Zentrivo\\", 0), u"C:\\Tools\\Zentrivo\\") << "the text as passed";
  EXPECT_EQ(app->HasDataEx(u"c:\\", 0), u"");
  EXPECT_FALSE(app->HasData(u"C:\\Tools\\Other\\", 0));
  EXPECT_TRUE(app->HasDataOrParentData(u"\"C:\\Tools\\Zentrivo\\data.bin\""));
  EXPECT_FALSE(app->HasDataOrParentData(u"C:\\Tools\\data.bin"));
}

TEST_F(AppDataQueries, ParentDataInTheOtherProgramFilesView) {
  m.fs.AddFolder(u"C:\\Program Files\\Zentrivo");
  const auto app = AppWith({u"c:\\program files\\zentrivo\\"});
  // The two Program Files folders are treated as views of one place, so an item in the first also
  // covers the same subfolder of the second. The subfolder name must still match.
  EXPECT_TRUE(app->HasDataOrParentData(u"C:\\Program Files (x86)\\Zentrivo\\z.dll"));
  EXPECT_FALSE(app->HasDataOrParentData(u"C:\\Program Files (x86)\\Other\\z.dll"));
}

// Each level accepts more than the one below it: 0 takes the item or a path under it, 1 also a
// prefix of a folder item, 2 a fuzzy term as a whole path element, and 3 the element's letters, so
// that zentrivo2 counts as zentrivo. From level 2 on, the answer is the term and not an item.
TEST_F(AppDataQueries, FuzzyLevels) {
  m.fs.AddFolder(u"C:\\Tools\\Zentrivo");
  const auto app = AppWith({u"c:\\tools\\zentrivo\\"});
  EXPECT_EQ(app->HasDataEx(u"c:\\tools\\zentrivo", 0), u"") << "without the backslash no parent matches";
  EXPECT_EQ(app->HasDataEx(u"c:\\tools\\zentrivo", 1), u"c:\\tools\\zentrivo\\") << "a prefix of a folder item";
  EXPECT_EQ(app->HasDataEx(u"d:\\backup\\zentrivo\\settings.ini", 1), u"");
  EXPECT_EQ(app->HasDataEx(u"d:\\backup\\zentrivo\\settings.ini", 2), u"zentrivo") << "a fuzzy term as an element";
  EXPECT_EQ(app->HasDataEx(u"d:\\backup\\zentrivo2\\settings.ini", 2), u"");
  EXPECT_EQ(app->HasDataEx(u"d:\\backup\\zentrivo2\\settings.ini", 3), u"zentrivo") << "its letters";
}

TEST_F(AppDataQueries, RemovedItemsAnswerButNeverComeBack) {
  m.fs.AddFolder(u"C:\\Tools\\Zentrivo");
  const auto app = AppWith({u"c:\\tools\\zentrivo\\"});
  // Removal takes the folder out of Dirs but remembers it. HasData keeps answering for it, and
  // that memory is what makes CanAddData and AddData refuse it afterwards.
  app->RemoveData(u"C:\\Tools\\Zentrivo\\", kCaller, false);
  EXPECT_TRUE(app->Dirs().Empty());
  EXPECT_TRUE(app->HasData(u"c:\\tools\\zentrivo\\", 0));
  EXPECT_FALSE(app->CanAddData(u"c:\\tools\\zentrivo\\", kCaller, false));
  EXPECT_FALSE(app->AddData(u"c:\\tools\\zentrivo\\", TPathType::ptDir, kCaller, false));
}

TEST_F(AppDataQueries, FuzzyRemovalStopsAtThePathBoundary) {
  for (const char16_t* folder : {u"C:\\Tools\\Zentrivo", u"C:\\Tools\\Zentrivo\\Cache", u"C:\\Tools\\Zentrivobox"})
    m.fs.AddFolder(folder);
  m.fs.AddFile(u"C:\\Tools\\Zentrivo.ini", "x");
  const auto app = AppWith({u"c:\\tools\\zentrivo\\", u"c:\\tools\\zentrivo\\cache\\", u"c:\\tools\\zentrivobox\\",
                            u"c:\\tools\\zentrivo.ini"});
  app->RemoveData(u"c:\\tools\\zentrivo", kCaller, true);
  EXPECT_EQ(app->Dirs().Strings(), std::vector<Text>{u"c:\\tools\\zentrivobox\\"});
  EXPECT_EQ(app->Files().Strings(), std::vector<Text>{u"c:\\tools\\zentrivo.ini"});
}

TEST_F(AppDataQueries, SourcesCountsAndState) {
  m.fs.AddFile(u"C:\\Tools\\Zentrivo\\z.exe", "x");
  m.fs.AddFile(u"C:\\Tools\\Zentrivo\\Zentrivo.lnk", "x");
  const auto app = MakeApp(u"Zentrivo");
  EXPECT_EQ(app->GetStateHash(true), u"8:8:8:0:0:0:0:0:0");
  EXPECT_EQ(app->GetStateHash(false), u"0:0:0:0:0:0:0:0:8:8:8:0:0:0:0:0:0");
  app->AddData(u"C:\\Tools\\Zentrivo\\z.exe", TPathType::ptNotSet, u"first", true);
  // Adding the same path again makes no second item but replaces its source, so three calls give
  // two paths and "second" is reported.
  app->AddData(u"C:\\Tools\\Zentrivo\\z.exe", TPathType::ptNotSet, u"second", true);
  app->AddData(u"C:\\Tools\\Zentrivo\\Zentrivo.lnk", TPathType::ptNotSet, u"third", true);
  EXPECT_EQ(app->GetDataSource(u"C:\\Tools\\Zentrivo\\z.exe"), u"second");
  EXPECT_EQ(app->GetDataSource(u"C:\\Tools\\Other.exe"), u"(unknown)");
  EXPECT_EQ(app->GetPathCount(), 2);
  EXPECT_EQ(app->GetShortcutCount(), 1);
  // The text is looked for inside the paths without regard to case. Both z.exe and Zentrivo.lnk
  // follow "Zentrivo\" with a z, so both count.
  EXPECT_EQ(app->CountMatchingPaths(u"ZENTRIVO\\Z"), 2);
  EXPECT_EQ(app->GetAllAddedData(false).Count(), 2);
}

// Steps whose texts begin alike, more of them than are held between two whole
// texts, repeated at once and later, before and after the maps shrink: each
// item keeps the step that recorded it last.
TEST_F(AppDataQueries, EachItemKeepsItsSourceAmongManySteps) {
  constexpr int kItems = 40;
  const auto app = MakeApp(u"Zentrivo");
  auto file = [](int i) { return u"C:\\Tools\\Zentrivo\\f" + IntToStr(i) + u".dat"; };
  auto step = [](int i) { return u"step " + IntToStr(i); };
  std::vector<Text> expected(kItems);
  // Keeps the expected source beside the recorded one, so the last call for an item decides both.
  auto record = [&](int item, const Text& source) {
    app->AddData(file(item), TPathType::ptNotSet, source, true);
    expected[item] = source;
  };
  for (int i = 0; i < kItems; ++i) {
    m.fs.AddFile(file(i), "x");
    record(i, step(i));
  }
  // Every third item moves to one of the first seven steps: item 9 goes from step 9 to step 2, and
  // item 12 from step 12 to step 5.
  for (int i = 0; i < kItems; i += 3) record(i, step(i % 7));
  record(1, step(5));
  app->ShrinkItemRecords();
  record(2, step(5));
  record(4, step(5));
  // Item 12 gave up step 12 in the loop above, so no item holds that text when item 5 takes it,
  // and it has to be recorded anew after the shrink.
  record(5, step(12));
  // Upper case in the query shows that the source is found whatever the case of the path.
  for (int i = 0; i < kItems; ++i) EXPECT_EQ(app->GetDataSource(FastUpperCase(file(i))), expected[i]) << i;
}

TEST_F(AppDataQueries, RunningAndAutoStartingItems) {
  m.fs.AddFile(u"C:\\Tools\\Zentrivo\\z.exe", "x");
  m.fs.AddFile(u"C:\\Tools\\Zentrivo\\helper.exe", "x");
  m.fs.AddFile(u"C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\Zentrivo.lnk",
               "x");
  const Text run = u"HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
  m.reg.SetValue(RegRoot::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                 RegValue::Sz(u"Zentrivo", u"C:\\Tools\\Zentrivo\\z.exe"));
  const auto app = AppWith(
      {u"C:\\Tools\\Zentrivo\\z.exe", u"C:\\Tools\\Zentrivo\\helper.exe",
       u"C:\\Users\\Ann\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Startup\\Zentrivo.lnk"});
  // A registry value is written as its key, a backslash, " : " and the value name.
  app->AddData(run + u"\\ : Zentrivo", TPathType::ptRegEntry, kCaller, true);
  GLOB_RunningExes->Add(u"c:\\tools\\zentrivo\\z.exe");
  EXPECT_EQ(app->GetCurrentlyRunningFilenames().Strings(), std::vector<Text>{u"c:\\tools\\zentrivo\\z.exe"});
  // The Startup shortcut and the Run entry count. The z.exe that the Run value points to is not
  // listed a second time as a file.
  EXPECT_EQ(app->GetAutoStartData().Count(), 2);
}

TEST_F(AppDataQueries, InstallSizeFromFoldersAndFiles) {
  m.fs.AddFileOfSize(u"C:\\Tools\\Zentrivo\\z.exe", 3000);
  m.fs.AddFileOfSize(u"C:\\Tools\\Zentrivo\\Data\\big.bin", 1'048'576);
  m.fs.AddFileOfSize(u"C:\\Tools\\Zentrivo.ini", 24);
  const auto app = AppWith({u"c:\\tools\\zentrivo\\", u"c:\\tools\\zentrivo\\data\\", u"c:\\tools\\zentrivo\\z.exe",
                            u"c:\\tools\\zentrivo.ini"});
  // The outer folder already covers Data\big.bin and z.exe, so adding the nested folder and the
  // file on their own would count them twice. Zentrivo.ini lies outside and adds its 24 bytes, for
  // 1,051,600 in all.
  EXPECT_EQ(app->GetInstallSizeB(), 3000u + 1'048'576u + 24u) << "files inside a measured folder count once";
  m.fs.AddFileOfSize(u"C:\\Tools\\Zentrivo\\later.bin", 5000);
  EXPECT_EQ(app->GetInstallSizeB(), 3000u + 1'048'576u + 24u) << "the size is kept";
}

TEST_F(AppDataQueries, InstallSizeFromTheUninstallEntryWhenNothingIsMeasured) {
  const Text key = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zentrivo";
  m.reg.SetValue(RegRoot::LocalMachine, key, RegValue::Dword(u"EstimatedSize", 3'000'000));
  const auto app = MakeApp(u"Zentrivo");
  app->AddData(u"HKEY_LOCAL_MACHINE\\" + key + u"\\", TPathType::ptRegKey, kCaller, true);
  ASSERT_EQ(app->RegKeys().Count(), 1);
  // EstimatedSize is in kilobytes: 3,000,000 times 1024 is 3,072,000,000 bytes. That is beyond a
  // signed 32-bit integer, so the product must be formed in a wider type.
  EXPECT_EQ(app->GetInstallSizeB(), uint64_t{3'072'000'000});
}

}  // namespace
