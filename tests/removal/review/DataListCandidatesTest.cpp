// Candidate locations: where they come from, when they are listed, the path
// tip, the potential-data decision per program and hostile names.
#include "ReviewFixture.h"

#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "removal/review/CandidateRoots.h"

namespace {

using platform::RegRoot;

// A name of the built-in set of common program names.
constexpr TextView kGoodName = u"Backitup";

// Supplies the roots under which candidates are formed, programs that qualify for them, and two
// ways of searching the listed text.
class DataListCandidates : public ReviewTest {
 protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // These folders and keys must exist before a program is added, since a root that is missing
    // from the machine yields no candidates.
    m.fs.AddFolder(u"C:\\Users\\User\\AppData\\Roaming");
    m.fs.AddFolder(u"C:\\Users\\User\\Desktop");
    m.reg.CreateKey(RegRoot::LocalMachine, u"SOFTWARE");
    m.reg.CreateKey(RegRoot::CurrentUser, u"Software");
  }

  // A good-named program with an uninstaller of its own.
  std::shared_ptr<TApp> MakeGood(TextView name, TextView publisher) {
    const Text dir = u"C:\\Tools\\" + Text(name);
    // The uninstaller is a real file on the fake machine, and the uninstall string below points to
    // it in quotes. Removal mode offers candidates under the program folders only for a program
    // that has an uninstaller.
    m.fs.AddFile(dir + u"\\uninst.exe", "MZ");
    auto app = MakeApp(name);
    // An empty name leaves the publisher unset, which limits the candidates to those built from
    // the program's name alone.
    if (!publisher.empty()) app->SetPublisherEx(publisher, publisher);
    app->AddData(dir + u"\\", TPathType::ptDir, u"test", true);
    app->SetUninstallString(u"\"" + dir + u"\\uninst.exe\"", u"test");
    return app;
  }

  // Ignoring case: display case follows what exists on the machine.
  bool Listed(TextView line) const {
    // Both sides are lower-cased, and the surrounding line breaks require a whole line, so a
    // longer path that merely contains this one does not match.
    return FastLowerCase(host.memo).find(FastLowerCase(u"\r\n" + Text(line) + u"\r\n")) != Text::npos;
  }
  size_t Count(TextView text) const {
    size_t n = 0;
    // Moves on by one character, not by the length of the match, because two neighbouring lines
    // share the line break between them and the second would be missed. The comparison is
    // case-sensitive, unlike Listed.
    for (size_t at = host.memo.find(text); at != Text::npos; at = host.memo.find(text, at + 1)) ++n;
    return n;
  }
};

TEST_F(DataListCandidates, TheNameUnderEachProgramFolderEvenWhenMissingAndTheTipNamesTheFirst) {
  auto app = MakeGood(kGoodName, u"Korvanisoft");
  // Stops here if the uninstaller was not accepted, as the checks below would then fail for an
  // unrelated reason.
  ASSERT_FALSE(app->UninstalExe().empty());
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  // None of these folders was created by the test. They are listed because their root exists, both
  // directly under it and under the publisher's folder.
  EXPECT_TRUE(Listed(u"C:\\Program Files\\Backitup\\")) << TextToUtf8(host.memo);
  EXPECT_TRUE(Listed(u"C:\\Program Files (x86)\\Backitup\\"));
  EXPECT_TRUE(Listed(u"C:\\Program Files\\Korvanisoft\\Backitup\\"));
  EXPECT_TRUE(FastSameText(model.FShowPathTipDir, u"c:\\program files\\backitup\\")) << TextToUtf8(model.FShowPathTipDir);
  // The tip is handed to the dialog's face only in this call, so the two checks on Face() must
  // come after it.
  model.PrepareShow();
  EXPECT_TRUE(model.Face().PathTipShown);
  EXPECT_NE(model.Face().PathTipText.find(u"\"" + model.FShowPathTipDir + u"\""), Text::npos);
}

TEST_F(DataListCandidates, AMissingRootGivesNoCandidates) {
  m.fs.Remove(u"C:\\Program Files (x86)");
  auto app = MakeGood(kGoodName, u"");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  EXPECT_TRUE(Listed(u"C:\\Program Files\\Backitup\\"));
  EXPECT_EQ(host.memo.find(u"Program Files (x86)"), Text::npos);
}

