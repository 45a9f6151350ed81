/*
 * Checks that the built-in text lists are complete and that the trees made from them find what
 * they should and nothing beside it. InitBuiltinStringTrees fills global pointers once for the
 * suite, and the tests then only look texts up through them. A tree compares texts in its own
 * stored form, so the question must be brought into that form first: a path through
 * GetDangerousPathKey, a MIME type without punctuation, a COM id without its outer digits. The
 * checks of the dangerous path keys and of the scrambled strings work on the raw data and need no
 * tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/codec/DataScramble.h"
#include "data/lists/BadSearchElems.h"
#include "data/lists/ClassesSubkeys.h"
#include "data/lists/DangerousPathKeys.h"
#include "data/lists/DangerousPaths.h"
#include "data/lists/CommonPathElems.h"
#include "data/lists/ExeExtensions.h"
#include "data/lists/GenericDataElems.h"
#include "data/lists/InstallerComponentIds.h"
#include "data/lists/MimeTypes.h"
#include "data/lists/SkipSoftwareKeys.h"
#include "data/lists/SpecialAppNames.h"
#include "data/lists/WindowsAppNames.h"
#include "data/lists/WindowsExeNames.h"
#include "data/lists/WindowsGames.h"
#include "engine/knowledge/globals/BuiltinStringTrees.h"
#include "engine/knowledge/paths/DangerousPathKey.h"
#include "foundation/runtime/Startup.h"

namespace {

class BuiltinStringTreesTest : public ::testing::Test {
 protected:
  // Built once for the whole suite, after the foundation. The tests do not change the trees, so
  // they can share them and run in any order.
  static void SetUpTestSuite() {
    InitFoundation();
    InitBuiltinStringTrees();
  }
};

// A row describes a list as it stands, order included: adding or removing an entry, or moving
// another one to either end, calls for a change of the row.
struct GivenList {
  const char* name;
  TBuiltinTexts (*list)();
  // The address of the global pointer, not the tree itself, so that a tree that was never built
  // shows up as a failed null check instead of being used.
  TFastStringTree* const* tree;
  size_t count;
  const char16_t* first;
  const char16_t* last;
};

// The lists given in full: their size, both ends, and every entry in its tree.
TEST_F(BuiltinStringTreesTest, GivenListsAreCompleteAndInTheirTrees) {
  // A tree may hold more than its list. The 87 Windows apps and the 13 games share one tree, and
  // the tree of special names takes further names beside its 11. The check therefore goes from
  // list to tree and never compares their sizes.
  const GivenList cases[] = {
      {"exe extensions", BuiltinList_ExeExtensions, &GLOB_BuiltinExeExtensions, 90, u"exe", u".dcs"},
      {"skip keys", BuiltinList_SkipSoftwareKeys, &GLOB_BuiltinSkipSoftwareKeys, 38, u"Windows 3.1 Migration Status",
       u"Modern UI Test"},
      {"Windows exe names", BuiltinList_WindowsExeNames, &GLOB_BuiltinWindowsExeNames, 22, u"notepad", u"recoverydrive"},
      {"class subkeys", BuiltinList_ClassesSubkeys, &GLOB_BuiltinClassesSubkeys, 39, u"activatableclasses\\package",
       u"software\\microsoft\\windows\\shell\\associations\\urlassociations"},
      {"generic data elements", BuiltinList_GenericDataElems, &GLOB_BuiltinGenericDataElems, 178, u"__pycache__",
       u"staterepository"},
      {"bad search elements", BuiltinList_BadSearchElems, &GLOB_BuiltinBadSearchElems, 150, u"308046b0af4a39cb", u"zipx"},
      {"special app names", BuiltinList_SpecialAppNames, &GLOB_BuiltinSpecialAppNames, 11, u"Dropbox", u"LibreWolf"},
      {"Windows apps", BuiltinList_WindowsAppNames, &GLOB_BuiltinWindowsAppsAndGames, 87, u"Math Input Panel",
       u"Steps Recorder"},
      {"Windows games", BuiltinList_WindowsGames, &GLOB_BuiltinWindowsAppsAndGames, 13, u"Chess Titans",
       u"Spider Solitaire"},
      {"common path elements", BuiltinList_CommonPathElems, &GLOB_BuiltinCommonPathElems, 227, u"$recycle.bin\\",
       u"users\\all users\\regid.1991-06.com.microsoft\\"},
      {"MIME types", BuiltinList_MimeTypes, &GLOB_BuiltinMimeTypes, 237, u"ansix", u"xxbig"},
      {"installer component ids", BuiltinList_InstallerComponentIds, &GLOB_BuiltinInstallerComponentIds, 15,
       u"a042e98475045f4c948b202c7759e1a", u"ff124101554f6d74893dcc3d79ced6e"},
  };
  for (const GivenList& c : cases) {
    SCOPED_TRACE(c.name);
    const TBuiltinTexts list = c.list();
    // Has to stop the test on a wrong size, since the front and back of an empty list must not be
    // read.
    ASSERT_EQ(list.size(), c.count);
    EXPECT_EQ(list.front(), TextView(c.first));
    EXPECT_EQ(list.back(), TextView(c.last));
    ASSERT_NE(*c.tree, nullptr);
    // The narrowing to char serves only the failure message, where it keeps plain ASCII entries
    // readable.
    for (TextView entry : list) EXPECT_TRUE((*c.tree)->Exists(entry)) << std::string(entry.begin(), entry.end());
  }
}

TEST_F(BuiltinStringTreesTest, TreesIgnoreCaseAndHoldOnlyTheirOwnEntries) {
  EXPECT_TRUE(GLOB_BuiltinSkipSoftwareKeys->Exists(u"WOW6432NODE"));
  EXPECT_TRUE(GLOB_BuiltinWindowsExeNames->Exists(u"mdsched"));
  EXPECT_TRUE(GLOB_BuiltinSpecialAppNames->Exists(u"pale moon"));
  EXPECT_FALSE(GLOB_BuiltinExeExtensions->Exists(u"txt"));
  // The tree does not strip the slash itself, so a caller that asks with the usual spelling of a
  // MIME type gets no match.
  EXPECT_FALSE(GLOB_BuiltinMimeTypes->Exists(u"text/plain"));  // stored without punctuation
  EXPECT_TRUE(GLOB_BuiltinMimeTypes->Exists(u"textplain"));
  EXPECT_TRUE(GLOB_BuiltinGivenNames->Exists(u"Aaren"));
  EXPECT_TRUE(GLOB_BuiltinGivenNames->Exists(u"zuzana"));
  EXPECT_FALSE(GLOB_BuiltinGivenNames->Exists(u"photoshop"));
  // The 18 further special names are stored scrambled and decoded at build time of the tree.
  EXPECT_TRUE(GLOB_BuiltinSpecialAppNames->Exists(u"thunderbird"));
}

TEST_F(BuiltinStringTreesTest, SecondInitKeepsTheTrees) {
  // The pointers are compared, not the contents: whoever took a tree's address before a second
  // init must still hold the tree in use.
  TFastStringTree* before = GLOB_BuiltinDangerousPaths;
  TFastStringTree* givenNames = GLOB_BuiltinGivenNames;
  InitBuiltinStringTrees();
  EXPECT_EQ(GLOB_BuiltinDangerousPaths, before);
  EXPECT_EQ(GLOB_BuiltinGivenNames, givenNames);
}

// The compared form drops braces and hyphens, then the digits before the first and after the last
// letter. 0000010B-0000-0000-C000-000000000046 loses 0000010 in front and the fifteen digits after
// the C. The zeros between the two letters stay, which leaves b, eight zeros and c.
TEST_F(BuiltinStringTreesTest, ComIdsInTheirComparedForm) {
  // {0000010B-0000-0000-C000-000000000046} (IPersistFile): the digits at both ends drop.
  EXPECT_TRUE(GLOB_BuiltinInterfaceIds->Exists(u"b00000000c"));
  EXPECT_TRUE(GLOB_BuiltinInterfaceIds->Exists(u"B00000000C"));
  // {00000000-0000-0000-C000-000000000046} (IUnknown) leaves one letter, too little to tell ids apart.
  EXPECT_FALSE(GLOB_BuiltinInterfaceIds->Exists(u"c"));
  // {000214EE-0000-0000-C000-000000000046} (IShellLinkA) and the shell link class {00021401-...}.
  EXPECT_TRUE(GLOB_BuiltinInterfaceIds->Exists(u"ee00000000c"));
  // The shell link class begins with sixteen digits once its hyphens are gone, so it too shrinks
  // to a single c and is kept out of the tree.
  EXPECT_FALSE(GLOB_BuiltinClsids->Exists(u"c"));
  EXPECT_TRUE(GLOB_BuiltinAppIds->Exists(u"wuapihostexe"));
}

// Windows' own folders and keys must be found; the program folders and keys
// beside them must not, nor anything that only Wine has.
TEST_F(BuiltinStringTreesTest, DangerousPathsHoldWindowsOwnPlacesOnly) {
  // One tree answers for folders and registry keys alike. Folders appear under a named user, such
  // as anna, as well as in the canonical form under x, and both have to lead to a stored key.
  const char16_t* dangerous[] = {
      u"c:\\windows\\system32",
      u"c:\\windows\\system32\\drivers\\etc",
      u"c:\\windows\\fonts",
      u"c:\\windows\\inf",
      u"c:\\program files\\common files\\system",
      u"c:\\program files\\internet explorer",
      u"c:\\program files (x86)\\windows nt\\accessories",
      u"c:\\users\\anna\\appdata\\local\\microsoft\\windows",
      u"c:\\users\\x\\start menu\\programs",
      u"c:\\users\\x\\start menu\\programs\\startup",
      u"c:\\users\\x\\microsoft\\windows\\start menu\\programs",
      u"c:\\users\\x\\documents",
      u"c:\\users\\public\\desktop",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\run",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall",
      u"hkey_local_machine\\software\\wow6432node\\microsoft\\windows\\currentversion",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer",
      u"hkey_local_machine\\system\\currentcontrolset\\services",
      u"hkey_classes_root\\clsid",
      u"hkey_classes_root\\.txt",
      u"hkey_classes_root\\txtfile",
      u"c:\\users\\anna\\appdata\\local\\programs",
      u"c:\\users\\x\\package cache",  // ProgramData's, in the canonical form
      u"hkey_classes_root\\*\\shellex\\contextmenuhandlers",
      u"hkey_classes_root\\directory\\shell",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\explorer\\shelliconoverlayidentifiers",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths",
  };
  // The tree holds keys, not paths, so the path must go through GetDangerousPathKey before it is
  // looked up; the same holds for the loop over the harmless paths.
  for (const char16_t* path : dangerous)
    EXPECT_TRUE(GLOB_BuiltinDangerousPaths->Exists(GetDangerousPathKey(path))) << TextToUtf8(path);
  // Many rows are a path of the first table with one more step: the uninstall key is dangerous,
  // uninstall\vendorapp is not. A match must cover the whole path, since a tree that accepted
  // prefixes would pass the first loop and fail here. The wordpad row shows that a Windows
  // program's name as the last step changes nothing.
  const char16_t* notDangerous[] = {
      u"c:\\program files\\common files\\vendor",
      u"c:\\program files\\vendor app",
      u"c:\\windows\\system32\\vendor",
      u"c:\\users\\anna\\appdata\\local\\vendor",
      u"c:\\users\\x\\start menu\\programs\\vendor app",
      u"c:\\users\\x\\documents\\vendor app",
      u"hkey_local_machine\\software\\vendor",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\vendorapp",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\uninstall\\wordpad",
      u"hkey_local_machine\\system\\currentcontrolset\\services\\vendorsvc",
      u"hkey_classes_root\\vendor.document",
      u"hkey_classes_root\\.vendorext",
      u"hkey_local_machine\\software\\wine",
      u"c:\\windows\\system32\\gecko",
      u"c:\\users\\anna\\appdata\\local\\programs\\vendor app",
      u"c:\\users\\x\\package cache\\{12345678-1234-1234-1234-123456789012}",
      u"hkey_classes_root\\*\\shellex\\contextmenuhandlers\\vendorext",
      u"hkey_classes_root\\directory\\shell\\vendor",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\app paths\\vendor.exe",
      u"hkey_local_machine\\software\\microsoft\\windows\\currentversion\\run\\vendor",
  };
  for (const char16_t* path : notDangerous)
    EXPECT_FALSE(GLOB_BuiltinDangerousPaths->Exists(GetDangerousPathKey(path))) << TextToUtf8(path);
}

// The keys are made as the program is built, by the generator's own code: each
// must be the engine's key of its path, or the look-ups would miss it.
TEST(BuiltinDangerousPathKeys, AreTheEngineKeysOfTheListedPaths) {
  // The lists run in parallel, the key at an index belonging to the path at the same index, so an
  // entry cannot be added to one of them alone.
  const TBuiltinTexts paths = BuiltinList_DangerousPaths();
  const TBuiltinTexts keys = BuiltinList_DangerousPathKeys();
  // Must hold before the loop, which uses the index of a path to reach into the keys.
  ASSERT_EQ(keys.size(), paths.size());
  for (size_t i = 0; i < paths.size(); ++i) ASSERT_EQ(Text(keys[i]), GetDangerousPathKey(paths[i])) << TextToUtf8(paths[i]);
}

// Despite the names of the trees, the look-up takes the whole generic path and not the file name.
// The folder alone does not decide either: winecfg.exe is refused in the same system32 where
// notepad.exe is found.
TEST_F(BuiltinStringTreesTest, CommonFilesAreWindowsOwnByGenericPath) {
  EXPECT_TRUE(GLOB_BuiltinCommonExeNames->Exists(u"c:\\windows\\system32\\notepad.exe"));
  EXPECT_TRUE(GLOB_BuiltinCommonExeNames->Exists(u"c:\\windows\\regedit.exe"));
  EXPECT_FALSE(GLOB_BuiltinCommonExeNames->Exists(u"c:\\windows\\system32\\winecfg.exe"));
  EXPECT_FALSE(GLOB_BuiltinCommonExeNames->Exists(u"c:\\program files\\vendor\\app.exe"));
  EXPECT_TRUE(GLOB_BuiltinCommonFileNames->Exists(u"c:\\windows\\system32\\kernel32.dll"));
  EXPECT_TRUE(GLOB_BuiltinCommonFileNames->Exists(u"c:\\windows\\win.ini"));
  // Shortcuts are found under the canonical user x, both with and without the microsoft\windows
  // step before the start menu.
  EXPECT_TRUE(GLOB_BuiltinCommonShortcutNames->Exists(
      u"c:\\users\\x\\microsoft\\windows\\start menu\\programs\\accessories\\notepad.lnk"));
  EXPECT_TRUE(GLOB_BuiltinCommonShortcutNames->Exists(u"c:\\users\\x\\start menu\\programs\\system tools\\run.lnk"));
}

TEST(UnscrambleIntArrayString, DecodesWhatTheGeneratorStores) {
  // Beside a path the words cover a single letter, accented letters and a character outside the
  // basic plane, which takes two UTF-16 units.
  const Text words[] = {u"c:\\windows\\system32\\notepad.exe", u"a", u"\u00e9t\u00e9", u"\U0001F600x"};
  for (const Text& word : words) {
    const auto values = data_scramble::ToIntArray(word, 0x1234);
    // Encoding can fail and then gives no value, so this has to stop the test before the array is
    // used.
    ASSERT_TRUE(values.has_value());
    // The length is that of the text in UTF-16 units, 3 for the last word, and not the number of
    // values in the array.
    EXPECT_EQ(UnscrambleIntArrayString(values->data(), static_cast<int32_t>(word.size())), word);
  }
  // With length 0 the pointer may be null, because nothing is read through it.
  EXPECT_EQ(UnscrambleIntArrayString(nullptr, 0), u"");
  // An empty text can still come with an array of one value; the length 0 decides, and that value
  // must not turn into a character.
  const int32_t keyOnly[] = {77};
  EXPECT_EQ(UnscrambleIntArrayString(keyOnly, 0), u"");
}

}  // namespace
