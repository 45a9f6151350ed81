// Reducing items to the part that names their program.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../../foundation/TextCases.h"
#include "HelperUnitSetup.h"
#include "engine/knowledge/globals/EngineContainers.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"

namespace {

// Item texts such as file paths, registry keys and value names go through ReduceItemToAppPartCore,
// and the answers are compared unit for unit, so case and a trailing backslash count. The first
// tests take one kind of text at a time. kEveryStepCases then serves as a shared table, used once
// for plain answers and again to check what is remembered. Answers can come from the recent ones
// of a thread, from the ItemAppPartMemo container or from a new reduction, so later tests ask in a
// deliberate order to steer which source is met. The last test reaches the reduction through
// engine::ReduceItem.
class ItemAppPartTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each one. What the reduction
  // remembers therefore carries over between tests, and a test that depends on an empty memory has
  // to clear it or push it out itself.
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
};

// The recent answers are kept per thread and by the whole text: asked again,
// after other texts and on another thread, a text gets its first answer.
TEST_F(ItemAppPartTest, RepeatedTextsGetTheirFirstAnswer) {
  // Holds 24 texts in pairs that differ only in case: items[0] and items[1] both fold to the path
  // of vendor0, items[2] and items[3] to that of vendor1.
  std::vector<Text> items, first;
  for (int i = 0; i < 12; ++i) {
    items.push_back(u"c:\\program files\\vendor" + IntToStr(i) + u"\\plugins\\x.dll");
    items.push_back(u"C:\\Program Files\\Vendor" + IntToStr(i) + u"\\Plugins\\x.dll");
  }
  // These answers are the yardstick for the rest of the test, which checks that they stay the same
  // and not what they are.
  for (const Text& item : items) first.push_back(ReduceItemToAppPartCore(item));
  // A memory that looked texts up without regard to case would hand the answer of items[0] to
  // items[1] and fail here.
  EXPECT_NE(first[0], first[1]);  // the case of the text is kept
  // Between two askings of one text lie the 23 others, so an answer is repeated correctly whether
  // it was still remembered or had to be worked out again.
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(ReduceItemToAppPartCore(items[k]), first[k]) << k;
  // Only the new thread writes to this vector, and the join before the comparison makes its writes
  // visible here without a lock.
  std::vector<Text> other;
  std::thread([&] {
    for (const Text& item : items) other.push_back(ReduceItemToAppPartCore(item));
  }).join();
  // Comparing whole vectors covers the number and the order of the answers as well as their text.
  EXPECT_EQ(other, first);
}

// Blanks around a text do not count towards its length, so two letters between blanks still give
// nothing. The quotes go, while the path inside them comes back whole because no folder in it
// calls for a cut.
TEST_F(ItemAppPartTest, ShortAndQuotedItems) {
  ExpectTextCases(ReduceItemToAppPartCore, {
                                               {u"", u""},
                                               {u" ab ", u""},
                                               {u"\"C:\\Program Files\\Foo App\\foo.exe\"",
                                                u"C:\\Program Files\\Foo App\\foo.exe"},
                                           });
}

// What follows the " : " takes the place of the key in front of it, and its drive then becomes c:,
// so D:\Games\Foo\foo.exe turns into c:\Games\Foo\foo.exe. The second row has the hive and the
// drive in small letters to show that neither depends on case.
TEST_F(ItemAppPartTest, ValuesNamedByAProgramPathStandForThatPathOnDriveC) {
  ExpectTextCases(
      ReduceItemToAppPartCore,
      {
          {u"HKEY_LOCAL_MACHINE\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\ : "
           u"D:\\Games\\Foo\\foo.exe",
           u"c:\\Games\\Foo\\foo.exe"},
          {u"hkey_local_machine\\Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility "
           u"Assistant\\Store\\ : d:\\Tools\\Bar\\bar.exe",
           u"c:\\Tools\\Bar\\bar.exe"},
      });
}

