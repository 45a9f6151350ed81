// The index of held folders and keys: the deepest one around an item answers,
// and every one of its holders is known, however many share it.
#include "engine/model/ModelFixture.h"
#include "engine/model/index/HeldContainers.h"

namespace {

class HeldContainers : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    engine::EmptyForScanStart();
  }
  void TearDown() override {
    engine::EmptyForScanStart();
    ModelTest::TearDown();
  }
};

TEST_F(HeldContainers, TheDeepestHeldContainerAnswersWithItsOwnHolders) {
  RegisterHeldContainer(u"C:\\Program Files\\Acme\\", u"maker");
  RegisterHeldContainer(u"c:\\program files\\acme\\writer\\", u"writer");
  RegisterHeldContainer(u"HKEY_CURRENT_USER\\Software\\Acme\\Writer\\", u"writer");
  struct Case {
    const char16_t* item;
    const char16_t* container;
    bool makerHolds, writerHolds;
  } cases[] = {
      {u"c:\\program files\\acme\\writer\\data\\a.dat", u"c:\\program files\\acme\\writer", false, true},
      {u"C:\\Program Files\\Acme\\Writer\\", u"c:\\program files\\acme\\writer", false, true},
      {u"c:\\program files\\acme\\writer pro\\a.exe", u"c:\\program files\\acme", true, false},
      {u"hkey_current_user\\software\\acme\\writer\\recent\\", u"hkey_current_user\\software\\acme\\writer", false, true},
      {u"hkey_current_user\\software\\acme\\", u"", false, false},
      {u"d:\\acme\\writer\\", u"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TextToUtf8(c.item));
    const Text container = DeepestHeldContainer(c.item);
    EXPECT_EQ(container, c.container);
    EXPECT_EQ(IsHolderOf(container, u"maker"), c.makerHolds);
    EXPECT_EQ(IsHolderOf(container, u"writer"), c.writerHolds);
  }
}

TEST_F(HeldContainers, EveryHolderOfAWidelySharedFolderIsKnown) {
  TStringList owners;
  for (int i = 0; i < 300; ++i) {
    const Text id = u"app" + IntToStr(i);
    owners.Add(id);
    if (i % 3 == 0) RegisterHeldContainer(u"c:\\program files\\acme\\", id);
  }
  TStringList holders;
  ASSERT_TRUE(HoldersAmong(owners, u"c:\\program files\\acme\\shared\\a.dll", holders));
  EXPECT_EQ(holders.Count(), 100);
  EXPECT_TRUE(IsHolderOf(u"c:\\program files\\acme", u"app297"));
  EXPECT_FALSE(IsHolderOf(u"c:\\program files\\acme", u"app298"));
  TStringList none;
  EXPECT_FALSE(HoldersAmong(owners, u"c:\\program files\\other\\a.dll", none));
  EXPECT_TRUE(none.Empty());
}

}  // namespace
