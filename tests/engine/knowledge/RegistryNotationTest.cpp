#include "engine/knowledge/paths/RegistryNotation.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/knowledge/globals/EngineGlobals.h"

using platform::RegRoot;

namespace {

using RegistryNotationTest = EngineTest;

TEST_F(RegistryNotationTest, RootByFullNameOnly) {
  const std::pair<Text, std::optional<RegRoot>> cases[] = {
      {u"HKEY_LOCAL_MACHINE\\Software\\", RegRoot::LocalMachine},
      {u"hkey_current_user\\Software\\", RegRoot::CurrentUser},
      {u"HKEY_CLASSES_ROOT\\.txt\\", RegRoot::ClassesRoot},
      {u"HKEY_USERS\\S-1-5-21-1\\", RegRoot::Users},
      {u"HKEY_CURRENT_CONFIG\\System\\", RegRoot::CurrentConfig},
      {u"HKCU\\Software\\", std::nullopt},
      {u"c:\\windows\\", std::nullopt},
      {u"", std::nullopt},
  };
  for (const auto& [key, root] : cases) EXPECT_EQ(GetRootKeyFromStr(key), root) << testing::PrintToString(key);
}

TEST_F(RegistryNotationTest, SplitKeyForm) {
  std::optional<RegRoot> root;
  Text subKey = u"stale";
  SplitRegistryKey(u"HKEY_LOCAL_MACHINE\\ SOFTWARE\\Vendor ", root, subKey);
  EXPECT_EQ(root, RegRoot::LocalMachine);
  EXPECT_EQ(subKey, u"SOFTWARE\\Vendor\\");

  SplitRegistryKey(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\ : Path", root, subKey);
  EXPECT_EQ(subKey, u"SOFTWARE\\Vendor\\");

  SplitRegistryKey(u"HKEY_USERS", root, subKey);
  EXPECT_EQ(root, RegRoot::Users);
  EXPECT_EQ(subKey, u"");
  EXPECT_TRUE(GLOB_DiagMessages->Empty());

  SplitRegistryKey(u"HKCU\\Software", root, subKey);
  EXPECT_EQ(root, std::nullopt);
  EXPECT_EQ(subKey, u"");
  ASSERT_EQ(GLOB_DiagMessages->Count(), 1);
  EXPECT_EQ((*GLOB_DiagMessages)[0], u"SplitRegistryKey Invalid Key: HKCU\\Software");
}

TEST_F(RegistryNotationTest, SplitKeyViewGivesTheKeyFormsSubKey) {
  const Text keys[] = {u"HKEY_LOCAL_MACHINE\\ SOFTWARE\\Vendor ", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\ : Path",
                       u"hkey_current_user\\Software\\Vendor\\", u"HKEY_USERS", u"HKEY_USERS\\", u"HKCU\\Software"};
  for (const Text& key : keys) {
    std::optional<RegRoot> root, viewRoot;
    Text subKey, room;
    SplitRegistryKey(key, root, subKey);
    const TextView view = SplitRegistryKeyView(key, viewRoot, room);
    EXPECT_EQ(viewRoot, root) << testing::PrintToString(key);
    EXPECT_EQ(Text(view), subKey) << testing::PrintToString(key);
    // A subkey that ends in "\\" where it stands is not copied.
    if (key.ends_with(u'\\')) {
      EXPECT_TRUE(room.empty()) << testing::PrintToString(key);
    }
  }
  EXPECT_EQ(GLOB_DiagMessages->Count(), 2);
}

TEST_F(RegistryNotationTest, PartsToReadAnItem) {
  struct Case {
    Text item;
    bool split;
    RegRoot root;
    Text subKey;
    Text valueName;
  };
  const Case cases[] = {
      {u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\ : Path ", true, RegRoot::LocalMachine, u"Software\\Vendor\\", u"Path"},
      {u"HKEY_CURRENT_USER\\Software\\Vendor\\ : @", true, RegRoot::CurrentUser, u"Software\\Vendor\\", u""},
      {u" HKEY_CLASSES_ROOT\\.txt ", true, RegRoot::ClassesRoot, u".txt\\", u""},
      {u"HKEY_USERS", true, RegRoot::Users, u"", u""},
      {u"HKCU\\Software : x", false, RegRoot::LocalMachine, u"", u""},
  };
  for (const Case& c : cases) {
    RegRoot root = RegRoot::LocalMachine;
    Text subKey = u"stale", valueName = u"stale";
    EXPECT_EQ(SplitRegistryItem(c.item, root, subKey, valueName), c.split) << testing::PrintToString(c.item);
    EXPECT_EQ(root, c.root) << testing::PrintToString(c.item);
    EXPECT_EQ(subKey, c.subKey) << testing::PrintToString(c.item);
    if (c.split) {
      EXPECT_EQ(valueName, c.valueName) << testing::PrintToString(c.item);
    }
    EXPECT_EQ(Text(EntryNameViewOfRegEntry(c.item)), GetEntryNameFromRegEntry(c.item)) << testing::PrintToString(c.item);
  }
  // A key without a root is noted as GetKeyFromRegEntry writes it.
  ASSERT_EQ(GLOB_DiagMessages->Count(), 1);
  EXPECT_EQ((*GLOB_DiagMessages)[0], u"SplitRegistryKey Invalid Key: HKCU\\Software : x\\");
}

TEST_F(RegistryNotationTest, SplitValueForm) {
  struct Case {
    Text item;
    Text key;
    Text valueName;
  };
  const Case cases[] = {
      {u"hkey_local_machine\\software\\x\\ : @", u"hkey_local_machine\\software\\x\\", u""},
      {u"hkey_local_machine\\software\\x\\ : Install Path ", u"hkey_local_machine\\software\\x\\", u"Install Path "},
      {u"  hkey_local_machine\\software\\x\\ : a : b", u"hkey_local_machine\\software\\x\\", u"a : b"},
      {u"abc\\ : x", u"", u""},
      {u"hkey_local_machine\\software\\x\\", u"", u""},
  };
  for (const Case& c : cases) {
    Text key = u"stale", valueName = u"stale";
    SplitRegistryKey(c.item, key, valueName);
    EXPECT_EQ(key, c.key) << testing::PrintToString(c.item);
    EXPECT_EQ(valueName, c.valueName) << testing::PrintToString(c.item);
  }
  ASSERT_EQ(GLOB_DiagMessages->Count(), 2);
  EXPECT_EQ((*GLOB_DiagMessages)[0], u"SplitRegistryKey Invalid Input: abc\\ : x");
}

TEST_F(RegistryNotationTest, PartsOfAnItem) {
  struct Case {
    Text item;
    Text key;
    Text entryName;
    Text subKey;
  };
  const Case cases[] = {
      {u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\ : Path", u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\", u"Path",
       u"Software\\Vendor\\"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\ : @", u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\", u"@",
       u"Software\\Vendor\\"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Vendor", u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\", u"",
       u"Software\\Vendor\\"},
      {u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\", u"HKEY_LOCAL_MACHINE\\Software\\Vendor\\", u"",
       u"Software\\Vendor\\"},
      {u"\\x", u"\\x\\", u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetKeyFromRegEntry(c.item), c.key) << testing::PrintToString(c.item);
    const TextView view = KeyViewOfRegEntry(c.item);
    EXPECT_TRUE(c.key == view || c.key == Text(view) + u"\\") << testing::PrintToString(c.item);
    EXPECT_EQ(GetEntryNameFromRegEntry(c.item), c.entryName) << testing::PrintToString(c.item);
    EXPECT_EQ(GetSubKeyFromKey(c.item), c.subKey) << testing::PrintToString(c.item);
  }
}

TEST_F(RegistryNotationTest, RootNameWithAndWithoutUserSid) {
  EXPECT_EQ(GetRootKeyNameFromKey(u"hkey_users\\S-1-5-21-1\\Software\\x\\", true), u"hkey_users\\s-1-5-21-1");
  EXPECT_EQ(GetRootKeyNameFromKey(u"hkey_users\\S-1-5-21-1\\Software\\x\\", false), u"hkey_users");
  EXPECT_EQ(GetRootKeyNameFromKey(u"HKEY_USERS\\S-1-5-21-1", true), u"hkey_users\\s-1-5-21-1");
  EXPECT_EQ(GetRootKeyNameFromKey(u"HKEY_LOCAL_MACHINE\\Software\\", true), u"hkey_local_machine");
  EXPECT_EQ(GetRootKeyNameFromKey(u"HKEY_LOCAL_MACHINE", false), u"");
}

}  // namespace