TEST_F(ItemAppPartTest, ProfilesDrivesAndRoamingFormsMeetInOneText) {
  // Two replacements meet here: the user's name alice becomes x, and Roaming becomes local. The
  // answer then serves as the expected text for another user's LocalLow path, which ties the two
  // forms together.
  const Text roaming = ReduceItemToAppPartCore(u"C:\\Users\\alice\\AppData\\Roaming\\Foo\\settings.ini");
  EXPECT_EQ(roaming, u"C:\\Users\\x\\AppData\\local\\Foo\\settings.ini");
  EXPECT_EQ(ReduceItemToAppPartCore(u"C:\\Users\\bob\\AppData\\LocalLow\\Foo\\settings.ini"), roaming);
  ExpectTextCases(ReduceItemToAppPartCore,
                  {
                      {u"D:\\ProgramData\\Foo\\cache", u"c:\\users\\x\\Foo\\"},
                      {u"C:\\Users\\al\\AppData\\Local\\Desktop\\Foo\\bar", u"Foo\\bar"},
                      {u"C:\\Users\\x\\AppData\\Local\\Microsoft\\CLR_v4.0\\UsageLogs\\foo.exe.log", u"foo"},
                  });
}

// The profile folders are found in any case, and in the path a value names.
TEST_F(ItemAppPartTest, ProfileFoldersInAnyCaseAndInValueNames) {
  // Only the replaced pieces are written in small letters: USERS and APPDATA keep their capitals
  // around the new x and local. In the last row two steps follow one another, PROGRAMDATA becoming
  // users\x and DOWNLOADS then being cut off with all that follows it.
  ExpectTextCases(
      ReduceItemToAppPartCore,
      {
          {u"C:\\USERS\\BOB\\APPDATA\\ROAMING\\Foo\\a.ini", u"C:\\USERS\\x\\APPDATA\\local\\Foo\\a.ini"},
          {u"HKEY_LOCAL_MACHINE\\Software\\Classes\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\ : "
           u"D:\\Users\\bob\\AppData\\Roaming\\Foo\\foo.exe",
           u"c:\\Users\\x\\AppData\\local\\Foo\\foo.exe"},
          {u"E:\\PROGRAMDATA\\Foo\\DOWNLOADS\\x\\setup.exe", u"c:\\users\\x\\Foo"},
      });
}

