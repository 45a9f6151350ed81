// The table of the programs that list an item: preparing a program first
// prepares only the programs it names for the program's potential items, so
// one it misses is prepared too late to hand over what it shares.
#include "engine/model/ModelDataFixture.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/index/ListedItemOwners.h"

namespace {

class ListedItemOwnerTable : public ModelTest {
 protected:
  std::unordered_set<const TApp*> OwnersOf(std::initializer_list<const char16_t*> items) const {
    std::unordered_set<const TApp*> owners;
    for (const char16_t* item : items) table.AddOwnersOf(item, owners);
    return owners;
  }

  TListedItemOwners table;
  // Only their addresses are used: the table never reads a program.
  std::shared_ptr<TApp> a = MakeApp(u"Zorblax Editor"), b = MakeApp(u"Quuxco Painter");
};

TEST_F(ListedItemOwnerTable, EveryProgramListingAnItemIsNamedOnceFiled) {
  table.Note(a.get(), u"c:\\programdata\\runtimix\\");
  EXPECT_TRUE(OwnersOf({u"c:\\programdata\\runtimix\\"}).empty()) << "nothing is filed before the table is built";

  table.StartFiling();
  const uint64_t empty = table.Filed();
  table.Note(a.get(), u"c:\\programdata\\runtimix\\");
  table.Note(b.get(), u"c:\\programdata\\runtimix\\");
  table.Note(b.get(), u"hkey_current_user\\software\\quuxco");
  const uint64_t filed = table.Filed();
  EXPECT_GT(filed, empty);
  table.Note(a.get(), u"C:\\ProgramData\\Runtimix\\");
  EXPECT_EQ(table.Filed(), filed) << "filed again under the same item: nothing new to read";

  using Owners = std::unordered_set<const TApp*>;
  EXPECT_EQ(OwnersOf({u"C:\\PROGRAMDATA\\Runtimix\\"}), (Owners{a.get(), b.get()}));
  EXPECT_EQ(OwnersOf({u"c:\\other\\", u"HKEY_CURRENT_USER\\Software\\Quuxco"}), (Owners{b.get()}));
  EXPECT_TRUE(OwnersOf({u"c:\\programdata\\runtimix"}).empty()) << "an item is filed as it is listed";

  table.Clear();
  EXPECT_FALSE(table.Built());
  EXPECT_TRUE(OwnersOf({u"c:\\programdata\\runtimix\\"}).empty());
}

// Once the table is built, a program's lists and the table grow together.
class ListedItemFiling : public ModelDataTest {};

TEST_F(ListedItemFiling, ItemsListedAfterTheTableIsBuiltAreFiled) {
  m.fs.AddFile(u"C:\\Program Files\\Zorblax\\zorblax.exe", "MZ");
  m.fs.AddFile(u"C:\\ProgramData\\Runtimix\\runtime.dll", "MZ");
  TApp* app = FindApp_AddOrGetApp(u"Zorblax Editor", u"Zorblax Labs", 1, TStringList(), u"test", TAppType::appNotSet);
  ASSERT_NE(app, nullptr);
  TListedItemOwners& table = ListedItemOwners();
  ASSERT_FALSE(table.Built());
  table.StartFiling();
  app->AddData(u"C:\\Program Files\\Zorblax\\", TPathType::ptDir, u"test", true);
  app->AddData(u"C:\\Program Files\\Zorblax\\zorblax.exe", TPathType::ptFile, u"test", true);
  app->AddPotData(u"C:\\ProgramData\\Runtimix\\", TPathType::ptDir, u"test");
  for (const TItemList* list : {&app->Dirs(), &app->Files(), &app->PotDataDirs()}) {
    ASSERT_FALSE(list->Empty());
    for (const Text& item : *list) {
      SCOPED_TRACE(TextToUtf8(item));
      std::unordered_set<const TApp*> owners;
      table.AddOwnersOf(item, owners);
      EXPECT_TRUE(owners.contains(app));
    }
  }
}

}  // namespace
