// The program key and name an item speaks of.
#include <gtest/gtest.h>

#include <initializer_list>
#include <tuple>
#include <vector>

#include "HelperUnitSetup.h"
#include "engine/knowledge/items/AppKeyOfPath.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/ItemAppName.h"
#include "engine/knowledge/items/ItemReducer.h"
#include "engine/knowledge/packages/PackageNameOfItem.h"
#include "foundation/search/FastStringPathTrimmer.h"

namespace {

class AppKeyOfPathTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
};

struct KeyCase {
  Text path;
  Text key;  // empty: the path yields no key
};

// What the start-up does once its sets are built (again).
void InstallReducerAgain() {
  engine::TItemReducer reducer;
  reducer.Reduce = ReduceItemToAppPart;
  reducer.ExtractNameAndPackage = ExtractAppNameAndPackageFromItem;
  engine::SetItemReducer(reducer);
}

void ExpectKeys(std::initializer_list<KeyCase> cases) {
  for (const KeyCase& c : cases) {
    Text key, package;
    EXPECT_EQ(GetAppKeyFromPath(c.path, key, package), c.key.empty()) << ::testing::PrintToString(c.path);
    EXPECT_EQ(key, c.key) << ::testing::PrintToString(c.path);
  }
}

TEST_F(AppKeyOfPathTest, FoldersAndKeys) {
  ExpectKeys({
      {u"ab", u""},
      {u"c:\\program files\\microsoft office\\root\\office16\\winword.exe", u"microsoft office\\root"},
      {u"c:\\program files\\microsoft\\common\\x.dll", u""},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\My_App_is1", u"My App"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\{1234-5678}", u""},
      {u"c:\\program files\\Foo Editor\\foo.exe", u"Foo Editor\\foo.exe"},
      {u"hkey_local_machine\\software\\FooSoft\\Foo Editor\\Settings", u"FooSoft\\Foo Editor"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\fooedit.exe", u"fooedit.exe"},
      {u"c:\\windows\\prefetch\\NOTEPAD.EXE-D8414F97.pf", u"NOTEPAD.EXE"},
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\Run\\ : FooTray", u"FooTray"},
  });
}

TEST_F(AppKeyOfPathTest, KeyLoopDropsLanguageNumericAndTrailingElements) {
  ExpectKeys({
      {u"c:\\users\\x\\appdata\\local\\myapp\\en-us", u"myapp"},
      {u"c:\\users\\x\\appdata\\local\\12\\myapp\\bin", u"myapp"},
      // A trailing element of three characters goes as those of one and two do.
      {u"c:\\users\\x\\appdata\\local\\FooSuite\\abc", u"FooSuite"},
      // The key the passes cut is reduced again, though the uncut one was its own reduction.
      {u"c:\\users\\x\\Desktop\\Foo Extension.lnk", u""},
  });
}

