#include <gtest/gtest.h>

#include "foundation/paths/PathValidity.h"

TEST(PathValidity, FilePathShape) {
  struct Case {
    Text path;
    bool valid;
  } cases[] = {
      {u"c:\\", true},          {u"Z:\\Program Files\\App\\a.txt", true},
      {u"c:\\a<b", true},  // angle brackets are not refused
      {u"c:\\a\\b\\", true},    {u"c:\\a\\...\\b", true},
      {u"c:", false},           {u"c:\\\\x", false},
      {u"c::x", false},         {u"c:\\:x", false},
      {u"1:\\x", false},        {u"c:\\a\\.\\b", false},
      {u"c:\\a\\..\\b", false}, {u"c:\\a \\b", false},
      {u"c:\\a\\\\b", false},   {u"c:\\a*b", false},
      {u"c:\\a?b", false},      {u"c:\\a|b", false},
      {u"c:\\a/b", false},      {u"c:\\a:b", false},
      {u"c:\\a\"b", false},     {u"c:\\a\tb", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsValidFilePathEx(c.path, false, false), c.valid) << ::testing::PrintToString(c.path);
  // The quick check looks at the root only.
  EXPECT_TRUE(IsValidFilePathEx(u"c:\\a*b", false, true));
  EXPECT_FALSE(IsValidFilePathEx(u"c:\\\\", false, true));
}

TEST(PathValidity, CommandLinesStopAfterTheProgram) {
  EXPECT_TRUE(IsValidFilePath(u"\"C:\\Program Files\\App\\app.exe\" /S", true, false));
  EXPECT_TRUE(IsValidFilePath(u"  \"C:\\App\\app.exe\"", true, false));
  EXPECT_TRUE(IsValidFilePath(u"C:\\App\\app.exe /S", true, false));
  EXPECT_TRUE(IsValidFilePath(u"C:\\App\\APP.EXE /S|x", true, false));
  EXPECT_FALSE(IsValidFilePath(u"C:\\App\\app.exe /S", false, false));
  EXPECT_FALSE(IsValidFilePath(u"C:\\App\\setup.msi /S", true, false));
  EXPECT_TRUE(IsValidFileOrUncPath(u"\\\\server\\share\\a.txt"));
  EXPECT_FALSE(IsValidFileOrUncPath(u"\\\\server\\\\a.txt"));
  EXPECT_TRUE(IsValidFileOrUncPath(u"d:\\x"));
}

TEST(PathValidity, RegistryRootNames) {
  EXPECT_TRUE(IsRegistryRootName(u"HKEY_USERS"));
  EXPECT_TRUE(IsRegistryRootName(u"hkey_local_machine"));
  EXPECT_TRUE(IsRegistryRootName(u"Hkey_Classes_Root"));
  EXPECT_TRUE(IsRegistryRootName(u"hkey_users1234567"));  // 17 code units beginning with a root
  EXPECT_FALSE(IsRegistryRootName(u"hkey_user"));
  EXPECT_FALSE(IsRegistryRootName(u"hkey_current_config"));
  EXPECT_FALSE(IsRegistryRootName(u""));
}

TEST(PathValidity, RegistryPaths) {
  const Text value = u"hkey_local_machine\\software\\App\\ : Path";
  const Text key = u"hkey_local_machine\\software\\App\\";
  EXPECT_TRUE(IsValidRegistryPath(value, 0, false));
  EXPECT_FALSE(IsValidRegistryPath(value, 1, false));
  EXPECT_TRUE(IsValidRegistryPath(value, 2, false));
  EXPECT_FALSE(IsValidRegistryPath(key, 0, false));
  EXPECT_TRUE(IsValidRegistryPath(key, 1, false));
  EXPECT_TRUE(IsValidRegistryPath(key, 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\hkey_users\\x", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\hkey_users\\x", 2, true));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\software \\x", 2, false));
  EXPECT_TRUE(IsValidRegistryPath(u"hkey_local_machine\\software \\x", 2, true));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\a\\\\b", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\App \\ : x", 0, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_local_machine\\a" + Text(1, char16_t(1)) + u"b", 2, false));
  EXPECT_TRUE(IsValidRegistryPath(u"hkey_local_machine\\a\tb", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_localmachine\\x", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"hkey_users", 2, false));
  EXPECT_FALSE(IsValidRegistryPath(u"software\\x\\y", 2, false));
}

TEST(PathValidity, QuickShapeOfFileOrRegistryPath) {
  struct Case {
    Text path;
    bool valid;
  } cases[] = {
      {u"\\\\srv\\x", true},
      {u"d:\\x", true},
      {u"HKEY_USERS\\.DEFAULT", true},
      {u"hkey_users\\x", false},
      {u"c:\\", false},
      {u"c:\\ x", false},
      {u"\\\\\\x", false},
      {u"1:\\x", false},
      {u"c:\\\"x", false},
      {u"hkey_current_config\\ab", false},
      {u"HKEY_CLASSES_ROOT\\ab", true},
      {u"hkey_Current_User\\ab", true},
      {u"hkey_local_machine\\ab", true},
      {u"hkey_local_machine\\a", false},
      {u"hkey_current_userx\\ab", false},
      {u"hkey_classes_roo\\abc", false},
      {u"hkey_usersx", false},
      {u"ab", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsFileOrRegistryPath(c.path), c.valid) << ::testing::PrintToString(c.path);
}

TEST(PathValidity, ItemPathDispatchesOnShape) {
  EXPECT_TRUE(IsValidItemPath(u"hkey_current_user\\Software\\App\\", false, false));
  EXPECT_TRUE(IsValidItemPath(u"hkey_current_user\\Software\\App\\ : x", false, false));
  EXPECT_FALSE(IsValidItemPath(u"App", false, false));
  EXPECT_TRUE(IsValidItemPath(u"c:\\a\\b", false, false));
  EXPECT_FALSE(IsValidItemPath(u"c:\\a.exe /S", false, false));
  EXPECT_TRUE(IsValidItemPath(u"c:\\a.exe /S", true, false));
  EXPECT_TRUE(IsValidItemPath(u"\"c:\\a b\\a.exe\" /S", true, false));
  // A UNC item goes to the drive-path test, which refuses it.
  EXPECT_FALSE(IsValidItemPath(u"\\\\srv\\share", false, false));
}
