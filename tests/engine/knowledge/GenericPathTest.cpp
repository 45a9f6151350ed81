#include "engine/knowledge/paths/GenericPath.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "EngineFixture.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "foundation/TextCases.h"
#include "foundation/search/FastStringSearchUtils.h"

namespace {

using GenericPathTest = EngineTest;

TEST_F(GenericPathTest, CutsJunkExpandsFoldersAndFoldsRootsAndDrives) {
  const TextCase cases[] = {
      // leading junk and quotes go, blanks shrink, drive c, arguments after ".exe" dropped
      {u"  \"C:\\Program Files\\App\\app.exe\" /S", u"c:\\Program Files\\App\\app.exe"},
      {u"D:\\Tools\\x.exe -ab", u"c:\\Tools\\x.exe"},
      {u"c:\\tools\\x.exe --silent", u"c:\\tools\\x.exe --silent"},
      {u"c:\\windows\\syswow64\\msvcr100.dll", u"c:\\windows\\system32\\msvcr100.dll"},
      {u"C:\\Windows\\System\\msvcr100.dll", u"c:\\windows\\system32\\msvcr100.dll"},
      {u"HKEY_CURRENT_USER\\Software\\Vendor\\App\\", u"hkey_local_machine\\Software\\Vendor\\App\\"},
      // the item-path test does not take this root, so its fold never comes into play
      {u"HKEY_CURRENT_CONFIG\\Software\\Vendor\\", u"HKEY_CURRENT_CONFIG\\Software\\Vendor\\"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\",
       u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\windows\\CurrentVersion\\"},
      // blanks before the element, and one element right after the root
      {u"HKEY_LOCAL_MACHINE\\Software\\A B\\Windows NT\\x", u"HKEY_LOCAL_MACHINE\\Software\\A B\\windows\\x"},
      {u"HKEY_LOCAL_MACHINE\\Windows NT\\x", u"HKEY_LOCAL_MACHINE\\windows\\x"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Windows NTx\\y", u"HKEY_LOCAL_MACHINE\\Software\\Windows NTx\\y"},
      {u"%ProgramFiles%\\App\\a.exe", u"c:\\program files\\App\\a.exe"},
      {u"%CommonProgramFiles%\\App\\a.exe", u"c:\\program files\\App\\a.exe"},
      {u"%WinDir%\\notepad.exe", u"c:\\windows\\notepad.exe"},
      {u"%SysDir%\\drivers\\x.sys", u"c:\\windows\\system32\\drivers\\x.sys"},
      {u"C:\\PROGRA~1\\COMMON~1\\Shared\\x.dll", u"c:\\program files\\common files\\Shared\\x.dll"},
      {u"c:\\windows\\system32\\rundll32.exe C:\\Users\\Anna\\AppData\\Roaming\\Tool\\t.dll",
       u"c:\\windows\\system32\\rundll32.exe c:\\users\\x\\appdata\\local\\Tool\\t.dll"},
      // a colon without "\\" after it starts no second path
      {u"c:\\windows\\system32\\rundll32.exe a:b C:\\Users\\Anna\\AppData\\Roaming\\Tool\\t.dll",
       u"c:\\windows\\system32\\rundll32.exe a:b c:\\users\\x\\appdata\\local\\Tool\\t.dll"},
      // quotes go before the environment prefix is read
      {u"\"%WinDir%\\notepad.exe\"", u"c:\\windows\\notepad.exe"},
      {u"%WinDir%\\a\"b.exe", u"c:\\windows\\a b.exe"},
      {u"\\Device\\HarddiskVolume1\\A\"b\\c.exe", u"c:\\A b\\c.exe"},
      {u"rundll32.exe c:\\tools\\t.dll,Run", u"c:\\tools\\t.dll,Run"},
      {u"c:\\app\\icon.ico,0", u"c:\\app\\icon.ico"},
      {u"\\Device\\HarddiskVolume3\\Tools\\a.exe", u"c:\\Tools\\a.exe"},
      {u"c:\\users\\x\\appdata\\local\\microsoft\\windows\\start menu\\programs\\App.lnk",
       u"c:\\users\\x\\start menu\\programs\\App.lnk"},
      {u"c:\\users\\x\\appdata\\local\\microsoft\\windows\\desktop\\App.lnk", u"c:\\users\\x\\desktop\\App.lnk"},
      {u"c:\\app\\app.exe /uninstall", u"c:\\app\\app.exe"},
      // too short, or no drive, "\\", "hke" or "%" start
      {u"ab", u""},
      {u"just words", u""},
      {u"", u""},
  };
  for (const TextCase& c : cases) {
    EXPECT_TRUE(FastSameText(GetGenericPath(c.input), c.expected))
        << testing::PrintToString(c.input) << " gave " << testing::PrintToString(GetGenericPath(c.input));
  }
}

TEST_F(GenericPathTest, CaseIsKeptOutsideTheRewrittenParts) {
  EXPECT_EQ(GetGenericPath(u"  \"C:\\Program Files\\App\\app.exe\" /S"), u"c:\\Program Files\\App\\app.exe");
  EXPECT_EQ(GetGenericPath(u"HKEY_CURRENT_USER\\Software\\Vendor\\"), u"hkey_local_machine\\Software\\Vendor\\");
}

TEST_F(GenericPathTest, EmbeddedPathIsReplacedOnlyByAShorterForm) {
  // The generic form of the argument is longer than its short spelling: kept as written.
  const Text line = u"c:\\windows\\system32\\rundll32.exe C:\\PROGRA~1\\Tool\\t.dll";
  EXPECT_EQ(GetGenericPath(line), line);
}

TEST_F(GenericPathTest, UncPathIsCleanedButNotFoldedNorRemembered) {
  const Text unc = u"\"\\\\server\\share\\x\"";
  EXPECT_EQ(GetGenericPath(unc), u"\\\\server\\share\\x");
  bool answer = false;
  EXPECT_FALSE(GLOB_GenericPathCache->Exists(u"\\\\server\\share\\x", answer));
  EXPECT_FALSE(GLOB_GenericPathCache->Exists(unc, answer));
}

TEST_F(GenericPathTest, TextsAlreadyInGenericFormAreRemembered) {
  bool answer = false;
  EXPECT_EQ(GetGenericPath_Single(u"c:\\tools\\x.exe"), u"c:\\tools\\x.exe");
  EXPECT_TRUE(GLOB_GenericPathCache->Exists(u"c:\\tools\\x.exe", answer));
  // A text that changes is not remembered.
  EXPECT_EQ(GetGenericPath_Single(u"D:\\tools\\y.exe"), u"c:\\tools\\y.exe");
  EXPECT_FALSE(GLOB_GenericPathCache->Exists(u"D:\\tools\\y.exe", answer));
  // The memo answers ignoring case; a new scan forgets it.
  EXPECT_EQ(GetGenericPath_Single(u"C:\\TOOLS\\X.EXE"), u"C:\\TOOLS\\X.EXE");
  InstalledApps_ClearAll();
  EXPECT_EQ(GetGenericPath_Single(u"C:\\TOOLS\\X.EXE"), u"c:\\TOOLS\\X.EXE");
}

// Forms kept past the cache of own forms still put an own form back into that
// cache, and answer as the first derivation did.
TEST_F(GenericPathTest, FormsAskedAgainAnswerAsFirstDerived) {
  const Text own = u"c:\\tools\\x.exe";
  const Text texts[] = {own, u"D:\\Tools\\y.exe -ab", u"C:\\Windows\\System\\A.dll",
                        u"HKEY_CURRENT_USER\\Software\\V"};
  std::vector<Text> first;
  for (const Text& t : texts) first.push_back(GetGenericPath(t));
  // More own forms than the cache holds.
  for (int i = 0; i < 300; ++i)
    GetGenericPath_Single(u"c:\\other\\" + Text(static_cast<size_t>(i % 60 + 1), u'o') +
                          Text(1, static_cast<char16_t>(u'a' + i / 60)));
  bool answer = false;
  ASSERT_FALSE(GLOB_GenericPathCache->Exists(own, answer));
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(GetGenericPath(texts[i]), first[i]);
  EXPECT_TRUE(GLOB_GenericPathCache->Exists(own, answer));
}

TEST(CleanPathStringTest, Cases) {
  struct CleanCase {
    Text input;
    bool quotesToBlanks;
    Text expected;
  };
  const CleanCase cases[] = {
      {u"\"c:\\app\\a.exe\"", false, u"c:\\app\\a.exe"},
      {u"\"c:\\app\\a.exe\" -x", true, u"c:\\app\\a.exe  -x"},
      {u"  hkey_local_machine\\software\\x\\  ", false, u"hkey_local_machine\\software\\x\\"},
      {u"@%SystemRoot%\\system32\\shell32.dll,-21", false, u"%SystemRoot%\\system32\\shell32.dll,-21"},
      {u"c:\\app\\icon.ico,0", false, u"c:\\app\\icon.ico"},
      {u"c:\\app\\dir\\...", false, u"c:\\app\\dir\\"},
      {u"xx", false, u""},
      {u"no path here", false, u""},
      {u"c:!!!", false, u""},
  };
  for (const CleanCase& c : cases) {
    EXPECT_EQ(CleanPathString(c.input, c.quotesToBlanks), c.expected) << testing::PrintToString(c.input);
  }
}

}  // namespace