// The passes end once one changes nothing but the ends it strips; a pass that
// rewrites "_" as "\\" keeps the length yet changes the key, and cuts a later
// pass finds still go on.
TEST_F(AppKeyOfPathTest, KeyPassesEndOnlyWhenNothingIsLeftToCut) {
  ExpectKeys({
      {u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\Foo.Tools\\", u"Foo.Tools"},
      {u"hkey_local_machine\\software\\FooSoft\\Notepad Plus++\\", u"FooSoft\\Notepad Plus++"},
      {u"hkey_local_machine\\software\\FooSoft\\Foo Tools\\-", u"FooSoft\\Foo Tools"},
      {u"hkey_classes_root\\FooSoft.FooTools.1\\", u"FooSoft.FooTools"},
      {u"hkey_classes_root\\FooSoft.FooTools.1.2", u"FooSoft.FooTools"},
      {u"c:\\windows\\temp\\c__users_Foo_Tools", u"Tools"},
      {u"c:\\windows\\temp\\c__users_bob\\Foo Tools", u"Foo Tools"},
      {u"c:\\program files\\FooSoft\\Foo Tools\\en-us\\", u"FooSoft\\Foo Tools"},
      {u"c:\\users\\x\\appdata\\local\\users\\x\\Foo Tools\\ab", u"Foo Tools"},
  });
}

// Folders flattened into one element name their program after "files", "data"
// or "appdata", in any case and from the first such element on; one that
// names none leaves the path to the general rules.
TEST_F(AppKeyOfPathTest, FlattenedFolderNames) {
  ExpectKeys({
      {u"c:\\windows\\temp\\cprogram filesFoo Tools\\x", u"Foo Tools\\x"},
      {u"c:\\windows\\temp\\CPROGRAM FILESFoo Tools", u"Foo Tools"},
      {u"c:\\windows\\temp\\cprogramdataFoo Tools", u"Foo Tools"},
      {u"c:\\windows\\temp\\cprogramFoo Tools", u"cprogramFoo Tools"},
      {u"c:\\windows\\temp\\cuSERSbobAPPDATAlocalFoo Tools", u"Foo Tools"},
      {u"c:\\windows\\temp\\cusersbob\\Foo Tools", u"bob\\Foo Tools"},
      {u"c:\\windows\\temp\\clsid\\cusersbobappdataroamingFoo Tools", u"Foo Tools"},
      {u"c:\\windows\\temp\\cprogramsFoo\\cusersbobappdataFoo Tools", u"Foo Tools"},
      {u"c:\\cprogram filesFoo Tools", u"cprogram filesFoo Tools"},
  });
}

// Braces, parentheses, dots and commas cut the key wherever they stand, also
// once "_" has become "\\" or beside letters of other scripts.
TEST_F(AppKeyOfPathTest, BracesParenthesesAndFlattenedNames) {
  ExpectKeys({
      {u"c:\\program files\\{1A2B}-Foo Tools\\foo.exe", u"Foo Tools\\foo.exe"},
      {u"c:\\program files\\Foo Tools}\\foo.exe", u"foo.exe"},
      {u"c:\\program files\\Foo Tools (x86\\foo.exe", u"Foo Tools"},
      {u"c:\\program files\\Foo Tools (x86)\\bar", u"Foo Tools"},
      {u"c:\\program files\\Foo Tools\\foo.exe\\data", u"Foo Tools\\foo.exe"},
      {u"c:\\windows\\temp\\c__users_bob_Foo_Tools_data", u"Foo\\Tools"},
      {u"c:\\windows\\temp\\c__program files_Foo_Bar{x", u"Foo\\Bar{x"},
      {u"c:\\users\\x\\appdata\\local\\foo.inf,%fooname%,bar\\Foo Tools", u"bar\\Foo Tools"},
      {u"c:\\users\\x\\appdata\\local\\\u00c9diteur Pro\\\uff08x\uff09", u"\u00c9diteur Pro"},
  });
}

TEST_F(AppKeyOfPathTest, NamesAreRememberedAndUninstallersNameNothing) {
  Text name, package;
  EXPECT_TRUE(ExtractAppNameAndPackageFromItem(u"ab", name, package));
  EXPECT_TRUE(ExtractAppNameAndPackageFromItem(u"c:\\windows\\prefetch\\UNINS000.EXE-D8414F97.pf", name, package));
  EXPECT_TRUE(name.empty());
  EXPECT_FALSE(ExtractAppNameFromItem(u"hkey_local_machine\\software\\Zedit Labs\\Zedit", name));
  EXPECT_EQ(name, u"Zedit Labs\\Zedit");
  // A later item ending with the remembered name is answered from memory.
  EXPECT_FALSE(engine::ExtractItemNameAndPackage(u"c:\\stuff\\Zedit Labs\\Zedit", name, package));
  EXPECT_EQ(name, u"Zedit Labs\\Zedit");
}

// Items in and out of the canonical form, command lines, user hives, file
// names that name no program, names trimmed of blanks and backslashes, Store
// packages; asked twice, the second time partly answered from memory.
TEST_F(AppKeyOfPathTest, NamesAndPackagesOfItemShapes) {
  struct NameCase {
    Text item;
    bool noName;
    Text name;
    Text package;
  };
  const NameCase cases[] = {
      {u"  hkey_current_user\\software\\Quillmark Labs\\Quillmark  ", false, u"Quillmark Labs\\Quillmark", u""},
      {u"\"C:\\Program Files (x86)\\Quillmark\\Quillmark Studio 2\\qstudio.exe\" /S", false, u"Quillmark\\Quillmark Studio 2\\qstudio.exe", u""},
      {u"c:\\tools\\quillmark\\unins000.exe", false, u"tools\\quillmark", u""},
      {u"c:\\tools\\quillmark\\.exe", false, u"tools\\quillmark\\.exe", u""},
      {u"c:\\tools\\quillmark tools\\ setup .exe", false, u"tools\\quillmark tools", u""},
      {u"C:\\Users\\jdoe\\AppData\\Local\\Packages\\SpotifyAB.SpotifyMusic_zpdnekdrzrea0\\LocalState\\prefs", false, u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0\\LocalState\\prefs", u""},
      {u"hkey_local_machine\\software\\Classes\\Quillmark.Notes_abcdefghjk\\", false, u"Quillmark.Notes_abcdefghjk", u"Quillmark.Notes_abcdefghjk"},
      {u"hkey_local_machine\\software\\Quillmark.Ink_abcdefghjk\\Quillmark.Ink_abcdefghjk", false, u"Quillmark.Ink_abcdefghjk\\Quillmark.Ink_abcdefghjk", u""},
      {u"c:\\program files\\Quillmark Suite \\ \\", false, u"Quillmark Suite", u""},
      {u"Quillmark Draw", false, u"Quillmark Draw", u""},
      {u"c:\\Windows\\Prefetch\\QUILLMARK.EXE-D8414F97.pf", false, u"QUILLMARK.EXE", u""},
      {u"c:\\program files\\\\quillpress\\\\quillpress.exe", false, u"quillpress\\quillpress.exe", u""},
      {u"hkey_local_machine\\software\\wow6432node\\Quillfold\\Quillfold Pro\\Settings : LastRun", false, u"Quillfold\\Quillfold Pro\\Settings : LastRun", u""},
      {u"C:\\PROGRAM FILES\\QUILLTONE\\QUILLTONE.EXE", false, u"QUILLTONE\\QUILLTONE.EXE", u""},
      {u"c:\\program files\\quillmark\\quillmark studio 2\\plugins\\x.dll", false, u"quillmark\\quillmark studio 2", u""},
      {u"c:\\windows\\prefetch\\.EXE-D8414F97.pf", false, u"EXE", u""},
      {u"c:\\windows\\prefetch\\ SETUP .EXE-D8414F97.pf", true, u"", u""},
      {u"c:\\windows\\prefetch\\QUILL.SETUP.EXE-D8414F97.pf", false, u"QUILL", u""},
      {u"c:\\windows\\prefetch\\7.EXE-D8414F97.pf", true, u"", u""},
      {u"c:\\windows\\prefetch\\QUILLSHOT.-D8414F97.pf", false, u"QUILLSHOT.-D8414F97.pf", u""},
      {u"hkey_current_user\\software\\microsoft\\windows\\currentversion\\uninstall\\Quillshade_is1", false, u"Quillshade", u""},
  };
  for (int round = 0; round < 2; ++round) {
    for (const NameCase& c : cases) {
      Text name = u"stale", package = u"stale";
      EXPECT_EQ(ExtractAppNameAndPackageFromItem(c.item, name, package), c.noName) << TextToUtf8(c.item);
      EXPECT_EQ(name, c.name) << TextToUtf8(c.item);
      EXPECT_EQ(package, c.package) << TextToUtf8(c.item);
    }
  }
}

// An item asked about again is answered from what its text yielded before;
// the name cache is still read afresh and still learns the answer.
TEST_F(AppKeyOfPathTest, ItemsAskedAgainAnswerAsTheFirstTime) {
  const Text item = u"c:\\program files\\tessel\\tessel paint 4\\plugins\\brush.dll";
  Text name, package, kind;
  EXPECT_FALSE(ExtractAppNameAndPackageFromItem(item, name, package));
  EXPECT_EQ(name, u"tessel\\tessel paint 4");
  // Each time the item answers as the first time and leaves its name in the
  // cache with its kind.
  const auto answersAsFirstTime = [&](const char* when) {
    name = package = u"stale";
    EXPECT_FALSE(ExtractAppNameAndPackageFromItem(item, name, package)) << when;
    EXPECT_EQ(name, u"tessel\\tessel paint 4") << when;
    EXPECT_EQ(package, u"") << when;
    EXPECT_TRUE(GLOB_ItemAppNameCache->TryGetValue(u"tessel\\tessel paint 4", kind)) << when;
    EXPECT_EQ(kind, u"1") << when;
  };
  // Forgotten by the cache, the name is learned again on the next ask.
  GLOB_ItemAppNameCache->Clear();
  answersAsFirstTime("after the cache was cleared");
  // Asked again after the cache changed the name's kind, the answer puts it back.
  GLOB_ItemAppNameCache->AddValue(u"tessel\\tessel paint 4", u"2");
  answersAsFirstTime("after the name's kind changed");
  // Names of other items learned meanwhile leave the answer and its kind alone.
  GLOB_ItemAppNameCache->AddValue(u"fabrikam\\fabrikam draw", u"2");
  GLOB_ItemAppNameCache->AddValue(u"northwind", u"1");
  answersAsFirstTime("after other names were learned");

  // A name learned between two asks that ends the item answers the second.
  GLOB_ItemAppNameCache->AddValue(u"plugins\\brush.dll", u"2");
  EXPECT_FALSE(ExtractAppNameAndPackageFromItem(item, name, package));
  EXPECT_EQ(name, u"plugins\\brush.dll");
  EXPECT_EQ(package, u"plugins\\brush.dll");
  // Forgotten again, that name no longer answers.
  GLOB_ItemAppNameCache->Clear();
  answersAsFirstTime("after the name ending the item was forgotten");
}

// Many items, more than some of the memo's sets have room for: whether an item
// is answered from memory or derived again, the answer is the first one.
TEST_F(AppKeyOfPathTest, ItemsAskedAgainAmongManyOthersAnswerAsTheFirstTime) {
  constexpr int kItems = 17000;
  const auto itemOf = [](int i) -> Text {
    const Text n = IntToStr(i);
    switch (i % 4) {
      case 0: return u"c:\\program files\\tessel " + IntToStr(i % 251) + u"\\tessel tool " + n + u"\\tool.exe";
      case 1: return u"hkey_current_user\\software\\Tessel " + IntToStr(i % 251) + u"\\Tool " + n;
      case 2: return u"c:\\users\\x\\appdata\\local\\packages\\Tessel.Tool" + n + u"_abcdefghjk\\localstate";
      default: return u"Tessel " + n;
    }
  };
  struct Answer {
    bool noName = false;
    Text name, package;
    bool operator==(const Answer&) const = default;
  };
  const auto ask = [](TextView item) {
    Answer a;
    a.noName = ExtractAppNameAndPackageFromItem(item, a.name, a.package);
    return a;
  };
  std::vector<Answer> first;
  for (int i = 0; i < kItems; ++i) first.push_back(ask(itemOf(i)));
  // Backwards, one item asked again and again in between, so that some are
  // still held and some long gone.
  for (int i = kItems; i-- > 0;) {
    const int again = i % 64 == 0 ? kItems - 1 : i;
    for (const int k : {i, again}) {
      if (ask(itemOf(k)) == first[static_cast<size_t>(k)]) continue;
      ADD_FAILURE() << TextToUtf8(itemOf(k));
      return;
    }
  }
}

// Rounds of more items than the memo holds, each round's texts longer than the
// last: entries refilled move within the memo's texts, which are packed again
// meanwhile. Asked again, items held and items gone answer as the first time.
TEST_F(AppKeyOfPathTest, ItemsAskedAgainAfterTheMemoRefilledWithLongerTexts) {
  constexpr int kRounds = 5, kItems = 20000;
  const auto itemOf = [](int round, int i) -> Text {
    return u"hkey_local_machine\\software\\Tessel " + IntToStr(i % 251) + u"\\Tool " + IntToStr(i) +
           Text(static_cast<size_t>(round), u'q');
  };
  const auto ask = [](TextView item) {
    Text name, package;
    const bool noName = ExtractAppNameAndPackageFromItem(item, name, package);
    return std::make_tuple(noName, name, package);
  };
  std::vector<std::tuple<bool, Text, Text>> first;
  for (int round = 0; round < kRounds; ++round)
    for (int i = 0; i < kItems; ++i) first.push_back(ask(itemOf(round, i)));
  for (int round = kRounds; round-- > 0;) {
    for (int i = kItems; (i -= 97) > 0;) {
      if (ask(itemOf(round, i)) == first[static_cast<size_t>(round * kItems + i)]) continue;
      ADD_FAILURE() << TextToUtf8(itemOf(round, i));
      return;
    }
  }
}

// Start-up sets built again come with a reducer installed again: answers
// derived before then no longer stand.
TEST_F(AppKeyOfPathTest, ItemsAskedAgainFollowTheInstalledReducer) {
  const Text item = u"c:\\windows\\prefetch\\TESSELUP.EXE-D8414F97.pf";
  Text name, package;
  EXPECT_FALSE(ExtractAppNameAndPackageFromItem(item, name, package));
  EXPECT_EQ(name, u"TESSELUP.EXE");
  TFastStringTree* const words = GLOB_UninstallerFileWordsTree;
  TFastStringTree uninstallers(TextList(std::vector<Text>{u"tesselup"}));
  GLOB_UninstallerFileWordsTree = &uninstallers;
  InstallReducerAgain();
  EXPECT_TRUE(ExtractAppNameAndPackageFromItem(item, name, package));
  EXPECT_EQ(name, u"");
  GLOB_UninstallerFileWordsTree = words;
  InstallReducerAgain();
  EXPECT_FALSE(ExtractAppNameAndPackageFromItem(item, name, package));
  EXPECT_EQ(name, u"TESSELUP.EXE");
}

struct KeyAnswer {
  bool noKey;
  Text key, package;
  bool operator==(const KeyAnswer&) const = default;
};

KeyAnswer AnswerOf(TextView path) {
  KeyAnswer a;
  a.noKey = GetAppKeyFromPath(path, a.key, a.package);
  return a;
}

// Letters only: digits would be taken for versions and cut.
Text LetterCode(size_t n) {
  Text code;
  for (int k = 0; k < 4; ++k, n /= 26) code += static_cast<char16_t>(u'a' + n % 26);
  return code;
}

// Keys are remembered by path text: a path asked again answers as the first
// time in all three outputs, also once more paths were asked than are kept, so
// that paths share a place in the memory.
TEST_F(AppKeyOfPathTest, PathsAskedAgainAnswerAsTheFirstTime) {
  std::vector<Text> paths = {u"c:\\users\\x\\AppData\\Local\\Packages\\Fooworks.FooNotes_8wekyb3d8bbwe\\LocalState",
                             u"c:\\program files\\microsoft\\common\\x.dll",
                             u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\My_App_is1"};
  const std::vector<KeyAnswer> expected = {{false, u"Fooworks.FooNotes_8wekyb3d8bbwe", u"Fooworks.FooNotes_8wekyb3d8bbwe"},
                                           {true, u"", u""},
                                           {false, u"My App", u""}};
  constexpr size_t kMoreThanKept = 17000;
  for (size_t n = 0; n < kMoreThanKept; ++n)
    paths.push_back(u"c:\\program files\\Vendor" + LetterCode(n) + u"\\Tool" + LetterCode(n) + u"\\tool.exe");
  std::vector<KeyAnswer> first;
  for (const Text& path : paths) first.push_back(AnswerOf(path));
  for (size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(first[k], expected[k]) << ::testing::PrintToString(paths[k]);
  for (size_t n = 0; n < kMoreThanKept; ++n) {
    const Text key = u"Vendor" + LetterCode(n) + u"\\Tool" + LetterCode(n) + u"\\tool.exe";
    ASSERT_EQ(first[expected.size() + n], (KeyAnswer{false, key, u""}));
  }
  for (size_t k = paths.size(); k-- > 0;) ASSERT_EQ(AnswerOf(paths[k]), first[k]) << ::testing::PrintToString(paths[k]);
}

// A caller that found a path to name no Store package may leave that test out:
// the key, its package and the verdict stay those of any path, also for texts
// that are no path and keys that look like packages themselves.
TEST_F(AppKeyOfPathTest, PathsKnownToNameNoPackageKeyAsAnyPath) {
  for (const Text path : {u"ab", u"Contoso Writer class 1", u"Contoso.Writer.1",
                          u"c:\\program files\\Foo Editor\\foo.exe",
                          u"hkey_local_machine\\software\\FooSoft\\Foo Editor\\Settings",
                          u"hkey_classes_root\\Contoso.Writer.1\\shell\\open",
                          u"c:\\users\\x\\appdata\\local\\Fooworks.FooNotes.Desktop\\settings",
                          u"c:\\windows\\prefetch\\NOTEPAD.EXE-D8414F97.pf"}) {
    ASSERT_TRUE(ExtractAppxNameFromItem(path, true).empty()) << ::testing::PrintToString(path);
    KeyAnswer known;
    known.noKey = GetAppKeyFromPathOfNoPackage(path, known.key, known.package);
    EXPECT_EQ(known, AnswerOf(path)) << ::testing::PrintToString(path);
  }
}

// Start-up sets built again come with a reducer installed again: keys derived
// before no longer stand.
TEST_F(AppKeyOfPathTest, PathsAskedAgainFollowTheStartUpSets) {
  const Text path = u"c:\\program files\\Tessel Works\\Tessel Paint\\paint.exe";
  const KeyAnswer before = AnswerOf(path);
  EXPECT_EQ(before.key, u"Tessel Works\\Tessel Paint\\paint.exe");
  TFastStringPathTrimmer* const trimmer = GLOB_PathTrimmer;
  TFastStringPathTrimmer generic(TextList(std::vector<Text>{u"tessel works"}));
  GLOB_PathTrimmer = &generic;
  InstallReducerAgain();
  EXPECT_EQ(AnswerOf(path).key, u"Tessel Paint\\paint.exe");
  GLOB_PathTrimmer = trimmer;
  InstallReducerAgain();
  EXPECT_EQ(AnswerOf(path), before);
}

// Asked before the start-up sets exist (no name cache, no uninstaller words),
// an item is answered from its text alone, and again from memory.
TEST_F(AppKeyOfPathTest, ItemsAskedBeforeStartUpAreAnsweredFromTheirText) {
  TFastStringStringDictionary* const cache = GLOB_ItemAppNameCache;
  TFastStringTree* const words = GLOB_UninstallerFileWordsTree;
  GLOB_ItemAppNameCache = nullptr;
  GLOB_UninstallerFileWordsTree = nullptr;
  for (int round = 0; round < 2; ++round) {
    Text name, package;
    EXPECT_FALSE(ExtractAppNameAndPackageFromItem(u"c:\\program files\\Vellum Works\\Vellum Pad\\pad.exe", name, package));
    EXPECT_EQ(name, u"Vellum Works\\Vellum Pad\\pad.exe");
    EXPECT_FALSE(ExtractAppNameAndPackageFromItem(u"c:\\windows\\prefetch\\VELLUMUP.EXE-D8414F97.pf", name, package));
    EXPECT_EQ(name, u"VELLUMUP.EXE");
  }
  GLOB_ItemAppNameCache = cache;
  GLOB_UninstallerFileWordsTree = words;
}

}  // namespace