// The same word can cut differently by location: lib stays in the answer under Program Files but
// goes under C:\Games, where the backslash before it goes too. A folder that merely begins with
// such a word may be a program of its own, so Download Manager is kept while Downloads is cut.
TEST_F(ItemAppPartTest, HelperFoldersReduceToTheFolderThatHoldsThem) {
  ExpectTextCases(
      ReduceItemToAppPartCore,
      {
          {u"C:\\Program Files\\Foo\\plugins\\bar.dll", u"C:\\Program Files\\Foo\\"},
          {u"C:\\Program Files\\Foo\\templates\\a\\b.dot", u"C:\\Program Files\\Foo\\"},
          {u"C:\\Program Files\\Foo\\lib\\a.jar", u"C:\\Program Files\\Foo\\lib\\"},
          {u"C:\\Games\\Foo\\lib\\a.jar", u"C:\\Games\\Foo"},
          {u"C:\\Program Files\\Foo\\python39\\x.py", u"C:\\Program Files\\Foo\\"},
          {u"C:\\Program Files\\Foo Suite\\Tools\\app\\x.exe", u"C:\\Program Files\\Foo Suite\\Tools\\app\\"},
          {u"C:\\Program Files\\Foo\\bin", u"C:\\Program Files\\Foo\\"},
          {u"C:\\Users\\x\\Downloads\\FooSetup\\setup.exe", u"C:\\Users\\x"},
          {u"C:\\Program Files\\Foo\\Download Manager\\x\\y.txt", u"C:\\Program Files\\Foo\\Download Manager\\"},
          {u"C:\\Users\\x\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\Extensions\\abcdef",
           u"C:\\Users\\x\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\"},
      });
}

// A helper folder's word is matched whole, in any case, however far into it
// the folder's name first differs; a name shorter than the word is none.
TEST_F(ItemAppPartTest, HelperFolderWordsMatchWholeInAnyCase) {
  // The near misses fail at different depths: rest differs from resource at the fourth letter,
  // resourcf at the eighth, and resourc ends one letter early at the very end of the text. A text
  // without a match comes back unchanged.
  ExpectTextCases(ReduceItemToAppPartCore,
                  {
                      {u"C:\\Games\\Foo\\RESOURCES\\a.bin", u"C:\\Games\\Foo"},
                      {u"C:\\Games\\Foo\\ReSource\\a.bin", u"C:\\Games\\Foo"},
                      {u"C:\\Games\\Foo\\resourcf\\a.bin", u"C:\\Games\\Foo\\resourcf\\a.bin"},
                      {u"C:\\Games\\Foo\\rest\\a.bin", u"C:\\Games\\Foo\\rest\\a.bin"},
                      {u"C:\\Games\\Foo\\resourc", u"C:\\Games\\Foo\\resourc"},
                  });
}

// The Edge and Internet Explorer levels are taken out of the middle of a key, so both rows end in
// the same Software\Microsoft\Foo\bar. An App Paths key is left whole, and a classes root followed
// by a doubled backslash gives nothing.
TEST_F(ItemAppPartTest, RegistryForms) {
  ExpectTextCases(
      ReduceItemToAppPartCore,
      {
          {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\foo.exe",
           u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\foo.exe"},
          {u"hkey_local_machine\\Software\\Microsoft\\Edge\\Foo\\bar",
           u"hkey_local_machine\\Software\\Microsoft\\Foo\\bar"},
          {u"hkey_local_machine\\Software\\Microsoft\\Internet Explorer\\Foo\\bar",
           u"hkey_local_machine\\Software\\Microsoft\\Foo\\bar"},
          // The browser's maker level goes without leaving a doubled backslash.
          {u"hkey_local_machine\\Software\\Mozilla\\Pale Moon\\Profiles", u"hkey_local_machine\\Software\\Pale Moon\\Profiles"},
          {u"hkey_classes_root\\\\foo", u""},
      });
}

// Texts that each need a step of the reduction (or nearly do), in either case,
// once or twice, beyond 64 units or below, with their answers.
const TextCase kEveryStepCases[] = {
    {u"Foo\\Bar.EXE",
     u"Foo\\Bar.EXE"},
    {u"Foo\\ExtensionChrome\\abc\\def",
     u"Foo"},
    {u"Foo\\FirefoxExtensions\\abc\\def",
     u"Foo\\"},
    {u"Foo\\Python39\\Lib\\site-packages\\x.py",
     u"Foo\\Python39"},
    {u"Foo\\Users\\B\\AppData\\LocalLow\\Bar\\x.ini",
     u"Foo\\Users\\x\\AppData\\local\\Bar\\x.ini"},
    {u"Foo\\jre\\lib\\x.jar",
     u"Foo\\jre"},
    {u"Foo\\setup.exe",
     u"Foo\\"},
    {u"Google\\Chrome\\User Data\\Default\\EXTENSIONS\\abc",
     u"Google\\Chrome\\User Data\\Default\\"},
    {u"HKEY_CLASSES_ROOT\\.txt\\OpenWithProgids",
     u"HKEY_CLASSES_ROOT\\.txt\\"},
    {u"HKEY_CLASSES_ROOT\\CLSID\\{1234}\\InprocServer32",
     u"HKEY_CLASSES_ROOT\\CLSID\\{1234}\\InprocServer32"},
    {u"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\EDGE\\Foo",
     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\Foo"},
    {u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\EdgeUpdate\\Foo",
     u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\EdgeUpdate\\Foo"},
    {u"IDM\\Internet Download MANAGER\\x.exe",
     u"IDM\\Internet Download MANAGER\\"},
    {u"MOZILLA\\PALE MOON\\x",
     u"Pale Moon\\x"},
    {u"Vendor Name Here\\Product Name That Is Long\\sub folder one\\sub folder two\\plugins\\x.dll",
     u"Vendor Name Here\\Product Name That Is Long\\sub folder one\\sub folder two\\"},
    {u"Vendor\\Product\\Samples\\Data\\x.dat",
     u"Vendor\\Product\\"},
    {u"\\Apps\\Foo\\foo.exe",
     u"Apps\\Foo\\foo.exe"},
    {u"c:\\Foo\\EXTENSION\\bar",
     u"c:\\Foo\\"},
    {u"c:\\Foo\\download\\bar\\baz\\x.exe",
     u"c:\\Foo"},
    {u"c:\\Games\\Foo\\Extensions\\abc",
     u"c:\\Games\\Foo\\"},
    {u"c:\\Program Files\\Common Files\\Foo Shared\\Foo.dll",
     u"c:\\Program Files\\Common Files\\Foo Shared\\Foo.dll"},
    {u"c:\\Program Files\\Foo\\Bar.EXE.lnk",
     u"c:\\Program Files\\Foo\\Bar.EXE.lnk"},
    {u"c:\\Program Files\\Foo\\Bin\\Foo.exe .dll",
     u"c:\\Program Files\\Foo\\Bin\\Foo.exe .dll"},
    {u"c:\\Program Files\\Foo\\Python39\\Lib\\site-packages\\x.py",
     u"c:\\Program Files\\Foo\\"},
    {u"c:\\Program Files\\Foo\\jre\\lib\\x.jar",
     u"c:\\Program Files\\Foo\\jre\\lib\\"},
    {u"c:\\Program Files\\IDM\\Internet Download MANAGER\\x.exe",
     u"c:\\Program Files\\IDM\\Internet Download MANAGER\\"},
    {u"c:\\Program Files\\Vendor Name Here\\Product Name That Is Long\\sub folder one\\sub folder two\\Foo\\Foo.exe",
     u"c:\\Program Files\\Vendor Name Here\\Product Name That Is Long\\sub folder one\\sub folder two\\Foo\\Foo.exe"},
    {u"c:\\Program Files\\Vendor Name Here\\Product Name That Is Long\\sub folder one\\sub folder two\\plugins\\x.dll",
     u"c:\\Program Files\\Vendor Name Here\\Product Name That Is Long\\sub folder one\\sub folder two\\"},
    {u"c:\\Program Files\\Vendor\\Product\\Samples\\Data\\x.dat",
     u"c:\\Program Files\\Vendor\\Product\\"},
    {u"c:\\Program Files\\Vendor\\Product\\ShareX\\x.dat",
     u"c:\\Program Files\\Vendor\\Product\\ShareX\\x.dat"},
    {u"c:\\Program Files\\WindowsApps\\Foo.Bar_1.0.0.0_x64__abc\\Foo.exe",
     u"c:\\Program Files\\WindowsApps\\Foo.Bar_1.0.0.0_x64__abc\\Foo.exe"},
    {u"c:\\Tools\\DownloadManager\\x\\y",
     u"c:\\Tools\\DownloadManager\\"},
    {u"c:\\users\\x\\AppData\\Local\\Foo\\ExtensionChrome\\abc\\def",
     u"c:\\users\\x\\AppData\\Local\\Foo\\ExtensionChrome\\"},
    {u"c:\\users\\x\\AppData\\Local\\Foo\\FirefoxExtensions\\abc\\def",
     u"c:\\users\\x\\AppData\\Local\\Foo\\"},
    {u"c:\\users\\x\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\EXTENSIONS\\abc",
     u"c:\\users\\x\\AppData\\Local\\Google\\Chrome\\User Data\\Default\\"},
    {u"c:\\users\\x\\AppData\\Local\\Microsoft\\CLR_v4.0_32\\UsageLogs\\Foo.EXE.log",
     u"Foo"},
    {u"c:\\users\\x\\AppData\\Local\\Start Menu\\Programs\\Foo\\Foo.lnk",
     u"Programs\\Foo\\Foo.lnk"},
    {u"c:\\users\\x\\Desktop\\Foo.lnk",
     u"c:\\users\\x\\Desktop\\Foo.lnk"},
    {u"c:\\users\\x\\Documents\\My Games\\Foo\\settings.ini",
     u"c:\\users\\x"},
    {u"c:\\users\\x\\Downloads\\Foo\\setup.exe",
     u"c:\\users\\x"},
    {u"c:\\users\\x\\OneDrive\\Desktop\\Foo\\a.txt",
     u"c:\\users\\x\\Desktop\\Foo\\a.txt"},
    {u"c:\\users\\x\\appdata\\local\\Foo\\Users\\B\\AppData\\LocalLow\\Bar\\x.ini",
     u"c:\\users\\x\\appdata\\local\\Foo\\Users\\x\\AppData\\"},
    {u"c:\\users\\x\\start menu\\Programs\\Foo\\Foo.lnk",
     u"c:\\users\\x\\start menu\\Programs\\Foo\\Foo.lnk"},
    {u"hkey_classes_root\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\ : C:\\Program Files\\Foo\\foo.exe",
     u"C:\\Program Files\\Foo\\foo.exe"},
    {u"hkey_local_machine\\Software\\MOZILLA\\PALE MOON\\x",
     u"hkey_local_machine\\Software\\Pale Moon\\x"},
    {u"hkey_local_machine\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FeatureUsage\\AppSwitched\\ : E:\\Apps\\Foo\\foo.exe",
     u"c:\\Apps\\Foo\\foo.exe"},
    {u"hkey_local_machine\\software\\microsoft\\internet explorer\\Foo",
     u"hkey_local_machine\\software\\microsoft\\Foo"},
    {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths\\foo.exe",
     u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths\\foo.exe"},
    {u"Edge\\Users\\Bob\\AppData\\Roaming\\x",
     u"Edge\\Users\\x\\AppData\\"},
    {u"Foo Extension Pack\\bin\\x.dll",
     u"Foo Extension Pack\\bin\\x.dll"},
    {u"Foo\\Bar\\ \\",
     u"Foo\\Bar\\"},
    {u"Foo\\Bar\\FOO.LNK.EXE",
     u"Foo\\Bar\\FOO.LNK.EXE"},
    {u"Foo\\Bar\\setup.exe",
     u"Foo\\Bar\\"},
    {u"Foo\\Samples\\x",
     u"Foo\\"},
    {u"Foo\\Texts\\a.txt",
     u"Foo\\Texts\\a.txt"},
    {u"Foo\\lib\\x.jar",
     u"Foo"},
    {u"HKEY_LOCAL_MACHINE\\Software\\Foo\\Samples\\x",
     u"HKEY_LOCAL_MACHINE\\Software\\Foo\\"},
    {u"Users\\B\\Users\\C\\x.txt",
     u"Users\\B\\Users\\x\\x.txt"},
    {u"\\\\\\Program Files\\Foo\\lib\\a.jar",
     u"Program Files\\Foo"},
    {u"\\\\server\\share\\Users\\bob\\AppData\\Roaming\\Foo",
     u"server"},
    {u"c:\\Prog\\Foo\\lib\\x.jar",
     u"c:\\Prog\\Foo"},
    {u"c:\\Program Files\\Foo Extension Pack\\bin\\x.dll",
     u"c:\\Program Files\\Foo Extension Pack\\bin\\x.dll"},
    {u"c:\\Program Files\\Foo\\Bar",
     u"c:\\Program Files\\Foo\\Bar"},
    {u"c:\\Program Files\\Foo\\Bar\\ \\",
     u"c:\\Program Files\\Foo\\Bar\\"},
    {u"c:\\Program Files\\Foo\\Bar\\FOO.LNK.EXE",
     u"c:\\Program Files\\Foo\\Bar\\FOO.LNK.EXE"},
    {u"c:\\Program Files\\Foo\\Bar\\setup.exe",
     u"c:\\Program Files\\Foo\\Bar\\"},
    {u"c:\\Program Files\\WindowsApps\\Foo\\lib\\x.jar",
     u"c:\\Program Files\\WindowsApps\\Foo\\lib\\"},
    {u"c:\\Program Files\\WindowsApps\\lib\\x\\y.jar",
     u"c:\\Program Files\\WindowsApps\\lib\\"},
    {u"c:\\a:\\b:\\c:\\d\\x.txt",
     u"c:\\c:\\c:\\c:\\d\\x.txt"},
    {u"c:\\users\\x\\AppData\\Local\\Foo\\Texts\\a.txt",
     u"c:\\users\\x\\AppData\\Local\\Foo\\Texts\\a.txt"},
    {u"c:\\users\\x\\Roaming\\Foo\\x.txt",
     u"c:\\users\\x\\Roaming\\Foo\\x.txt"},
    {u"c:\\users\\x\\Users\\B\\Users\\C\\x.txt",
     u"c:\\users\\x\\Users\\x\\Users\\x\\x.txt"},
    {u"hkey_classes_root\\Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache\\ : c:\\users\\x\\appdata\\local\\Foo\\foo.exe",
     u"c:\\users\\x\\appdata\\local\\Foo\\foo.exe"},
    {u"hkey_local_machine\\Software\\Microsoft\\Edge\\Users\\Bob\\AppData\\Roaming\\x",
     u"hkey_local_machine\\Software\\Microsoft\\Users\\x\\AppData\\"},
    {u"lib\\x\\y.jar",
     u"lib\\x\\y.jar"},
    {u"c:\\Program Files\\Foo\\ChromeEXTENSIONedge\\",
     u"c:\\Program Files\\Foo\\"},
    {u"c:\\Program Files\\Foo\\EdgeExtensionFirefox",
     u"c:\\Program Files\\Foo\\EdgeExtensionFirefox"},
    {u"c:\\Program Files\\Foo\\Extension Data\\",
     u"c:\\Program Files\\Foo"},
    {u"c:\\Program Files\\Foo\\ExtensionChrome",
     u"c:\\Program Files\\Foo"},
    {u"c:\\Program Files\\Foo\\NoExtensionHere.txt",
     u"c:\\Program Files\\Foo\\NoExtensionHere.txt"},
    {u"c:\\Program Files\\Foo\\extensionsdata",
     u"c:\\Program Files\\Foo"},
    // The x of "ext" on each side of an eight-unit block edge, in the last
    // partial block, and an x that ends or begins the text.
    {u"c:\\Fo\\eXtension\\bar",
     u"c:\\Fo\\"},
    {u"c:\\F\\Extension\\bar",
     u"c:\\F\\"},
    {u"c:\\Foo\\Program\\Extensions",
     u"c:\\Foo\\"},
    {u"c:\\Foo\\Bar\\Baz\\ex",
     u"c:\\Foo\\Bar\\Baz\\ex"},
    {u"xt\\Foo\\Bar\\Extension\\",
     u"xt\\Foo\\Bar"},
    {u"ext\\a",
     u"ext\\a"},
    // Units beyond ASCII in the place of a word's letter make another word.
    {u"c:\\Program Files\\Foo\\\u0130cons\\a.ico",
     u"c:\\Program Files\\Foo\\\u0130cons\\a.ico"},
    {u"c:\\Tools\\Foo\\Add-\u0130n\\x",
     u"c:\\Tools\\Foo\\Add-\u0130n\\x"},
    {u"c:\\Games\\Foo\\L\u0130B\\x.jar",
     u"c:\\Games\\Foo\\L\u0130B\\x.jar"},
    {u"c:\\Games\\Foo\\Scr\u0130pts\\x",
     u"c:\\Games\\Foo\\Scr\u0130pts\\x"},
};

// The reduction looks for its patterns once, before it changes the text, and
// skips the steps whose pattern is missing; these texts each need a step (or
// nearly do), in either case, once or twice, beyond 64 units or below.
TEST_F(ItemAppPartTest, EveryStepStillAppliesWhereItsPatternOccurs) {
  // The table holds pairs of rows that reach the same step from different surroundings, so a
  // changed step may show in one row and not in its partner. The input is printed on failure
  // because the expected text alone often does not tell which row it was.
  for (const TextCase& c : kEveryStepCases)
    EXPECT_EQ(ReduceItemToAppPartCore(c.input), c.expected) << "input " << ::testing::PrintToString(c.input);
}

// A text asked again after many others is answered from the reductions kept
// for the scan, and once the scan's end has emptied them, reduced anew: either
// way as at first, its fold as the fold's own reduction answers it.
TEST_F(ItemAppPartTest, TextsAskedAgainAfterManyOthersGetTheirFirstAnswer) {
  // The container is looked up by its registered name, so renaming it there means renaming it
  // here. The assertion has to stop the test on null, since the pointer is used right below.
  const engine::ContainerInfo* kept = engine::FindContainer(u"ItemAppPartMemo");
  ASSERT_NE(kept, nullptr);
  // The test empties the container by hand, so this line is what ties it to the general clearing.
  EXPECT_EQ(kept->FLifetime, engine::ContainerLifetime::EmptiedByClearAll);
  // Asks ten unrelated texts, c:\other\0 to c:\other\9, to displace the recent answers. Ten has to
  // cover as many as a thread remembers; with fewer, a repeated text would be answered from there
  // and the kept reductions would go untested.
  const auto pushOutRecent = [] {
    for (int i = 0; i < 10; ++i) ReduceItemToAppPartCore(u"c:\\other\\" + IntToStr(i));
  };
  // Starts as a copy of the table with its written answers; the folded forms are added behind
  // them.
  std::vector<TextCase> cases(std::begin(kEveryStepCases), std::end(kEveryStepCases));
  // Emptied before the folded answers are worked out, so that they do not come from reductions
  // that earlier tests left behind.
  kept->FClear();
  // Walks the constant table and not the vector, because push_back may move the vector's elements
  // and would invalidate a loop over it.
  for (const TextCase& c : kEveryStepCases) {
    const Text folded = FastLowerCase(c.input);
    cases.push_back({folded, ReduceItemToAppPartCore(folded)});
  }
  // The rows as written come before their folds, so by the time a fold is asked its original has
  // already been reduced and kept.
  for (const TextCase& c : cases) {
    ReduceItemToAppPartCore(c.input);
    pushOutRecent();
    EXPECT_EQ(ReduceItemToAppPartCore(c.input), c.expected) << "kept " << ::testing::PrintToString(c.input);
  }
  // Without this check the loop above would also pass if nothing had been kept at all.
  EXPECT_FALSE(kept->FIsEmpty());
  kept->FClear();
  EXPECT_TRUE(kept->FIsEmpty());
  for (const TextCase& c : cases)
    EXPECT_EQ(ReduceItemToAppPartCore(c.input), c.expected) << "anew " << ::testing::PrintToString(c.input);
}

// The look-ahead matches these units exactly or through their case bit: no
// other unit may fold onto them.
TEST_F(ItemAppPartTest, OnlyTheLetterItselfFoldsOntoTheUnitsLookedFor) {
  // The counter is wider than the unit on purpose: a char16_t would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const auto unit = static_cast<char16_t>(c);
    const char16_t folded = FoldLower(unit);
    // The letter x has one capital, so two units may lead to it. The dot, the colon and the
    // backslash have none, so there the unit must be the sign itself.
    if (folded == u'x') {
      EXPECT_TRUE(unit == u'x' || unit == u'X') << std::hex << int(c);
    } else if (folded == u'.' || folded == u':' || folded == u'\\') {
      EXPECT_EQ(unit, folded) << std::hex << int(c);
    }
  }
}

// A view of an answer holds until the next reduction and may itself be reduced.
TEST_F(ItemAppPartTest, ViewsOfAnswers) {
  const Text item = u"C:\\Program Files\\Foo\\plugins\\bar.dll";
  // The view is compared at once and handed straight to the next call, because it does not own its
  // text and is good only until another reduction.
  const TextView part = ReduceItemToAppPartView(item);
  EXPECT_EQ(part, u"C:\\Program Files\\Foo\\");
  // The argument lies in the reduction's own answer, so it must not be overwritten before it has
  // been read. The result also shows that an answer reduces to itself.
  EXPECT_EQ(ReduceItemToAppPartView(part), u"C:\\Program Files\\Foo\\");
  // Twenty different vendors make the storage behind the answers change hands many times, while
  // each inner answer must last long enough to be the outer call's input.
  for (int i = 0; i < 20; ++i) {
    const Text other = u"C:\\Program Files\\Vendor" + IntToStr(i) + u"\\plugins\\x.dll";
    const TextView answer = ReduceItemToAppPartView(ReduceItemToAppPartView(other));
    EXPECT_EQ(answer, u"C:\\Program Files\\Vendor" + IntToStr(i) + u"\\") << i;
  }
  EXPECT_EQ(ReduceItemToAppPartView(u"ab"), u"");
  // A default view has no characters and a null data pointer, and must count as an empty text.
  EXPECT_EQ(ReduceItemToAppPartView(TextView()), u"");
}

// A text asked again folded to lower case is answered with the folded answer
// of the first: sound only while folding keeps every class the reduction tests
// and no unit but a letter's capital folds onto a unit it compares exactly.
TEST_F(ItemAppPartTest, FoldingKeepsWhatTheReductionTests) {
  // The units the reduction compares exactly: separators, signs and the letters c, s and x. A unit
  // newly compared exactly in the reduction belongs in this list too.
  const TextView exact = u" \\/-:*|\".csx";
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    const auto unit = static_cast<char16_t>(c);
    const char16_t folded = FoldLower(unit);
    // Folding twice must change nothing, or a text already folded would not be recognised as its
    // own fold.
    EXPECT_EQ(FoldLower(folded), folded) << std::hex << int(c);
    EXPECT_EQ(IsLetter(folded), IsLetter(unit)) << std::hex << int(c);
    EXPECT_EQ(IsLetterOrDigit(folded), IsLetterOrDigit(unit)) << std::hex << int(c);
    EXPECT_EQ(IsWhiteSpace(folded), IsWhiteSpace(unit)) << std::hex << int(c);
    // Compares two truth values, so folding may not carry a unit across the border between the
    // blank with the control characters and everything above.
    EXPECT_EQ(folded <= 0x20, unit <= 0x20) << std::hex << int(c);
    // Looks only at units that folding changes into a listed one. The single one allowed lies 0x20
    // lower, as S at 0x53 does for s at 0x73.
    if (unit != folded && exact.find(folded) != TextView::npos) {
      EXPECT_EQ(unit, static_cast<char16_t>(folded - 0x20)) << std::hex << int(c);
    }
  }
}

// Each text, asked first as it stands and then folded (as the scan's routines
// ask), gets for its fold the answer a fresh reduction of the fold gives.
TEST_F(ItemAppPartTest, FoldedTextsGetTheAnswerOfTheirOwnReduction) {
  std::vector<Text> items;
  for (const TextCase& c : kEveryStepCases) items.push_back(c.input);
  // Adds letters beyond ASCII to the table's rows, among them U+212A, whose lower-case form in
  // Unicode is the plain ASCII k, and texts written mostly in capitals.
  for (const Text& item : {
           Text(u"C:\\Program Files\\Mozilla\\Pale Moon\\palemoon.exe"),
           Text(u"C:\\Users\\\u0130LKER\\AppData\\Roaming\\\u212Aelvin Tools\\x.ini"),
           Text(u"C:\\Program Files\\\u00C9DITEUR\\Plugins\\x.dll"),
           Text(u"HKEY_CLASSES_ROOT\\TXTFILE\\Shell\\Open"),
           Text(u"C:\\PROGRAM FILES\\FOO\\BIN\\SETUP.EXE"),
       })
    items.push_back(item);
  for (const Text& item : items) {
    const Text folded = FastLowerCase(item);
    // The answer is not needed, only the order: the original has to be asked directly before its
    // fold, so that the fold meets it among the recent answers.
    ReduceItemToAppPartCore(item);
    const Text remembered = ReduceItemToAppPartCore(folded);
    // Pushes the original and its fold out of the recent answers, so that the second question
    // about the fold cannot be settled from them.
    for (int i = 0; i < 10; ++i) ReduceItemToAppPartCore(u"c:\\other\\" + IntToStr(i));
    EXPECT_EQ(remembered, ReduceItemToAppPartCore(folded)) << ::testing::PrintToString(item);
  }
}

// A text of the length of one asked just before, its fold but for one letter,
// is no fold of it: wherever that letter stands, before or after a unit beyond
// ASCII, it gets the answer a fresh reduction gives.
TEST_F(ItemAppPartTest, AlmostFoldedTextsGetTheirOwnAnswer) {
  // The accented letter stands at index 9, which leaves ASCII letters on both sides of it for the
  // loop to change.
  const Text asked = u"C:\\Vendor\u00C9\\Product Name\\Tools\\x.ini";
  const auto forgetRecent = [] {
    for (int i = 0; i < 10; ++i) ReduceItemToAppPartCore(u"c:\\other\\" + IntToStr(i));
  };
  const Text folded = FastLowerCase(asked);
  for (size_t at = 0; at < folded.size(); ++at) {
    // Separators, blanks, the dot and the accented letter stay as they are, so the changed text
    // keeps its length and its folders.
    if (folded[at] < u'a' || folded[at] > u'z') continue;
    Text other = folded;
    // A q would become r, so the text is sure to differ from the fold in exactly one place. At
    // index 0, for instance, c:\vendor turns into q:\vendor.
    other[at] = other[at] == u'q' ? u'r' : u'q';
    forgetRecent();
    const Text fresh = ReduceItemToAppPartCore(other);
    // Drops the recent answer to the changed text itself. Only then does the last question come
    // right after the similar text, where a careless comparison could take one for the other.
    forgetRecent();
    ReduceItemToAppPartCore(asked);
    EXPECT_EQ(ReduceItemToAppPartCore(other), fresh) << ::testing::PrintToString(other);
  }
}

// Goes through engine::ReduceItem without installing anything itself, so it gives the reduced
// folder only if start-up has already connected the reduction.
TEST_F(ItemAppPartTest, InstalledIntoTheItemReducerAtStartUp) {
  EXPECT_EQ(engine::ReduceItem(u"C:\\Program Files\\Foo\\plugins\\bar.dll"), u"C:\\Program Files\\Foo\\");
}

}  // namespace
