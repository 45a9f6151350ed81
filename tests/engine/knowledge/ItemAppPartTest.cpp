// Reducing items to the part that names their program.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "../../foundation/TextCases.h"
#include "HelperUnitSetup.h"
#include "engine/knowledge/items/ItemAppPart.h"
#include "engine/knowledge/items/ItemReducer.h"

namespace {

class ItemAppPartTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { InitHelperUnitOnEmptyMachine(); }
};

// The recent answers are kept per thread and by the whole text: asked again,
// after other texts and on another thread, a text gets its first answer.
TEST_F(ItemAppPartTest, RepeatedTextsGetTheirFirstAnswer) {
  std::vector<Text> items, first;
  for (int i = 0; i < 12; ++i) {
    items.push_back(u"c:\\program files\\vendor" + IntToStr(i) + u"\\plugins\\x.dll");
    items.push_back(u"C:\\Program Files\\Vendor" + IntToStr(i) + u"\\Plugins\\x.dll");
  }
  for (const Text& item : items) first.push_back(ReduceItemToAppPartCore(item));
  EXPECT_NE(first[0], first[1]);  // the case of the text is kept
  for (int round = 0; round < 2; ++round)
    for (size_t k = 0; k < items.size(); ++k) EXPECT_EQ(ReduceItemToAppPartCore(items[k]), first[k]) << k;
  std::vector<Text> other;
  std::thread([&] {
    for (const Text& item : items) other.push_back(ReduceItemToAppPartCore(item));
  }).join();
  EXPECT_EQ(other, first);
}

TEST_F(ItemAppPartTest, ShortAndQuotedItems) {
  ExpectTextCases(ReduceItemToAppPartCore, {
                                               {u"", u""},
                                               {u" ab ", u""},
                                               {u"\"C:\\Program Files\\Foo App\\foo.exe\"",
                                                u"C:\\Program Files\\Foo App\\foo.exe"},
                                           });
}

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

TEST_F(ItemAppPartTest, InstalledIntoTheItemReducerAtStartUp) {
  EXPECT_EQ(engine::ReduceItem(u"C:\\Program Files\\Foo\\plugins\\bar.dll"), u"C:\\Program Files\\Foo\\");
}

}  // namespace
