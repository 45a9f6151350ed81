/*
 * Compares functions that take paths apart, trim them, change their letter case or rename their
 * registry roots with fixed expected texts. Two tests hand a function and a table of input and
 * expected pairs to ExpectTextCases; the others state each call on its own. The tests share no
 * state, and only the list test changes something between its checks, when it sorts the list.
 */
#include <gtest/gtest.h>

#include "foundation/paths/PathElements.h"
#include "foundation/TextCases.h"

TEST(PathElements, ExtractParentPath) {
  ExpectTextCases(ExtractParentPath, {
                                         {u"c:\\a\\b", u"c:\\a\\"},
                                         {u"c:\\a\\bc\\", u"c:\\a\\"},
                                         {u"c:\\a\\", u"c:\\"},
                                         {u"c:\\", u""},
                                         {u"  c:\\a\\b  ", u"c:\\a\\"},
                                         {u"hkey_users\\x\\", u"hkey_users\\"},
                                         {u"c:\\a\\b\\\\ \\", u"c:\\a\\"},
                                         {u"\\x", u""},
                                         {u"a\\", u""},
                                         {u"c:\\a\\\u00A0", u"c:\\"},
                                         {u"", u""},
                                         {u"\\\\srv\\share\\", u"\\\\srv\\"},
                                     });
}

TEST(PathElements, ElementsAndTrailingBackslashes) {
  EXPECT_EQ(ExtractLastPathElement(u"c:\\a\\b \\"), u"b");
  EXPECT_EQ(ExtractLastPathElement(u"b"), u"b");
  EXPECT_EQ(ExtractLastPathElement(u"\\\\"), u"");
  EXPECT_EQ(ExtractLastPathElement(u"c:\\a\\ b"), u"b");
  // Blanks around the element are trimmed while the one inside it stays.
  EXPECT_EQ(ExtractPathElementAfterRoot(u"c:\\ Program Files \\x"), u"Program Files");
  EXPECT_EQ(ExtractPathElementAfterRoot(u"c:\\Program Files"), u"Program Files");
  EXPECT_EQ(ExtractPathElementAfterRoot(u"c:"), u"");
  EXPECT_EQ(TrimTrailingBackslashes(u" c:\\a\\\\ "), u"c:\\a");
  EXPECT_EQ(TrimTrailingBackslashes(u"\\\\"), u"");
  EXPECT_EQ(TrimIncludeTrailingBackslash(u" c:\\a "), u"c:\\a\\");
  EXPECT_EQ(TrimIncludeTrailingBackslash(u"c:\\a\\"), u"c:\\a\\");
  // A text that is empty once trimmed gets no backslash, or an empty path would become "\".
  EXPECT_EQ(TrimIncludeTrailingBackslash(u""), u"");
  EXPECT_EQ(TrimIncludeTrailingBackslash(u"  "), u"");
}

TEST(PathElements, ListHasPathOrParentLooksThreeLevelsUp) {
  TStringList list;
  list.Add(u"C:\\Apps\\");
  const Text within = u"c:\\apps\\a\\b\\c";    // the great-grandparent is listed
  const Text beyond = u"c:\\apps\\a\\b\\c\\d";  // four levels up
  EXPECT_TRUE(ListHasPathOrParent(list, u"c:\\apps\\"));
  EXPECT_TRUE(ListHasPathOrParent(list, within));
  EXPECT_FALSE(ListHasPathOrParent(list, beyond));
  list.SetSorted(true);
  EXPECT_TRUE(ListHasPathOrParent(list, within));

  // An empty entry is nobody's parent.
  TStringList withEmpty;
  withEmpty.Add(u"");
  // The parent of "c:\" is an empty text, as the ExtractParentPath cases show, so a plain lookup
  // of that parent would match the empty entry.
  EXPECT_FALSE(ListHasPathOrParent(withEmpty, u"c:\\"));
  EXPECT_FALSE(ListHasPathOrParent(withEmpty, u"c:\\x"));
}

// Only the first letter of an element is raised, and only from three units on: "ab" stays and
// "abc" becomes "Abc". Server names, registry roots and drive letters are raised whole, even for a
// drive further along the text.
TEST(PathElements, PrettyPathCase) {
  ExpectTextCases(PrettyPathCase, {
                                      {u"c:\\program files\\contoso app\\", u"C:\\Program files\\Contoso app\\"},
                                      {u"\\\\server\\share\\dir", u"\\\\SERVER\\Share\\Dir"},
                                      {u"c:\\ab", u"C:\\ab"},
                                      {u"c:\\abc", u"C:\\Abc"},
                                      {u"ab", u"ab"},
                                      {u"noslash", u"noslash"},
                                      {u"hkey_local_machine\\software\\x", u"HKEY_LOCAL_MACHINE\\Software\\x"},
                                      {u"c:\\a\\CAPS\\1abc\\run d:\\x", u"C:\\a\\CAPS\\1abc\\Run D:\\x"},
                                  });
}

TEST(PathElements, RegistryRoots) {
  EXPECT_EQ(ShortRegistryRoot(u"HKEY_LOCAL_MACHINE\\Software"), u"hklm\\Software");
  EXPECT_EQ(ShortRegistryRoot(u" hkey_current_user\\x "), u"hkcu\\x");
  EXPECT_EQ(ShortRegistryRoot(u"HKEY_USERS\\S-1"), u"hkus\\S-1");
  EXPECT_EQ(ShortRegistryRoot(u"HKEY_CLASSES_ROOT\\.txt"), u"hkcr\\.txt");
  // Without a backslash after it the root keeps its long name, though the blanks around it are
  // still trimmed.
  EXPECT_EQ(ShortRegistryRoot(u" HKEY_LOCAL_MACHINE "), u"HKEY_LOCAL_MACHINE");

  using platform::RegRoot;
  EXPECT_EQ(RegistryRootToName(RegRoot::Users, false), u"HKUS");
  EXPECT_EQ(RegistryRootToName(RegRoot::Users, true), u"HKEY_USERS");
  EXPECT_EQ(RegistryRootToName(RegRoot::LocalMachine, false), u"HKLM");
  EXPECT_EQ(RegistryRootToName(RegRoot::CurrentUser, true), u"HKEY_CURRENT_USER");
  EXPECT_EQ(RegistryRootToName(RegRoot::ClassesRoot, false), u"HKCR");
  // A root that has no name here gives an empty text.
  EXPECT_EQ(RegistryRootToName(RegRoot::CurrentConfig, true), u"");
}