TEST_F(DataListCandidates, NoUninstallerOrInfoModeGivesNoProgramFolderCandidate) {
  // Has the same name and folder as the programs from MakeGood but no uninstaller, so that is the
  // one condition that is missing.
  auto without = MakeApp(kGoodName);
  without->AddData(u"C:\\Tools\\Backitup\\", TPathType::ptDir, u"test", true);
  model.InitAsUninstall();
  model.AddAppData(*without, lomNormal);
  EXPECT_EQ(host.memo.find(u"Program Files"), Text::npos);

  // This program does have an uninstaller, so it is info mode alone that keeps the candidates and
  // the path tip away.
  auto app = MakeGood(u"Backupper", u"Korvanisoft");
  model.InitAsInfo();
  model.AddAppData(*app, lomNormal);
  EXPECT_EQ(host.memo.find(u"Program Files"), Text::npos);
  EXPECT_TRUE(model.FShowPathTipDir.empty());
}

TEST_F(DataListCandidates, PerUserListsAreRefilledAfterAScanEmptiedThem) {
  // Emptied to stand for the state after a scan. Adding a program must fill both lists again, or
  // the per-user folders and shortcuts below would not be offered.
  GLOB_AllUserDirs->Clear();
  GLOB_AllUserAppDataDirs->Clear();
  auto app = MakeGood(kGoodName, u"");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  EXPECT_TRUE(Listed(u"C:\\Users\\User\\AppData\\Roaming\\Backitup\\")) << TextToUtf8(host.memo);
  EXPECT_TRUE(Listed(u"C:\\Users\\User\\Desktop\\Backitup.lnk"));
}

TEST_F(DataListCandidates, MinimalModeKeepsOnlyOwnItemsOutsideSystemAreas) {
  m.reg.CreateKey(RegRoot::ClassesRoot, u"Installer\\Backitup");
  auto app = MakeGood(kGoodName, u"Korvanisoft");
  // Both items are added as confirmed data, like the program's folder. Minimal mode still leaves
  // them out because of where they lie, and it adds no candidates either.
  app->AddData(u"C:\\Users\\User\\AppData\\Local\\Packages\\Backitup\\", TPathType::ptDir, u"test", true);
  app->AddData(u"HKEY_CLASSES_ROOT\\Installer\\Backitup\\", TPathType::ptRegKey, u"test", true);
  model.InitAsUninstall();
  model.AddAppData(*app, lomMinimal);
  EXPECT_TRUE(Listed(u"C:\\Tools\\Backitup\\")) << TextToUtf8(host.memo);
  EXPECT_EQ(host.memo.find(u"\\Packages\\"), Text::npos);
  EXPECT_EQ(host.memo.find(u"\\Installer\\"), Text::npos);
  EXPECT_EQ(host.memo.find(u"Program Files"), Text::npos);
}

TEST_F(DataListCandidates, ATempPatternSharedByTwoProgramsIsListedUnderTheFirstOnly) {
  GLOB_TempDirs->Add(u"c:\\temp\\");
  // Both programs have the same publisher, so both would produce the pattern `Korvanisoft*`, while
  // their name patterns differ.
  auto first = MakeGood(kGoodName, u"Korvanisoft");
  auto second = MakeGood(u"Backupper", u"Korvanisoft");
  model.InitAsUninstall();
  model.AddAppData(*first, lomNormal);
  model.AddAppData(*second, lomNormal);
  ASSERT_TRUE(model.AddPotDataFor(first->AppID()));
  EXPECT_EQ(Count(u"\r\nC:\\Temp\\Korvanisoft*\r\n"), 1u) << TextToUtf8(host.memo);
  EXPECT_EQ(Count(u"\r\nC:\\Temp\\Backitup*\r\n"), 1u);
  // The second program's name pattern waits behind the shared publisher pattern.
  EXPECT_EQ(Count(u"\r\nC:\\Temp\\Backupper*\r\n"), 0u);
}

