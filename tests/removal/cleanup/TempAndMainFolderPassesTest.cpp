// Passes 2 and 3: the rows for files named after the programs, and each
// program's main folder through its own script.
#include "CleanupFixture.h"
#include "removal/cleanup/WildcardRows.h"

namespace {

constexpr TextView kLowerTemp = u"c:\\users\\bob\\appdata\\local\\temp\\";

class TempAndMainFolderPasses : public CleanupTest {
 protected:
  // The result of the fuzzy name call is dropped: it is made for its effect on the program, and
  // has to come before the temp folder pass runs.
  std::shared_ptr<TApp> Selected(TextView name) {
    std::shared_ptr<TApp> app = Program(name);
    (void)app->GetFuzzyNameSearchElems(false);
    return app;
  }
};

// Three names shrink to two elements, zorbo and zorbatron, because zorbo* already matches whatever
// begins with "zorbo editor". The longer element gives two rows and the shorter one, so two
// folders make six rows. Prefetch is covered although only the temp folder was added.
TEST_F(TempAndMainFolderPasses, ElementsAreReducedAndPrefetchIsAlwaysCovered) {
  GLOB_TempDirs->Add(Text(kLowerTemp));
  Selected(u"Zorbo");
  Selected(u"Zorbo Editor");
  Selected(u"Zorbatron");
  Uninstall_PostProcess_TempDirs(run);
  const std::vector<Text> expected{
      // "zorbo editor" contains "zorbo"; five characters give only the begins-with row.
      u"@del /F /Q \"c:\\users\\bob\\appdata\\local\\temp\\*zorbatron*\" >nul 2>nul",
      u"@del /F /Q \"c:\\users\\bob\\appdata\\local\\temp\\zorbatron*\" >nul 2>nul",
      u"@del /F /Q \"c:\\users\\bob\\appdata\\local\\temp\\zorbo*\" >nul 2>nul",
      u"@del /F /Q \"c:\\windows\\prefetch\\*zorbatron*\" >nul 2>nul",
      u"@del /F /Q \"c:\\windows\\prefetch\\zorbatron*\" >nul 2>nul",
      u"@del /F /Q \"c:\\windows\\prefetch\\zorbo*\" >nul 2>nul",
  };
  // Compares whole lists, so the order of the rows counts as well as their text.
  EXPECT_EQ(model.FBatFile.Strings(), expected);
}

TEST_F(TempAndMainFolderPasses, HostileProgramNamesReachNoRowButTheirPlainParts) {
  GLOB_TempDirs->Add(Text(kLowerTemp));
  Selected(u"Zorbatron \"&calc&\" 100%PATH%");
  Selected(u"C:\\Windows\\System32\\");
  Selected(u"hkey_local_machine\\software\\microsoft\\");
  Uninstall_PostProcess_TempDirs(run);
  // Without this the loop could pass on an empty list and prove nothing; the plain part of the
  // first name has to give rows.
  ASSERT_FALSE(model.FBatFile.Empty());
  for (const Text& row : model.FBatFile) {
    SCOPED_TRACE(TextToUtf8(row));
    // Only the row's own two quotes, and its own "%" in none.
    EXPECT_EQ(std::count(row.begin(), row.end(), u'"'), 2);
    // The first special character in the row must be the ">" of the redirection, which stands one
    // place after the blank where " >nul" is found.
    EXPECT_EQ(row.find_first_of(u"&%^<>"), row.find(u" >nul") + 1);
    // Names only, directly after one of the folders: a path in a name reaches no other folder.
    const Text name = row.substr(0, row.rfind(u'"'));
    // For a row ending in \temp\zorbatron*" the cut at the last quote leaves the path, and its
    // last backslash ends the folder. A backslash from a program name would move that end and fail
    // the comparison.
    const size_t folderEnd = name.rfind(u'\\');
    EXPECT_TRUE(name.substr(0, folderEnd + 1) == u"@del /F /Q \"" + Text(kLowerTemp) ||
                name.substr(0, folderEnd + 1) == u"@del /F /Q \"c:\\windows\\prefetch\\");
  }
}

// A leading star and common punctuation are allowed in a name, but a star inside it is not. An
// empty name would leave only the star, and a line break would split the row in two. A folder
// needs its trailing backslash, may not contain "..", and may not be a drive root.
TEST_F(TempAndMainFolderPasses, WildcardRowsRefuseUnsafeFoldersAndNames) {
  struct Case {
    TextView folder, name;
    bool written;
  } cases[] = {
      {kLowerTemp, u"acme", true},
      {kLowerTemp, u"*acme (x64) v1.2-beta_3+", true},
      {kLowerTemp, u"\"&calc&\"", false},
      {kLowerTemp, u"a%path%", false},
      {kLowerTemp, u"a^b", false},
      {kLowerTemp, u"a<b>", false},
      {kLowerTemp, u"a\r\nb", false},
      {kLowerTemp, u"..\\acme", false},
      {kLowerTemp, u"a*b", false},
      {kLowerTemp, u"", false},
      {u"c:\\users\\bob\\appdata\\local\\temp\\..\\", u"acme", false},
      {u"c:\\users\\bob\\appdata\\local\\temp", u"acme", false},
      {u"c:\\", u"acme", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(Text(c.folder) + u"|" + Text(c.name)));
    TStringList rows;
    EXPECT_EQ(AddWildcardRow(model, c.folder, c.name, rows), c.written);
    // The return value and the list must agree: a refusal adds nothing, not even part of a row.
    EXPECT_EQ(rows.Count(), c.written ? 1 : 0);
  }
}

TEST_F(TempAndMainFolderPasses, MainFolderGetsItsRowsTwiceAndARefusedOneNone) {
  m.fs.AddFile(u"C:\\Program Files\\Acme\\acme.exe", "x");
  m.fs.AddFile(u"C:\\Program Files\\Acme\\Data\\a.dat", "x");
  std::shared_ptr<TApp> acme = Program(u"Acme");
  acme->SetMainAppDir(u"C:\\Program Files\\Acme\\", u"test", true);
  std::shared_ptr<TApp> bad = Program(u"Bad");
  // Program Files itself is set as the main folder of this program, which the pass must refuse.
  bad->SetMainAppDir(u"C:\\Program Files\\", u"test", true);
  Uninstall_PostProcess_All_MainDirs(run);
  const std::vector<Text>& rows = saved[u"AllMainDirs.bat"];
  auto count = [&](TextView text) {
    return std::count_if(rows.begin(), rows.end(), [&](const Text& r) { return FastContainsText(text, r); });
  };
  // The doubled backslash before the closing quote ties the match to the main folder itself, so
  // the row for Data is not counted here.
  EXPECT_EQ(count(u"@rmdir /Q /S \"C:\\Program Files\\Acme\\\\\""), 2);
  EXPECT_EQ(count(u"rmdir /Q /S \"C:\\Program Files\\Acme\\Data\\\\\""), 1);
  EXPECT_EQ(count(u"del /F /Q \"C:\\Program Files\\Acme\\Data\\a.dat\""), 1);
  EXPECT_EQ(count(u"\"C:\\Program Files\\\\\""), 0);
  // The script is recorded and not run, so its rows delete nothing here and the folder is expected
  // among the failures.
  EXPECT_GE(model.FStats_FS_Fail->IndexOf(u"C:\\Program Files\\Acme\\"), 0);
  // One run in all, although two programs are selected.
  EXPECT_EQ(CallsStarting(u"RunBatFile AllMainDirs.bat").size(), 1u);
}

}  // namespace