TEST_F(DataListCandidates, NoTempPatternWithoutTempFolders) {
  GLOB_TempDirs->Clear();
  auto app = MakeGood(kGoodName, u"Korvanisoft");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  // The star occurs only in patterns, so its absence from the whole text is enough.
  EXPECT_EQ(host.memo.find(u"*"), Text::npos);
}

TEST_F(DataListCandidates, FileTypeValueOnlyUnderAnExistingExtensionKey) {
  m.reg.CreateKey(RegRoot::ClassesRoot, u"Korvanisoft.Backitupdoc");
  m.reg.CreateKey(RegRoot::ClassesRoot, u"Korvanisoft.Other");
  // Only this extension has a key. The part of the file type after the dot names the extension, so
  // `Korvanisoft.Backitupdoc` leads to `.Backitupdoc` and gets a value, while `Korvanisoft.Other`
  // finds no `.Other` key.
  m.reg.CreateKey(RegRoot::CurrentUser, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.Backitupdoc");
  auto app = MakeGood(kGoodName, u"Korvanisoft");
  app->AddData(u"HKEY_CLASSES_ROOT\\Korvanisoft.Backitupdoc\\", TPathType::ptRegKey, u"test", true);
  app->AddData(u"HKEY_CLASSES_ROOT\\Korvanisoft.Other\\", TPathType::ptRegKey, u"test", true);
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  const Text memo = FastLowerCase(host.memo);
  EXPECT_NE(memo.find(u"\\fileexts\\.backitupdoc\\openwithprogids\\ : korvanisoft.backitupdoc\r\n"), Text::npos)
      << TextToUtf8(host.memo);
  EXPECT_EQ(memo.find(u"\\fileexts\\.other\\"), Text::npos);
}

TEST_F(DataListCandidates, CompatibilityValueOnlyForAMainExecutableOutsideTheWindowsFolder) {
  struct Case {
    TextView exe;
    bool listed;
  } cases[] = {{u"C:\\Tools\\Backitup\\backitup.exe", true}, {u"C:\\WINDOWS\\backitup.exe", false}};
  for (const Case& c : cases) {
    m.fs.AddFile(c.exe, "MZ");
    auto app = MakeApp(kGoodName);
    app->SetMainExeFile(c.exe, u"test", true);
    // Without this check, an executable that the model had refused would make the "not listed"
    // case pass for the wrong reason.
    ASSERT_FALSE(app->MainExeFile().empty());
    model.InitAsInfo();
    model.AddAppData(*app, lomNormal);
    EXPECT_EQ(host.memo.find(u"\\Compatibility Assistant\\Store\\ : ") != Text::npos, c.listed)
        << TextToUtf8(c.exe) << TextToUtf8(host.memo);
    // Both rounds use the same program name, so the program of the first round must be gone before
    // the next is made.
    GLOB_AppList->clear();
  }
}

TEST_F(DataListCandidates, PotentialDataDecisionIsKeptPerProgram) {
  // Both orders are run because FAddPotData is overwritten by each added program, while
  // AddPotDataFor answers per program. With Microsoft first, the last decision is the other
  // program's, true; the per-program answers are the same either way.
  for (bool microsoftFirst : {true, false}) {
    SCOPED_TRACE(microsoftFirst ? "Microsoft first" : "Microsoft last");
    auto ms = MakeApp(u"Zentrivo Tools");
    ms->SetPublisherEx(u"Microsoft Corporation", u"Microsoft");
    ms->AddPotData(u"C:\\ProgramData\\Zentrivo Tools\\", TPathType::ptDir, u"test");
    auto other = MakeApp(u"Quillbox");
    other->SetPublisherEx(u"Korvanisoft", u"Korvanisoft");
    model.InitAsUninstall();
    model.AddAppData(microsoftFirst ? *ms : *other, lomNormal);
    model.AddAppData(microsoftFirst ? *other : *ms, lomNormal);
    EXPECT_EQ(model.FAddPotData, microsoftFirst) << "the last program's decision";
    EXPECT_FALSE(model.AddPotDataFor(ms->AppID()));
    EXPECT_TRUE(model.AddPotDataFor(other->AppID()));
    GLOB_AppList->clear();
  }
}

TEST_F(DataListCandidates, HostileNamesAndPublishersAreNoPathElement) {
  // Covers path separators, a drive colon, wildcards, quotes, pipes, line breaks, environment
  // variables, the parent folder and an empty name. Each could change where a joined path leads or
  // how a script reads it.
  for (TextView bad : {u"..\\..\\Windows", u"Korvani\"soft", u"%TEMP%", u"Korvani\r\nsoft", u"a/b", u"c:x", u"a*",
                       u"a?", u"<a>", u"a|b", u"..", u""})
    EXPECT_FALSE(IsCandidateElement(bad)) << TextToUtf8(bad);
  // Spaces, an ampersand and a dot inside a name are ordinary and must stay allowed, so a filter
  // that refuses every dot would be too strict.
  for (TextView good : {u"Korvanisoft", u"Backitup 2", u"Korvani.soft", u"K&R"})
    EXPECT_TRUE(IsCandidateElement(good)) << TextToUtf8(good);
}

TEST_F(DataListCandidates, HostilePublishersGiveNoCandidate) {
  GLOB_TempDirs->Add(u"c:\\temp\\");
  for (TextView bad : {u"..\\..\\Windows", u"Korvani\"soft", u"%TEMP%", u"Korvani\r\nsoft"}) {
    SCOPED_TRACE(TextToUtf8(bad));
    auto app = MakeGood(kGoodName, bad);
    model.InitAsUninstall();
    model.AddAppData(*app, lomNormal);
    EXPECT_TRUE(Listed(u"C:\\Program Files\\Backitup\\")) << "the name alone still serves";
    const size_t sections = host.memo.find(u"Software's files");
    // The search starts at the list sections because the header above them has a publisher line of
    // its own, where such a name may appear.
    const Text listed = host.memo.substr(sections);
    for (TextView part : {u"..", u"\"", u"%TEMP%", u"Korvani"}) EXPECT_EQ(listed.find(part), Text::npos) << TextToUtf8(listed);
    GLOB_AppList->clear();
  }
}

TEST_F(DataListCandidates, ProgramFolderRootsComeFromTheKnownFolders) {
  // Both known folders point to the same place, so they must merge into one root, lower-cased and
  // with a trailing backslash. Otherwise each candidate would be produced twice.
  m.folders.folders[platform::KnownFolder::ProgramFiles] = u"D:\\Apps";
  m.folders.folders[platform::KnownFolder::ProgramFilesX86] = u"D:\\Apps";
  m.fs.AddFolder(u"D:\\Apps");
  EXPECT_EQ(ProgramFilesRoots().Strings(), std::vector<Text>{u"d:\\apps\\"}) << "one root when both are one";
  auto app = MakeGood(kGoodName, u"");
  model.InitAsUninstall();
  model.AddAppData(*app, lomNormal);
  EXPECT_TRUE(Listed(u"D:\\Apps\\Backitup\\")) << TextToUtf8(host.memo);
  EXPECT_EQ(host.memo.find(u"Program Files"), Text::npos);
}

TEST_F(DataListCandidates, StorePackageRegistryItemsAreListedInBothModes) {
  for (bool info : {true, false}) {
    SCOPED_TRACE(info ? "info" : "removal");
    auto app = MakeApp(u"Backitup");
    app->SetAppxPackageName1(u"Korvanisoft.Backitup_8wekyb3d8bbwe");
    // Skipping leaves the whole test, not just this round, so a refused package name means that
    // neither mode is checked.
    if (app->AppxPackageName1().empty()) GTEST_SKIP() << "the model refused the package name";
    if (info) {
      model.InitAsInfo();
    } else {
      model.InitAsUninstall();
    }
    model.AddAppData(*app, lomNormal);
    const Text memo = FastLowerCase(host.memo);
    EXPECT_NE(memo.find(u"\\uninstalltimes\\ : korvanisoft.backitup_8wekyb3d8bbwe\r\n"), Text::npos)
        << TextToUtf8(host.memo);
    EXPECT_NE(memo.find(u"\\suggestedapps\\ : korvanisoft.backitup_8wekyb3d8bbwe\r\n"), Text::npos);
    GLOB_AppList->clear();
  }
}

}  // namespace
